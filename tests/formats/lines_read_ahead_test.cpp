#include "formats/lines_read_ahead.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/conv_engine.h"
#include "formats/text_readers.h"
#include "tests/formats/formats_test_support.h"

namespace nuvel::test {
namespace {

// Records the paragraphs it is given; refuses the one at `failAt`.
class RecordingSink : public TParaSink {
 public:
  explicit RecordingSink(bool trims, std::size_t failAt = SIZE_MAX) : trims_(trims), failAt_(failAt) {}
  uint16_t AppendParaText(std::span<const uint8_t> text) override {
    if (paras.size() == failAt_) return 264;
    paras.emplace_back(text.begin(), text.end());
    return 0;
  }
  bool TrimsTrailingBlanks() const override { return trims_; }
  std::vector<std::vector<uint8_t>> paras;

 private:
  bool trims_;
  std::size_t failAt_;
};

struct Outcome {
  std::vector<std::vector<uint8_t>> paras;
  uint16_t error = 0;
  uint64_t nulBytes = 0, splitLines = 0, crLineEnds = 0, lfLineEnds = 0;
  bool nulSeen = false;
  bool changed = false;
  uint64_t lostChars = 0;
  bool operator==(const Outcome&) const = default;
};

Outcome Noted(const TReaderInput& in, RecordingSink& sink, uint16_t error, const TConvertReport& report) {
  return {sink.paras, error, in.nulBytes, in.splitLines, in.crLineEnds, in.lfLineEnds, in.nulSeen,
          report.changed, report.lostChars};
}

// What reading the lines one by one, converting each as it comes, gives.
Outcome OneByOne(std::span<const uint8_t> file, int mode, bool trims, std::optional<bool> turnFor, std::size_t failAt) {
  TReaderInput in(file);
  TParagraphInConversion conversion(mode, turnFor);
  RecordingSink sink(trims, failAt);
  std::vector<uint8_t> line, converted;
  uint16_t error = 0;
  while (!in.AtEnd() && error == 0) {
    line.clear();
    if (ReadLine(in, line, kLineBufferSize).cut) ++in.splitLines;
    std::span<const uint8_t> text(line);
    while (trims && !text.empty() && (text.back() == ' ' || text.back() == '\t')) text = text.first(text.size() - 1);
    if (!text.empty()) {
      conversion.Convert(text, converted);
      text = converted;
    }
    error = sink.AppendParaText(text);
  }
  return Noted(in, sink, error, conversion.Report());
}

Outcome Ahead(std::span<const uint8_t> file, int mode, bool trims, std::optional<bool> turnFor, std::size_t failAt,
              std::size_t partBytes) {
  TReaderInput in(file);
  RecordingSink sink(trims, failAt);
  TConvertReport report;
  const uint16_t error = ReadLinesAhead(
      in, sink, [&] { return std::make_unique<TParagraphInConversion>(mode, turnFor); }, report, partBytes);
  return Noted(in, sink, error, report);
}

// Random text: pointed Hebrew, English, digits, blanks at line ends, zero
// bytes, every kind of line end, and lines longer than a paragraph may be.
std::string RandomFile(std::mt19937& random) {
  const std::string pool = "\xE0\xE1\xE5\xF9\xC8\xCC\xD1\x93" "abcZ019.,$() \t";
  std::string file;
  const int lines = 200 + static_cast<int>(random() % 400);
  for (int i = 0; i < lines; ++i) {
    const std::size_t length = random() % 20 == 0 ? 32760 + random() % 20 : random() % 60;
    for (std::size_t k = 0; k < length; ++k) file += pool[random() % pool.size()];
    if (random() % 10 == 0) file += '\0';
    if (random() % 5 == 0) file += "  ";
    static const char* const ends[] = {"\r\n", "\n", "\r", "\r\n", "\r\n"};
    file += ends[random() % 5];
  }
  if (random() % 2) file += "last line without an end";
  return file;
}

// Parts of every size, from a few bytes to more than the whole file, give
// what reading line by line gives; so does a sink that refuses a paragraph.
TEST(LinesReadAhead, SameAsReadingLineByLine) {
  std::mt19937 random(862);
  for (int round = 0; round < 12; ++round) {
    const std::string file = RandomFile(random);
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    const int mode = round % 3 == 0 ? kConvNuvelDos : kConvCp1255;
    const std::optional<bool> turnFor = round % 3 == 0 ? std::nullopt : std::optional<bool>(round % 2 == 0);
    const bool trims = round % 4 != 1;
    const std::size_t failAt = round % 5 == 4 ? 100 + random() % 200 : SIZE_MAX;
    const Outcome expected = OneByOne(bytes, mode, trims, turnFor, failAt);
    for (const std::size_t part : {std::size_t{1}, std::size_t{70}, std::size_t{4096}, file.size() * 2}) {
      EXPECT_EQ(Ahead(bytes, mode, trims, turnFor, failAt, part), expected) << "round " << round << ", parts of " << part;
    }
  }
}

// Converts what a reader gives before the recording sink takes it, as the
// load converts a paragraph at a time.
class ConvertingSink : public TParaSink {
 public:
  ConvertingSink(RecordingSink& to, TParagraphInConversion& conversion) : to_(to), conversion_(conversion) {}
  uint16_t AppendParaText(std::span<const uint8_t> text) override {
    if (to_.TrimsTrailingBlanks()) text = WithoutTrailingBlanks(text);
    if (!text.empty()) {
      conversion_.Convert(text, converted_);
      text = converted_;
    }
    return to_.AppendParaText(text);
  }

 private:
  RecordingSink& to_;
  TParagraphInConversion& conversion_;
  std::vector<uint8_t> converted_;
};

struct Utf8Outcome {
  Outcome read;
  uint64_t lostChars = 0;
  bool changed = false, finalLineEnd = false;
  bool operator==(const Utf8Outcome&) const = default;
};

// Random UTF-8 text: a byte-order mark or none, pointed Hebrew, English,
// precomposed letters, characters the system drops, bytes that are not
// UTF-8, line and paragraph separators, every kind of line end, a mark
// inside the text, lines longer than a paragraph may be, a last character
// cut off, zero padding.
std::string RandomUtf8File(std::mt19937& random) {
  const std::vector<std::string> pool = {"a", "Z", " ", "\t", "1", "\xD7\xA9", "\xD7\x90", "\xD6\xB8", "\xD7\x81",
                                         "\xEF\xAC\xB1", "\xE2\x82\xAA", "\xD8\xB3", "\xF0\x9F\x98\x80", "\xFF",
                                         "\xE2\x80\xA8", "\xE2\x80\xA9", std::string(1, '\0'), "\xEF\xBB\xBF"};
  std::string file = random() % 2 ? "\xEF\xBB\xBF" : "";
  const int lines = 200 + static_cast<int>(random() % 400);
  for (int i = 0; i < lines; ++i) {
    const std::size_t length = random() % 25 == 0 ? 32760 + random() % 20 : random() % 40;
    for (std::size_t k = 0; k < length; ++k) file += k % 7 == 6 ? pool[random() % pool.size()] : pool[random() % 6];
    static const char* const ends[] = {"\r\n", "\n", "\r", "\r\n", "\n"};
    file += ends[random() % 5];
  }
  if (random() % 2) file += "last line \xD7\xA9 without an end";
  if (random() % 4 == 0) file += "\xD7";  // the file ends inside a character
  if (random() % 3 == 0) file += std::string(1 + random() % 5, '\0');
  return file;
}

Utf8Outcome Utf8OneByOne(std::span<const uint8_t> file, bool trims, bool mark, std::optional<bool> turnFor,
                         std::size_t failAt) {
  TReaderInput in(file);
  TParagraphInConversion conversion(kConvCp1255, turnFor);
  RecordingSink sink(trims, failAt);
  ConvertingSink converting(sink, conversion);
  TUnicodeReadNotes notes;
  const uint16_t error = ReadUnicodeText(in, converting, mark, TTextForm::Utf8, &notes);
  return {Noted(in, sink, error, conversion.Report()), notes.lostChars, notes.changed, notes.finalLineEnd};
}

Utf8Outcome Utf8Ahead(std::span<const uint8_t> file, bool trims, bool mark, std::optional<bool> turnFor,
                      std::size_t failAt, std::size_t partBytes) {
  TReaderInput in(file);
  RecordingSink sink(trims, failAt);
  TConvertReport report;
  TUnicodeReadNotes notes;
  const uint16_t error = ReadUtf8Ahead(
      in, sink, [&] { return std::make_unique<TParagraphInConversion>(kConvCp1255, turnFor); }, report, mark,
      TTextForm::Utf8, &notes, partBytes);
  return {Noted(in, sink, error, report), notes.lostChars, notes.changed, notes.finalLineEnd};
}

// A UTF-8 file read in parts gives what reading it whole gives, paragraph
// marks and notes included, whatever the parts' size.
TEST(LinesReadAhead, Utf8SameAsReadingWhole) {
  std::mt19937 random(5858);
  for (int round = 0; round < 12; ++round) {
    const std::string file = RandomUtf8File(random);
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    const std::optional<bool> turnFor = round % 3 == 0 ? std::nullopt : std::optional<bool>(round % 2 == 0);
    const bool trims = round % 4 != 1;
    const bool mark = round % 2 == 1;
    const std::size_t failAt = round % 5 == 4 ? 100 + random() % 200 : SIZE_MAX;
    const Utf8Outcome expected = Utf8OneByOne(bytes, trims, mark, turnFor, failAt);
    for (const std::size_t part : {std::size_t{1}, std::size_t{70}, std::size_t{4096}, file.size() * 2}) {
      EXPECT_EQ(Utf8Ahead(bytes, trims, mark, turnFor, failAt, part), expected)
          << "round " << round << ", parts of " << part;
    }
  }
  // Zero bytes padding the end after a last part that holds nothing else.
  const std::string padded = std::string(5000, 'a') + "\n" + std::string(3000, '\0');
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(padded.data()), padded.size());
  const Utf8Outcome whole = Utf8OneByOne(bytes, true, false, true, SIZE_MAX);
  EXPECT_TRUE(whole.finalLineEnd);
  EXPECT_EQ(Utf8Ahead(bytes, true, false, true, SIZE_MAX, 4000), whole);
}

}  // namespace
}  // namespace nuvel::test
