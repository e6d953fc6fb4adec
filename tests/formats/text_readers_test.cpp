/*
 * Drives the plain-text readers over in-memory files. Each reader consumes a TReaderInput over the
 * bytes and appends paragraphs to a TParaVector sink. The tests compare the paragraphs and the
 * counters the input keeps as it goes: position, line-end kinds, zero bytes and split lines. Byte
 * readers are checked on CR LF, LF and CR ends, trailing padding, length limits and sizes near
 * powers of two. The Unicode reader is checked on UTF-16 of both orders and on UTF-8 mapped to the
 * system's byte set. TakeLine is compared with ReadLine across files, line ends and room sizes.
 */
#include "formats/text_readers.h"

#include <gtest/gtest.h>

#include "tests/formats/formats_test_support.h"

namespace nuvel::test {
namespace {

using P = std::vector<std::string>;

// Each value picks one call in ReadWith. SmartDos and SmartLoad are the same function, with its
// third argument false or true.
enum class Reader { Lines, DosText, SmartDos, SmartLoad, Einstein, ThreeB2, NulRecords };

// One read's result: the paragraphs as strings, whether a zero byte was seen, and whether the
// input judged its line ends to be LF.
struct Read {
  P paras;
  bool nul = false;
  bool lf = false;
};

Read ReadWith(Reader r, std::string_view file) {
  const std::vector<uint8_t> bytes = B(file);
  TReaderInput in(bytes);
  TParaVector sink;
  switch (r) {
    case Reader::Lines: ReadLines(in, sink); break;
    case Reader::DosText: ReadDosText(in, sink); break;
    case Reader::SmartDos: ReadSmartDos(in, sink, false); break;
    case Reader::SmartLoad: ReadSmartDos(in, sink, true); break;
    case Reader::Einstein:
      // The input is switched to kEinsteinLineEnd before the SmartDos reader runs. The check after
      // it requires lineEndChar to hold 13 once reading is done.
      in.lineEndChar = kEinsteinLineEnd;
      ReadSmartDos(in, sink, false);
      EXPECT_EQ(in.lineEndChar, 13);
      break;
    case Reader::ThreeB2: Read3B2(in, sink, "<body>"); break;
    case Reader::NulRecords: ReadNulRecords(in, sink); break;
  }
  // The flags are taken only after the reader returns, because the input sets them while it
  // consumes bytes.
  return {Strings(sink.Paras()), in.nulSeen, in.LfLineEnds()};
}

std::string Rep(char c, std::size_t n) { return std::string(n, c); }

TEST(TextReaders, SmallFiles) {
  using std::string_literals::operator""s;
  // DosText turns each line end into a blank and a blank line into an empty paragraph, so
  // "Hello\r\nWorld\r\n\r\nNext" gives "Hello World ", "" and "Next ". SmartDos ends a paragraph
  // at a 0x14 before the line end and joins other lines with a blank. 3B2 drops a leading $, the
  // tag passed in, and a trailing <> or backslash. NulRecords splits only at zero bytes, keeping
  // CR LF inside.
  struct Case {
    Reader reader;
    std::string file;
    P paras;
  } cases[] = {
      {Reader::Lines, "abc\r\ndef", {"abc", "def"}},
      {Reader::Lines, "abc\r\ndef\r\n", {"abc", "def"}},
      {Reader::Lines, "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {Reader::Lines, "abc\ndef\n", {"abc", "def"}},
      {Reader::Lines, "abc\rdef", {"abc", "def"}},
      // Trailing ^Z, zero and 0xFF bytes are not text; inside the text they are.
      {Reader::Lines, "abc\r\n\x1A", {"abc"}},
      {Reader::Lines, "abc\x1A\0\xFF"s, {"abc"}},
      {Reader::Lines, "a\x1A" "b\xFF" "c", {"a\x1A" "b\xFF" "c"}},
      {Reader::DosText, "Hello\r\nWorld\r\n\r\nNext", {"Hello World ", "", "Next "}},
      {Reader::DosText, "Hello \nWorld\n", {"Hello World "}},
      {Reader::SmartDos, "abc\x14\r\ndef\x14\r\n", {"abc", "def"}},
      {Reader::SmartDos, "ab\r\ncd\x14\r\nef", {"ab cd", "ef "}},
      {Reader::SmartDos, "ab\r\n\r\ncd\x14\r\n", {"ab ", "cd"}},
      {Reader::SmartDos, "\x14\r\n", {""}},
      {Reader::Einstein, "hello\xDBworld\r\n", {"hello world"}},
      {Reader::Einstein, "a \xDB" "b\r\nc\r\n", {"a b", "c"}},
      {Reader::ThreeB2, "$<body>Text\\\r\n<body>x<>\r\n", {"Text", "x"}},
      {Reader::ThreeB2, "$<head>Title<>\r\n$<body><>\r\n$more\r\n", {"<head>Title", "", "more"}},
      {Reader::NulRecords, "a\r\nb\0c\0"s, {"a\r\nb", "c"}},
      {Reader::NulRecords, "a\0\0b"s, {"a", "", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadWith(c.reader, c.file).paras, c.paras) << c.file;
}

// A line taken as the input holds it is the line ReadLine gives, with the
// same line end consumed and noted; a line ReadLine changes (a zero byte
// dropped, a cut at the room, a paragraph mark added) is left to it.
TEST(TextReaders, LinesTakenAsTheInputHoldsThemAreThoseReadLineGives) {
  using std::string_literals::operator""s;
  // The files mix CR, LF and CR LF ends. They include a final CR with nothing after, zero bytes,
  // lines longer than the 6-byte room, and 0xDB bytes.
  const std::string files[] = {
      "",           "a",           "abc\r\ndef",       "\r\n\r\n",          "a\r\rb",        "a\n\r\nb\n",
      "x\0y\r\nz"s, "\0\r\n"s,     "abcdefgh\r\nij",  "abc\r",           "abc\n\n",       "a\xDB" "b\rc\nd\xDB",
      "abcd\r\n",   "abcde\n",     "ab\0cdefg\r\n"s,  "\xDB\xDB\r\n\r",
  };
  struct Note {
    std::size_t pos;
    uint64_t cr, lf, nul, split;
    bool operator==(const Note&) const = default;
  };
  // Snapshots every counter that consuming a line can move, so a mismatch in any of them fails the
  // test, not only a mismatch in the text.
  auto note = [](const TReaderInput& in) {
    return Note{in.pos, in.crLineEnds, in.lfLineEnds, in.nulBytes, in.splitLines};
  };
  for (const std::string& file : files) {
    for (const uint8_t lineEnd : {uint8_t{13}, kEinsteinLineEnd, uint8_t{10}}) {
      for (const std::size_t room : {std::size_t{6}, kLineBufferSize}) {
        SCOPED_TRACE(testing::PrintToString(file) + ", line end " + std::to_string(lineEnd) + ", room " +
                     std::to_string(room));
        const std::vector<uint8_t> bytes = B(file);
        // Two inputs over the same bytes move in step. One always uses ReadLine, and the other
        // tries TakeLine first. After each line both must stand at the same position with the same
        // counts.
        TReaderInput taking(bytes), reading(bytes);
        taking.lineEndChar = reading.lineEndChar = lineEnd;
        int taken = 0, lines = 0;
        while (!reading.AtEnd()) {
          ++lines;
          std::vector<uint8_t> expected;
          ReadLine(reading, expected, room);
          std::span<const uint8_t> line;
          // Copy of the state before the call, so a refused TakeLine can be shown to have consumed
          // nothing.
          const TReaderInput before = taking;
          if (TakeLine(taking, room, line)) {
            ++taken;
            EXPECT_EQ(std::vector<uint8_t>(line.begin(), line.end()), expected);
            EXPECT_EQ(note(taking), note(reading));
          } else {
            // After a refusal the same line must still come out of ReadLine on the untouched
            // input. That keeps both inputs in step for the next line.
            EXPECT_EQ(note(taking), note(before)) << "nothing is consumed";
            std::vector<uint8_t> got;
            ReadLine(taking, got, room);
            EXPECT_EQ(got, expected);
          }
        }
        EXPECT_TRUE(taking.AtEnd());
        // Lines of a CR LF file without zero bytes, within the room, are all taken.
        if (lineEnd == 13 && room == kLineBufferSize && file.find('\0') == std::string::npos) {
          EXPECT_EQ(taken, lines);
        }
      }
    }
  }
}

// The zero byte sits mid-line, so dropping it joins a and b. Only the first two characters are
// compared, because DosText and SmartDos add a blank or join the next line and so the full
// paragraph differs by reader.
TEST(TextReaders, ZeroBytesAreDroppedAndNoted) {
  using std::string_literals::operator""s;
  for (Reader r : {Reader::Lines, Reader::DosText, Reader::SmartDos, Reader::ThreeB2}) {
    const Read got = ReadWith(r, "a\0b\r\nc"s);
    EXPECT_TRUE(got.nul);
    EXPECT_EQ(got.paras.front().substr(0, 2), "ab");
  }
  EXPECT_FALSE(ReadWith(Reader::Lines, "ab\r\nc").nul);
}

// lf is true only for a file whose ends are all LF. One CR LF makes it false, and so does a file
// with no line end at all.
TEST(TextReaders, LineEndsOfTheFileAreNoted) {
  EXPECT_TRUE(ReadWith(Reader::Lines, "a\nb\n").lf);
  EXPECT_FALSE(ReadWith(Reader::Lines, "a\r\nb\n").lf);
  EXPECT_FALSE(ReadWith(Reader::Lines, "a\r\nb\r\n").lf);
  EXPECT_FALSE(ReadWith(Reader::Lines, "ab").lf);
}

// Files around the sizes of the reading blocks read like any other.
TEST(TextReaders, FilesAroundBlockSizes) {
  // Each full line takes 11 bytes. For 1023 = 93 × 11 the file ends on a CR LF. For 1024 one byte
  // is left over, so the last paragraph is a single letter with no line end.
  for (std::size_t size : {1023u, 1024u, 1025u, 2047u, 2048u, 2049u, 4096u}) {
    // Lines of 9 letters and CR LF, cut to the size; the last line has no end.
    std::string file;
    P expected;
    while (file.size() < size) {
      std::string line = Rep(static_cast<char>('a' + expected.size() % 26), 9);
      const std::size_t room = size - file.size();
      if (room <= line.size()) {
        line.resize(room);
        file += line;
        expected.push_back(line);
        break;
      }
      file += line;
      expected.push_back(line);
      // With exactly 10 bytes left the line gets a lone CR, because CR LF would overrun the size.
      file += room == line.size() + 1 ? "\r" : "\r\n";
    }
    file.resize(size);
    EXPECT_EQ(ReadWith(Reader::Lines, file).paras, expected) << size;
  }
}

// A longer line is cut into pieces of at most 32766 bytes, the rest carrying on as the next
// paragraph. For 70000 that gives 32766, 32766 and 70000 − 65532 = 4468. The "end" line after it
// is untouched, so a 3 ends every expectation.
TEST(TextReaders, LineLimitOf32766Bytes) {
  struct Case {
    std::size_t length;
    std::vector<std::size_t> paras;
  } cases[] = {
      {32765, {32765}},
      {32766, {32766}},
      {32767, {32766, 1}},
      {70000, {32766, 32766, 70000 - 65532}},
  };
  for (const auto& c : cases) {
    const Read got = ReadWith(Reader::Lines, Rep('x', c.length) + "\r\nend\r\n");
    std::vector<std::size_t> sizes;
    for (const auto& p : got.paras) sizes.push_back(p.size());
    std::vector<std::size_t> expected = c.paras;
    expected.push_back(3);
    EXPECT_EQ(sizes, expected) << c.length;
  }
}

// Dropped zero bytes take no room in a line; a line at its limit is cut
// before the zero byte that follows it.
TEST(TextReaders, ZeroBytesTakeNoRoomInALine) {
  using std::string_literals::operator""s;
  // In the third case four zero bytes vanish, leaving "ab" and "c". In the second, the line is
  // already full at 32766, so the cut falls before the zero and y starts the next paragraph.
  struct Case {
    std::string file;
    std::vector<std::size_t> paras;
  } cases[] = {
      {Rep('x', 100) + "\0"s + Rep('x', 32666) + "\r\n", {32766}},
      {Rep('x', 32766) + "\0y\r\n"s, {32766, 1}},
      {"\0\0ab\0\r\n\0c"s, {2, 1}},
  };
  for (const auto& c : cases) {
    const Read got = ReadWith(Reader::Lines, c.file);
    std::vector<std::size_t> sizes;
    for (const auto& p : got.paras) sizes.push_back(p.size());
    EXPECT_EQ(sizes, c.paras) << c.file.size();
    EXPECT_TRUE(got.nul);
  }
}

TEST(TextReaders, DosTextClosesAParagraphAt32518Bytes) {
  // 400 lines of 99 letters: each adds 100 bytes with its blank.
  std::string file;
  for (int i = 0; i < 400; ++i) file += Rep('a', 99) + "\r\n";
  // After 326 lines the paragraph holds 32600 bytes, the first multiple of 100 at or above 32518,
  // so it closes there. An empty paragraph follows, and the other 74 lines give 7400 bytes.
  const Read got = ReadWith(Reader::DosText, file);
  ASSERT_EQ(got.paras.size(), 3u);
  EXPECT_EQ(got.paras[0].size(), 32600u);  // the first length that reaches 32518
  EXPECT_EQ(got.paras[1], "");
  EXPECT_EQ(got.paras[2].size(), 40000u - 32600u);
}

TEST(TextReaders, SmartDosCutsAtTheBufferAndReadsTheRestAsTheNextParagraph) {
  // The first 32766 of the 40000 bytes fill the buffer and become one paragraph. The other 7234
  // end at the 0x14 mark, which is not kept.
  const Read got = ReadWith(Reader::SmartDos, Rep('x', 40000) + "\x14\r\n");
  ASSERT_EQ(got.paras.size(), 2u);
  EXPECT_EQ(got.paras[0].size(), 32766u);
  EXPECT_EQ(got.paras[1].size(), 40000u - 32766u);
}

TEST(TextReaders, SmartLoadReadsUnmarkedFilesAsDosText) {
  // No paragraph mark or blank line within the first 5000 bytes.
  std::string late;
  // Sixty lines of 99 letters and CR LF make 6060 bytes, so the first mark comes after byte 5000.
  // SmartLoad then reads the file as DOS text, which keeps the 0x14 and adds a blank: "x\x14 ".
  for (int i = 0; i < 60; ++i) late += Rep('a', 99) + "\r\n";
  late += "\r\nx\x14\r\n";
  const Read smart = ReadWith(Reader::SmartLoad, late);
  ASSERT_EQ(smart.paras.size(), 3u);
  EXPECT_EQ(smart.paras[1], "");
  EXPECT_EQ(smart.paras[2], "x\x14 ");
  const Read plain = ReadWith(Reader::SmartDos, late);
  ASSERT_EQ(plain.paras.size(), 2u);
  EXPECT_EQ(plain.paras[1], "x");

  // A mark early on keeps the file in the DOS format.
  std::string early = "first\x14\r\n" + late;
  // The mark in the first line lies within 5000 bytes, so the whole file, late part included, is
  // read as SmartDos and ends in a plain "x".
  const Read kept = ReadWith(Reader::SmartLoad, early);
  EXPECT_EQ(kept.paras.front(), "first");
  EXPECT_EQ(kept.paras.back(), "x");

  // A short file that never closes a paragraph is DOS text too.
  EXPECT_EQ(ReadWith(Reader::SmartLoad, "ab\r\ncd\r\n").paras, (P{"ab cd "}));
}

TEST(TextReaders, NulRecordsSplitAfter32767Bytes) {
  // Records are cut at 32767 bytes, so 32772 letters give 32767 and 5 before the zero byte ends
  // the record.
  const Read got = ReadWith(Reader::NulRecords, Rep('r', 32767 + 5) + std::string(1, '\0') + "next");
  ASSERT_EQ(got.paras.size(), 3u);
  EXPECT_EQ(got.paras[0].size(), 32767u);
  EXPECT_EQ(got.paras[1].size(), 5u);
  EXPECT_EQ(got.paras[2], "next");
}

// Writes each unit low byte first, after an optional FF FE mark. A std::u16string built with an
// explicit length keeps its zero units.
std::string Utf16(std::u16string_view text, bool bom) {
  std::string out;
  if (bom) out += "\xFF\xFE";
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

std::vector<std::vector<uint8_t>> ReadUnicode(const std::string& file, bool mark, bool* lf = nullptr) {
  const std::vector<uint8_t> bytes = B(file);
  TReaderInput in(bytes);
  TParaVector sink;
  ReadUnicodeText(in, sink, mark);
  if (lf) *lf = in.LfLineEnds();
  return sink.Paras();
}

TEST(TextReaders, UnicodeText) {
  // U+2028 becomes a blank that ends the paragraph, with no second blank after one already there.
  // U+2029 just ends it, and with mark set the paragraph also keeps byte 20 at its end.
  struct Case {
    std::u16string text;
    bool mark;
    std::vector<std::vector<uint8_t>> paras;
  } cases[] = {
      {u"AB\r\nC", false, {B("AB"), B("C")}},
      {u"A\u2028B", false, {B("A "), B("B")}},
      {u"A \u2028B", false, {B("A "), B("B")}},
      {u"A\u2029B", false, {B("A"), B("B")}},
      {u"A\u2029B", true, {B({'A', 20}), B("B")}},
      // Windows-1255 bytes: a precomposed letter as its letter and point.
      {u"\u05E9\u05C1\u05B8\uFB31x\n", false, {B({0xF9, 0xD1, 0xC8, 0xE1, 0xCC, 'x'})}},
      {u"\u201C\u20AA\u00D7\u200F", false, {B({0x93, 0xA4, 0xAA, 0xFE})}},
      // Characters without a byte of the system's set are dropped.
      {std::u16string(u"a\u2603b\0c", 5), false, {B("abc")}},
      {u"\r\n\r\n", false, {B(""), B("")}},
  };
  for (const auto& c : cases) {
    // Each case runs with and without the FF FE mark, which must not change the paragraphs.
    for (bool bom : {true, false}) {
      EXPECT_EQ(ReadUnicode(Utf16(c.text, bom), c.mark), c.paras) << bom;
    }
  }
}

struct Utf8Read {
  std::vector<std::vector<uint8_t>> paras;
  TUnicodeReadNotes notes;
  uint64_t nulBytes = 0;
};

// With the Utf8 form and a notes pointer, the reader also reports characters lost, whether the
// text was changed, and whether the last line had an end.
Utf8Read ReadUtf8(const std::string& file) {
  const std::vector<uint8_t> bytes = B(file);
  TReaderInput in(bytes);
  TParaVector sink;
  Utf8Read r;
  ReadUnicodeText(in, sink, false, TTextForm::Utf8, &r.notes);
  r.paras = sink.Paras();
  r.nulBytes = in.nulBytes;
  return r;
}

TEST(TextReaders, Utf8Text) {
  // In these cases a precomposed letter coming back decomposed counts as changed with nothing
  // lost. Each look-alike or dropped character counts once, so é and Æ give "e" and "AE" and 2
  // lost.
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::vector<uint8_t>> paras;
    uint64_t lost;
    bool changed;
    bool finalLineEnd;
  } cases[] = {
      {"Hebrew with points, mark", "\xEF\xBB\xBF\xD7\xA9\xD7\x81\xD6\xB8\xD7\x9C\n", {B({0xF9, 0xD1, 0xC8, 0xEC})}, 0,
       false, true},
      {"no mark, CR LF, no final line end", "a\xD7\x90\r\nb", {B({'a', 0xE0}), B("b")}, 0, false, false},
      {"sheqel, multiplication sign, en dash", "\xE2\x82\xAA\xC3\x97\xE2\x80\x93", {B({0xA4, 0xAA, 0x96})}, 0, false,
       false},
      {"a precomposed letter comes back decomposed", "\xEF\xAC\xB1\n", {B({0xE1, 0xCC})}, 0, true, true},
      {"a Latin letter without a byte becomes its look-alike, counted", "caf\xC3\xA9 \xC3\x86\n", {B("cafe AE")}, 2,
       true, true},
      {"Latin letters the system's set keeps where Windows-1255 has no byte", "\xC3\x9C\xC3\x9F\xC3\xBF\n",
       {B({0xDC, 0xDF, 0xFF})}, 0, false, true},
      {"Arabic and an emoji are dropped and counted", "a\xD8\xB3\xF0\x9F\x98\x80" "b\n", {B("ab")}, 2, true, true},
      {"a byte that is not UTF-8", "a\xFF" "b", {B("ab")}, 1, true, false},
  };
  for (const auto& c : cases) {
    const Utf8Read r = ReadUtf8(c.file);
    EXPECT_EQ(r.paras, c.paras) << c.what;
    EXPECT_EQ(r.notes.lostChars, c.lost) << c.what;
    EXPECT_EQ(r.notes.changed, c.changed) << c.what;
    EXPECT_EQ(r.notes.finalLineEnd, c.finalLineEnd) << c.what;
  }
  // Zero characters inside the text are dropped and counted.
  const Utf8Read nul = ReadUtf8(std::string("has\0nul", 7));
  EXPECT_EQ(nul.paras, (std::vector<std::vector<uint8_t>>{B("hasnul")}));
  EXPECT_EQ(nul.nulBytes, 1u);
}

// Big-endian UTF-16 after its mark reads as the same text little-endian.
TEST(TextReaders, BigEndianUtf16) {
  const std::string little = Utf16(u"\u05E9\u05C1\u05B8 ab\r\n\u20AAc", true);
  std::string big = little;
  // Swapping each byte pair turns the little-endian file, mark included, into big-endian, so FF FE
  // becomes FE FF. The assert checks this before reading.
  for (std::size_t i = 0; i + 1 < big.size(); i += 2) std::swap(big[i], big[i + 1]);
  ASSERT_EQ(big.substr(0, 2), "\xFE\xFF");
  const std::vector<uint8_t> bytes = B(big);
  TReaderInput in(bytes);
  TParaVector sink;
  ReadUnicodeText(in, sink, false, TTextForm::Utf16BigMark);
  // Both byte orders must give the same paragraphs: U+05E9 with its two points as F9 D1 C8, and
  // the sheqel as A4.
  EXPECT_EQ(sink.Paras(), ReadUnicode(little, false));
  EXPECT_EQ(sink.Paras(), (std::vector<std::vector<uint8_t>>{B({0xF9, 0xD1, 0xC8, ' ', 'a', 'b'}), B({0xA4, 'c'})}));
}

TEST(TextReaders, UnicodeTextEdges) {
  // Trailing zero units and an odd last byte.
  EXPECT_EQ(ReadUnicode(Utf16(u"ab", true) + std::string("\0\0\x1A", 3), false),
            (std::vector<std::vector<uint8_t>>{B("ab")}));
  // 32770 units split into 32767 and 3. Before that, two zero bytes and an odd last byte after
  // "ab" are dropped without making a paragraph.
  const auto split = ReadUnicode(Utf16(std::u16string(32767 + 3, u'x'), true), false);
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(split[0].size(), 32767u);
  EXPECT_EQ(split[1].size(), 3u);
  bool lf = false;
  ReadUnicode(Utf16(u"a\nb\n", false), false, &lf);
  EXPECT_TRUE(lf);
}

TEST(TextReaders, ReadersStopAtTheFirstAppendError) {
  class FullSink : public TParaSink {
   public:
    uint16_t AppendParaText(std::span<const uint8_t>) override { return ++calls >= 2 ? 267 : 0; }
    int calls = 0;
  };
  const std::vector<uint8_t> bytes = B("a\r\nb\r\nc\r\nd\r\n");
  // The sink fails from its second call on, so ReadLines and Read3B2 must return its code and stop
  // after that call. The file has no zero byte, so ReadNulRecords appends one record and meets
  // only the first, successful call.
  for (int r = 0; r < 3; ++r) {
    TReaderInput in(bytes);
    FullSink sink;
    const uint16_t e = r == 0 ? ReadLines(in, sink) : r == 1 ? Read3B2(in, sink, "<body>") : ReadNulRecords(in, sink);
    if (r < 2) {
      EXPECT_EQ(e, 267);
      EXPECT_EQ(sink.calls, 2);
    }
  }
}

}  // namespace
}  // namespace nuvel::test
