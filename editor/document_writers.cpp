/*
 * Turns a document's paragraphs into the bytes of each file format, with one TDocumentWriter
 * subclass per format, each built by a Make function. WriteParagraphs drives a writer by calling
 * Begin once, then Paragraph for each paragraph in order, then End. The wrapped formats cut each
 * paragraph into screen lines with ScreenLines, which asks a TParaNode where lines start and
 * returns slices of the caller's bytes. The Unicode and RTF writers keep state between calls, so
 * those calls must come in that order on one object. The Write...Format functions write a whole
 * text into a fresh vector.
 */
#include "editor/document_writers.h"

#include "core/charset.h"
#include "editor/para_node.h"
#include "formats/reader_input.h"
#include "formats/rtf_writer.h"
#include "formats/utf8_windows1255.h"
#include "formats/windows1255.h"

namespace nuvel {
namespace {

void Put(std::vector<uint8_t>& out, std::string_view s) { out.insert(out.end(), s.begin(), s.end()); }
void Put(std::vector<uint8_t>& out, std::span<const uint8_t> s) { out.insert(out.end(), s.begin(), s.end()); }

}  // namespace

// Each line runs from its start up to the next line's start, and the last one ends at the node's
// length. For example, starts {0, 10, 20} with length 25 give the spans [0,10), [10,20) and
// [20,25).
std::vector<std::span<const uint8_t>> ScreenLines(std::span<const uint8_t> para, const TWrapSettings& wrap) {
  TParaNode node;
  node.Create(para, wrap.wrapColumn, wrap.tabSize);
  const auto starts = node.LineStarts();
  std::vector<std::span<const uint8_t>> lines;
  // The node copies the bytes up to a zero byte; the lines refer to the caller's bytes.
  const std::size_t length = node.Length();
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t begin = starts[i];
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : length;
    lines.push_back(para.subspan(begin, end - begin));
  }
  return lines;
}

std::string_view LineEnd(bool lf) { return lf ? std::string_view("\n") : std::string_view("\r\n"); }

namespace {

// Writes each paragraph unwrapped, then the line end. It keeps nothing between calls, so a plain
// copy can serve as a paragraph writer, and PlainLineEnd tells callers which line end to put in
// place themselves.
class TLinesWriter final : public TDocumentWriter {
 public:
  explicit TLinesWriter(bool lf) : lf_(lf) {}
  void Paragraph(std::span<const uint8_t> p, std::vector<uint8_t>& out) override {
    Put(out, p);
    Put(out, LineEnd(lf_));
  }

  std::unique_ptr<TDocumentWriter> ParagraphWriter() const override { return std::make_unique<TLinesWriter>(*this); }
  std::string_view PlainLineEnd() const override { return LineEnd(lf_); }
  std::string_view FinalLineEnd() const override { return LineEnd(lf_); }

 private:
  bool lf_;
};

// Every screen line ends in CR LF whatever the document's line ends were, and only a paragraph's
// last line carries the paragraph mark.
class TNvsWriter final : public TDocumentWriter {
 public:
  explicit TNvsWriter(const TWrapSettings& wrap) : wrap_(wrap) {}
  void Paragraph(std::span<const uint8_t> p, std::vector<uint8_t>& out) override {
    const auto lines = ScreenLines(p, wrap_);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Put(out, lines[i]);
      // The mark goes before the CR LF. Two lines "ab" and "cd" become "ab" CR LF "cd" mark CR LF.
      if (i + 1 == lines.size()) out.push_back(kParagraphMark);
      Put(out, "\r\n");
    }
  }

  std::unique_ptr<TDocumentWriter> ParagraphWriter() const override { return std::make_unique<TNvsWriter>(*this); }
  std::string_view FinalLineEnd() const override { return "\r\n"; }

 private:
  TWrapSettings wrap_;
};

// Like the lines writer, but it wraps each paragraph into screen lines and uses the document's own
// line end after every one of them.
class TDosTextWriter final : public TDocumentWriter {
 public:
  TDosTextWriter(const TWrapSettings& wrap, bool lf) : wrap_(wrap), lf_(lf) {}
  void Paragraph(std::span<const uint8_t> p, std::vector<uint8_t>& out) override {
    for (const auto& line : ScreenLines(p, wrap_)) {
      Put(out, line);
      Put(out, LineEnd(lf_));
    }
  }

  std::unique_ptr<TDocumentWriter> ParagraphWriter() const override { return std::make_unique<TDosTextWriter>(*this); }
  std::string_view FinalLineEnd() const override { return LineEnd(lf_); }

 private:
  TWrapSettings wrap_;
  bool lf_;
};

class TEinsteinWriter final : public TDocumentWriter {
 public:
  explicit TEinsteinWriter(const TWrapSettings& wrap) : wrap_(wrap) {}
  void Paragraph(std::span<const uint8_t> p, std::vector<uint8_t>& out) override {
    const auto lines = ScreenLines(p, wrap_);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Put(out, lines[i]);
      // The last line gets no wrap mark, because the paragraph closes with CR LF after the loop.
      if (i + 1 == lines.size()) break;
      // A blank that ends a wrapped line is overwritten by the mark instead of being kept beside
      // it, so "ab " and "cd" become "ab" mark "cd". Calling out.back() is valid here because the
      // line is non-empty and was just appended.
      if (!lines[i].empty() && lines[i].back() == ' ') {
        out.back() = kEinsteinLineEnd;
      } else {
        out.push_back(kEinsteinLineEnd);
      }
    }
    Put(out, "\r\n");
  }

  std::unique_ptr<TDocumentWriter> ParagraphWriter() const override { return std::make_unique<TEinsteinWriter>(*this); }
  std::string_view FinalLineEnd() const override { return "\r\n"; }

 private:
  TWrapSettings wrap_;
};

class T3B2Writer final : public TDocumentWriter {
 public:
  T3B2Writer(const TWrapSettings& wrap, std::string_view style) : wrap_(wrap), style_(style) {}
  // The header line is written once, before any paragraph.
  void Begin(std::vector<uint8_t>& out) override {
    Put(out, k3B2HeaderLine);
    Put(out, "\r\n");
  }
  void Paragraph(std::span<const uint8_t> p, std::vector<uint8_t>& out) override {
    const auto lines = ScreenLines(p, wrap_);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const auto line = lines[i];
      // A line that already starts with "$" gets no second one.
      const bool dollar = !line.empty() && line[0] == '$';
      if (!dollar) out.push_back('$');
      if (i == 0) {
        // The second byte of the line as written, the "$" included.
        const bool ownTag = dollar ? (line.size() > 1 && line[1] == '<') : (!line.empty() && line[0] == '<');
        // The style goes only on a paragraph's first line. With a style of "<s>" and the lines
        // "abc" and "def", the output is "$<s>abc\" and then "$def<>".
        if (!ownTag) Put(out, style_);
      }
      Put(out, line);
      if (i + 1 < lines.size()) {
        // An inner line that already ends in a backslash gets no second one.
        if (line.empty() || line.back() != '\\') out.push_back('\\');
      } else {
        Put(out, "<>");
      }
      Put(out, "\r\n");
    }
  }

  std::unique_ptr<TDocumentWriter> ParagraphWriter() const override { return std::make_unique<T3B2Writer>(*this); }
  std::string_view FinalLineEnd() const override { return "\r\n"; }

 private:
  TWrapSettings wrap_;
  std::string style_;
};

class TUnicodeWriter final : public TDocumentWriter {
 public:
  TUnicodeWriter(bool lf, TTextForm form, bool finalLineEnd)
      : lf_(lf), form_(form), utf8_(IsUtf8Form(form)), big_(IsBigEndianForm(form)), finalLineEnd_(finalLineEnd) {}
  void Begin(std::vector<uint8_t>& out) override {
    // The mark goes through Put16, so it comes out in the chosen encoding and byte order, like any
    // other character.
    if (!IsFormWithoutMark(form_)) Put16(out, 0xFEFF);
  }
  void Paragraph(std::span<const uint8_t> p, std::vector<uint8_t>& out) override {
    // Each paragraph but the first starts with a line end, so line ends fall only between
    // paragraphs. Any final line end is left to End.
    if (any_) PutLineEnd(out);
    any_ = true;
    if (utf8_) {
      // UTF-8 converts the whole span in one call rather than byte by byte.
      AppendWindows1255AsUtf8(p, out);
      return;
    }
    // In UTF-16, each Windows-1255 byte maps to exactly one code unit.
    for (uint8_t b : p) Put16(out, Windows1255ToUnicode(b));
  }
  bool End(std::vector<uint8_t>& out) override {
    // With no paragraphs, nothing is written beyond the mark, even when finalLineEnd is set.
    if (finalLineEnd_ && any_) PutLineEnd(out);
    return true;
  }
  // What a paragraph is written as depends on whether one came before it.
  std::unique_ptr<TDocumentWriter> ParagraphWriter() const override {
    // The copy carries any_ along. A writer made after the first paragraph therefore puts a line
    // end before its own first paragraph.
    return std::make_unique<TUnicodeWriter>(*this);
  }
  // UTF-8 takes three bytes for the euro sign, UTF-16 two for every byte.
  std::size_t MostBytesPerByte() const override { return utf8_ ? 3 : 2; }

 private:
  void Put16(std::vector<uint8_t>& out, char16_t u) const {
    if (utf8_) {
      AppendUtf8(out, u);
    } else if (big_) {
      // Big-endian puts the high byte first, so U+05D0 becomes 05 D0; little-endian writes D0 05.
      out.push_back(static_cast<uint8_t>(u >> 8));
      out.push_back(static_cast<uint8_t>(u & 0xFF));
    } else {
      out.push_back(static_cast<uint8_t>(u & 0xFF));
      out.push_back(static_cast<uint8_t>(u >> 8));
    }
  }
  void PutLineEnd(std::vector<uint8_t>& out) const {
    // CR and LF each become a whole code unit, so CR LF takes four bytes in UTF-16.
    if (!lf_) Put16(out, 13);
    Put16(out, 10);
  }

  bool lf_;
  TTextForm form_;
  bool utf8_;
  bool big_;  // UTF-16 big-endian
  bool finalLineEnd_;
  bool any_ = false;  // a paragraph was written
};

// The RTF writer's stream: whatever buffer the current call appends to.
class TAppendStream final : public TByteStream {
 public:
  // Appends every byte to the current buffer and reports them all written. Each TRtfDocumentWriter
  // call sets out before the RTF writer can use the stream.
  std::size_t Write(std::span<const uint8_t> bytes) override {
    out->insert(out->end(), bytes.begin(), bytes.end());
    return bytes.size();
  }
  std::vector<uint8_t>* out = nullptr;
};

class TRtfDocumentWriter final : public TDocumentWriter {
 public:
  TRtfDocumentWriter(bool englishDocument, std::string_view userHead)
      : englishDocument_(englishDocument), userHead_(userHead) {}
  void Begin(std::vector<uint8_t>& out) override {
    // The stream is pointed at this call's buffer, because the caller may pass a different or
    // emptied vector on each call.
    stream_.out = &out;
    writer_.WriteHeader(stream_, userHead_);
    // An English document names its direction too, where the writer of old
    // wrote nothing for it: a reader takes a paragraph without one in the
    // direction of its first letter, so an English document that starts
    // with a Hebrew word would open again as Hebrew.
    status_ |= writer_.WriteControl(englishDocument_ ? kRtfEnglishParagraph : kRtfHebrewParagraph);
  }
  void Paragraph(std::span<const uint8_t> p, std::vector<uint8_t>& out) override {
    stream_.out = &out;
    writer_.BeginPar();
    // status_ gathers every result with OR. A failure in any call therefore stays in it until End.
    status_ |= writer_.WriteText(p);
    status_ |= writer_.WritePar();
  }
  bool End(std::vector<uint8_t>& out) override {
    stream_.out = &out;
    status_ |= writer_.WriteTrailer(stream_);
    // Success only if the gathered status still equals kWriteOk after the trailer.
    return status_ == TRTFWriter::kWriteOk;
  }

 private:
  TRTFWriter writer_;
  TAppendStream stream_;
  bool englishDocument_;
  std::string userHead_;
  uint8_t status_ = 0;
};

// Used only with writers whose End always returns true, so its result carries no information here.
std::vector<uint8_t> WriteWhole(TDocumentWriter&& writer, const TParagraphs& paras) {
  std::vector<uint8_t> out;
  WriteParagraphs(writer, paras, out);
  return out;
}

}  // namespace

std::unique_ptr<TDocumentWriter> MakeLinesWriter(bool lf) { return std::make_unique<TLinesWriter>(lf); }
std::unique_ptr<TDocumentWriter> MakeNvsWriter(const TWrapSettings& wrap) { return std::make_unique<TNvsWriter>(wrap); }
std::unique_ptr<TDocumentWriter> MakeDosTextWriter(const TWrapSettings& wrap, bool lf) {
  return std::make_unique<TDosTextWriter>(wrap, lf);
}
std::unique_ptr<TDocumentWriter> MakeEinsteinWriter(const TWrapSettings& wrap) {
  return std::make_unique<TEinsteinWriter>(wrap);
}
std::unique_ptr<TDocumentWriter> Make3B2Writer(const TWrapSettings& wrap, std::string_view defaultStyle) {
  return std::make_unique<T3B2Writer>(wrap, defaultStyle);
}
std::unique_ptr<TDocumentWriter> MakeUnicodeWriter(bool lf, TTextForm form, bool finalLineEnd) {
  return std::make_unique<TUnicodeWriter>(lf, form, finalLineEnd);
}
std::unique_ptr<TDocumentWriter> MakeRtfWriter(bool englishDocument, std::string_view userHead) {
  return std::make_unique<TRtfDocumentWriter>(englishDocument, userHead);
}

bool WriteParagraphs(TDocumentWriter& writer, const TParagraphs& paras, std::vector<uint8_t>& out) {
  // Anything already in out is discarded before the header.
  out.clear();
  writer.Begin(out);
  for (const auto& p : paras) writer.Paragraph(p, out);
  return writer.End(out);
}

std::vector<uint8_t> WriteLinesFormat(const TParagraphs& paras, bool lf) { return WriteWhole(TLinesWriter(lf), paras); }

std::vector<uint8_t> WriteNvsFormat(const TParagraphs& paras, const TWrapSettings& wrap) {
  return WriteWhole(TNvsWriter(wrap), paras);
}

std::vector<uint8_t> WriteDosTextFormat(const TParagraphs& paras, const TWrapSettings& wrap, bool lf) {
  return WriteWhole(TDosTextWriter(wrap, lf), paras);
}

std::vector<uint8_t> WriteEinsteinFormat(const TParagraphs& paras, const TWrapSettings& wrap) {
  return WriteWhole(TEinsteinWriter(wrap), paras);
}

std::vector<uint8_t> Write3B2Format(const TParagraphs& paras, const TWrapSettings& wrap, std::string_view style) {
  return WriteWhole(T3B2Writer(wrap, style), paras);
}

std::vector<uint8_t> WriteUnicodeFormat(const TParagraphs& paras, bool lf, TTextForm form, bool finalLineEnd) {
  return WriteWhole(TUnicodeWriter(lf, form, finalLineEnd), paras);
}

// Unlike the other Write...Format functions, this one reports failure, because the RTF writer's
// End can fail.
bool WriteRtfFormat(const TParagraphs& paras, bool englishDocument, std::string_view userHead,
                    std::vector<uint8_t>& out) {
  TRtfDocumentWriter writer(englishDocument, userHead);
  return WriteParagraphs(writer, paras, out);
}

}  // namespace nuvel
