#include "formats/lines_read_ahead.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <vector>

#include "platform/thread_start.h"
#include "platform/usable_processors.h"

namespace nuvel {
namespace {

// The paragraphs of a part, one after another, and where each ends.
struct TPartText {
  std::vector<uint8_t> text;
  std::vector<uint32_t> ends;
};

// What a worker made of one part of the file.
struct TPart {
  std::size_t begin = 0, end = 0;  // the part's bytes in the input
  TPartText out;
  uint64_t nulBytes = 0, splitLines = 0, crLineEnds = 0, lfLineEnds = 0;
  bool nulSeen = false;
  TUnicodeReadNotes notes;  // of a Unicode part
  std::exception_ptr failure;
  bool ready = false;
};

// Part ends: after the first LF at or past each multiple of the part size.
// Every LF ends a line, so each part starts at the start of a line.
std::vector<std::size_t> PartEnds(std::span<const uint8_t> data, std::size_t partBytes) {
  std::vector<std::size_t> ends;
  std::size_t at = 0;
  while (at < data.size()) {
    std::size_t end = data.size();
    if (data.size() - at > partBytes) {
      const auto* lf = static_cast<const uint8_t*>(std::memchr(data.data() + at + partBytes, '\n', data.size() - at - partBytes));
      if (lf != nullptr) end = static_cast<std::size_t>(lf - data.data()) + 1;
    }
    ends.push_back(end);
    at = end;
  }
  return ends;
}

// How the parts are read: as lines, or as Unicode text of a form.
struct TPartReading {
  bool unicode = false;
  bool paragraphMark = false;
  TTextForm form = TTextForm::Utf8;
  // The bytes the parts are cut from: the text readers' bytes, or the
  // Unicode reader's (the whole file).
  std::span<const uint8_t> Bytes(const TReaderInput& whole) const { return unicode ? whole.file : whole.data; }
};

// The input of one part: its bytes all text (only the file's end is
// trimmed), with the file's line-end byte.
TReaderInput PartInput(const TReaderInput& whole, const TPart& part, const TPartReading& reading) {
  TReaderInput in(reading.Bytes(whole).subspan(part.begin, part.end - part.begin));
  in.data = in.file;
  in.lineEndChar = whole.lineEndChar;
  return in;
}

// Reads the part's paragraphs into `sink` as the whole file's reader reads
// them there.
uint16_t ReadPartInto(const TReaderInput& whole, TPart& part, const TPartReading& reading, TReaderInput& in,
                      TParaSink& sink) {
  if (!reading.unicode) return ReadLines(in, sink);
  const TUnicodePartPlace place{part.begin == 0, part.end == reading.Bytes(whole).size()};
  return ReadUnicodePart(in, sink, reading.paragraphMark, reading.form, &part.notes, place);
}

// What reading the part noted.
void NoteRead(const TReaderInput& in, TPart& part) {
  part.nulBytes = in.nulBytes;
  part.nulSeen = in.nulSeen;
  part.splitLines = in.splitLines;
  part.crLineEnds = in.crLineEnds;
  part.lfLineEnds = in.lfLineEnds;
}

// Puts a part's paragraphs, converted, one after another in its text.
class TPartSink final : public TParaSink {
 public:
  TPartSink(TPartText& out, TParagraphInConversion& conversion, bool trim, std::vector<uint8_t>& converted)
      : out_(out), conversion_(conversion), trim_(trim), converted_(converted) {}
  uint16_t AppendParaText(std::span<const uint8_t> text) override {
    if (trim_) text = WithoutTrailingBlanks(text);
    if (!text.empty()) {
      conversion_.Convert(text, converted_);
      out_.text.insert(out_.text.end(), converted_.begin(), converted_.end());
    }
    out_.ends.push_back(static_cast<uint32_t>(out_.text.size()));
    return 0;
  }

 private:
  TPartText& out_;
  TParagraphInConversion& conversion_;
  const bool trim_;
  std::vector<uint8_t>& converted_;
};

void ReadPart(const TReaderInput& whole, TPart& part, const TPartReading& reading, TParagraphInConversion& conversion,
              bool trim) {
  TReaderInput in = PartInput(whole, part, reading);
  // Decoding, converting in and dropping blanks never lengthen a line.
  part.out.text.clear();
  part.out.ends.clear();
  part.out.text.reserve(part.end - part.begin);
  std::vector<uint8_t> converted;
  TPartSink sink(part.out, conversion, trim, converted);
  ReadPartInto(whole, part, reading, in, sink);
  NoteRead(in, part);
}

// Takes the first `count` paragraphs and refuses the next.
class TStopSink final : public TParaSink {
 public:
  explicit TStopSink(std::size_t count) : left_(count) {}
  uint16_t AppendParaText(std::span<const uint8_t>) override {
    if (left_ == 0) return 1;
    --left_;
    return 0;
  }

 private:
  std::size_t left_;
};

// What reading the first `paragraphs` paragraphs of a part notes, and where
// they end: for a part whose appending stopped at its paragraph
// `paragraphs`.
void ReadPartParagraphs(const TReaderInput& whole, TPart& part, const TPartReading& reading, std::size_t paragraphs) {
  TReaderInput in = PartInput(whole, part, reading);
  TStopSink sink(paragraphs - 1);
  ReadPartInto(whole, part, reading, in, sink);
  NoteRead(in, part);
  if (!reading.unicode) part.end = part.begin + in.pos;
}

std::size_t Workers() {
  const std::size_t n = platform::UsableProcessors();
  return std::clamp<std::size_t>(n > 1 ? n - 1 : 0, 0, 6);
}

}  // namespace

bool WorthReadingAhead(const TReaderInput& in, std::size_t partBytes) {
  return Workers() > 0 && in.data.size() - std::min(in.pos, in.data.size()) >= 4 * partBytes;
}

namespace {

uint16_t ReadAhead(TReaderInput& in, TParaSink& sink, const TMakeInConversion& make, TConvertReport& report,
                   std::size_t partBytes, const TPartReading& reading, TUnicodeReadNotes* notes) {
  const std::span<const uint8_t> bytes = reading.Bytes(in);
  const std::size_t start = std::min(in.pos, bytes.size());
  std::vector<TPart> parts;
  std::size_t at = start;
  for (const std::size_t end : PartEnds(bytes.subspan(start), std::max<std::size_t>(partBytes, 1))) {
    TPart& p = parts.emplace_back();
    p.begin = at;
    p.end = start + end;
    at = p.end;
  }
  const bool trim = sink.TrimsTrailingBlanks();
  const std::size_t workers = std::max<std::size_t>(1, std::min(Workers(), parts.size()));
  // Made here, as a conversion reads the shared conversion state as it is
  // made; they go in the reverse of that order, each giving back the state
  // it found.
  struct TConversions {
    std::vector<std::unique_ptr<TParagraphInConversion>> made;
    ~TConversions() {
      while (!made.empty()) made.pop_back();
    }
  } conversions;
  // One for each worker, and the last for the calling thread.
  for (std::size_t w = 0; w <= workers; ++w) conversions.made.push_back(make());
  TParagraphInConversion& ownConversion = *conversions.made.back();

  // Workers take parts in order, at most `window` parts ahead of the one
  // being appended, so that finished parts waiting hold little memory.
  const std::size_t window = workers + 2;
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t next = 0;      // the next part a worker takes
  std::size_t appending = 0;  // the part the calling thread appends
  bool stop = false;
  // Buffers of appended parts, reused by the parts read next, so that the
  // memory held stays that of the parts in the window.
  std::vector<TPartText> spare;
  // Takes the next part, with the lock held: the one after the last taken,
  // when there is one and the window allows it; parts.size() otherwise.
  auto take = [&]() -> std::size_t {
    if (stop || next >= parts.size() || next >= appending + window) return parts.size();
    const std::size_t k = next++;
    if (!spare.empty()) {
      parts[k].out = std::move(spare.back());
      spare.pop_back();
    }
    return k;
  };
  // Reads a part taken, without the lock, and marks it ready.
  auto read = [&](std::size_t k, TParagraphInConversion& conversion) {
    TPart& part = parts[k];
    try {
      ReadPart(in, part, reading, conversion, trim);
    } catch (...) {
      part.failure = std::current_exception();
    }
    {
      std::lock_guard lock(mutex);
      part.ready = true;
    }
    changed.notify_all();
  };
  auto work = [&](TParagraphInConversion& conversion) {
    for (;;) {
      std::size_t k = 0;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return stop || next >= parts.size() || next < appending + window; });
        k = take();
        if (k == parts.size()) return;
      }
      read(k, conversion);
    }
  };
  // The workers are stopped and joined whichever way the appending ends,
  // before their conversions go.
  struct TWorkers {
    std::mutex& mutex;
    std::condition_variable& changed;
    bool& stop;
    platform::JoinedThreads threads;
    void Join() {
      {
        std::lock_guard lock(mutex);
        stop = true;
      }
      changed.notify_all();
      threads.Join();
    }
    ~TWorkers() { Join(); }
  } pool{mutex, changed, stop, {}};
  // Where the system gives no more threads (a process or memory limit),
  // fewer workers read ahead; with none, the calling thread reads each part
  // itself.
  for (std::size_t w = 0; w < workers; ++w) {
    TParagraphInConversion& conversion = *conversions.made[w];
    if (!pool.threads.Start([&work, &conversion] { work(conversion); })) break;
  }
  const bool alone = pool.threads.Count() == 0;

  uint16_t error = 0;
  TUnicodeReadNotes unicodeNotes;
  for (std::size_t k = 0; k < parts.size() && error == 0; ++k) {
    TPart& part = parts[k];
    if (alone) {
      if (!spare.empty()) {
        part.out = std::move(spare.back());
        spare.pop_back();
      }
      ReadPart(in, part, reading, ownConversion, trim);
    } else {
      // While the part is not ready, the calling thread reads the next part
      // no worker has taken yet, where the window allows, instead of
      // waiting: with fewer workers than the reading needs, the part to
      // append is often the one it takes.
      std::unique_lock lock(mutex);
      while (!part.ready) {
        const std::size_t j = take();
        if (j == parts.size()) {
          changed.wait(lock);
          continue;
        }
        lock.unlock();
        read(j, ownConversion);
        lock.lock();
      }
    }
    if (part.failure) std::rethrow_exception(part.failure);
    uint32_t from = 0;
    for (std::size_t i = 0; i < part.out.ends.size(); ++i) {
      const uint32_t end = part.out.ends[i];
      error = sink.AppendParaText(std::span<const uint8_t>(part.out.text).subspan(from, end - from));
      if (error != 0) {
        // Reading stops at the refused line, as reading line by line does.
        ReadPartParagraphs(in, part, reading, i + 1);
        break;
      }
      from = end;
    }
    in.nulBytes += part.nulBytes;
    in.nulSeen = in.nulSeen || part.nulSeen;
    in.splitLines += part.splitLines;
    in.crLineEnds += part.crLineEnds;
    in.lfLineEnds += part.lfLineEnds;
    if (reading.unicode) {
      unicodeNotes.lostChars += part.notes.lostChars;
      unicodeNotes.changed = unicodeNotes.changed || part.notes.changed;
      // A last part of nothing but the zero bytes that pad the file's end
      // reads no character: the text ended where the part before it did.
      const auto partBytes = bytes.subspan(part.begin, part.end - part.begin);
      const bool padding = part.end == bytes.size() && k > 0 &&
                           std::all_of(partBytes.begin(), partBytes.end(), [](uint8_t b) { return b == 0; });
      if (!padding) unicodeNotes.finalLineEnd = part.notes.finalLineEnd;
    }
    in.pos = part.end;
    {
      std::lock_guard lock(mutex);
      spare.push_back(std::move(part.out));
      appending = k + 1;
    }
    changed.notify_all();
    in.Done();
  }
  pool.Join();
  TConvertReport merged = conversions.made.front()->Report();
  for (std::size_t w = 1; w < conversions.made.size(); ++w) {
    merged.changed = merged.changed || conversions.made[w]->Report().changed;
    merged.lostChars += conversions.made[w]->Report().lostChars;
  }
  report = merged;
  if (notes != nullptr) *notes = unicodeNotes;
  return error;
}

}  // namespace

uint16_t ReadLinesAhead(TReaderInput& in, TParaSink& sink, const TMakeInConversion& make, TConvertReport& report,
                        std::size_t partBytes) {
  return ReadAhead(in, sink, make, report, partBytes, {}, nullptr);
}

uint16_t ReadUtf8Ahead(TReaderInput& in, TParaSink& sink, const TMakeInConversion& make, TConvertReport& report,
                       bool paragraphMark, TTextForm form, TUnicodeReadNotes* notes, std::size_t partBytes) {
  return ReadAhead(in, sink, make, report, partBytes, {true, paragraphMark, form}, notes);
}

}  // namespace nuvel
