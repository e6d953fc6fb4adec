#include "formats/utf8_windows1255.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "formats/text_form.h"
#include "formats/windows1255.h"
#include "tests/formats/formats_test_support.h"

namespace nuvel::test {
namespace {

// Pieces of UTF-8 text and of bytes that are not, for random texts whose
// sequences fall on every place of a sixteen-byte block.
const std::vector<std::string>& Pieces() {
  static const std::vector<std::string> pieces = {
      "a", "Z", " ", "0123456789abcdef", "\r\n", "\n", "\r", std::string(1, '\0'),
      "\xD7\xA9", "\xD7\x90", "\xD6\xB8", "\xC3\x97", "\xC2\xA0", "\xC3\xA9",  // Hebrew, a point, Latin-1
      "\xE2\x82\xAA", "\xE2\x80\xA8", "\xEF\xAC\xB1", "\xF0\x9F\x98\x80",      // three and four bytes
      "\xD8\xB3",                                                              // Arabic: no byte
  };
  return pieces;
}
const std::vector<std::string>& Faults() {
  static const std::vector<std::string> faults = {
      "\x80", "\xBF", "\xD7", "\xC0\xAF", "\xC1\xBF", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF",
  };
  return faults;
}

std::string RandomText(std::mt19937& random, bool faults) {
  std::string text;
  const std::size_t pieces = random() % 60;
  for (std::size_t i = 0; i < pieces; ++i) {
    if (faults && random() % 20 == 0) {
      text += Faults()[random() % Faults().size()];
    } else {
      text += Pieces()[random() % Pieces().size()];
    }
  }
  return text;
}

// Character by character, as DecodeUtf8 reads them.
TUtf8Check CheckOneByOne(std::span<const uint8_t> bytes) {
  TUtf8Check r;
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    const std::size_t n = DecodeUtf8(bytes, i, cp);
    if (n == 0) return {false, r.multiByte};
    r.multiByte = r.multiByte || n > 1;
    i += n;
  }
  return r;
}

TEST(Utf8Windows1255, CheckHandMade) {
  struct Case {
    const char* what;
    std::string bytes;
    bool valid, multiByte;
  } cases[] = {
      {"empty", "", true, false},
      {"ASCII longer than a block", std::string(40, 'x'), true, false},
      {"Hebrew over a block's end", std::string(15, 'x') + "\xD7\xA9" + std::string(20, 'y'), true, true},
      {"a lead at a block's end, ASCII after it", std::string(15, 'x') + "\xD7" + std::string(20, 'y'), false, true},
      {"a lead at a block's end, the text's end after it", std::string(15, 'x') + "\xD7", false, false},
      {"a continuation byte opening a block", std::string(16, 'x') + "\xA9" + std::string(20, 'y'), false, false},
      {"a three-byte character among Hebrew",
       std::string("\xD7\xA9\xD7\xA9\xD7\xA9\xD7\xA9\xE2\x82\xAA\xD7\xA9\xD7\xA9\xD7\xA9\xD7\xA9"), true, true},
      {"an overlong two-byte form in a block", std::string(20, 'x') + "\xC1\xBF" + std::string(20, 'y'), false, false},
  };
  for (const auto& c : cases) {
    const TUtf8Check r = CheckUtf8(B(c.bytes));
    EXPECT_EQ(r.valid, c.valid) << c.what;
    if (c.valid) {
      EXPECT_EQ(r.multiByte, c.multiByte) << c.what;
    }
  }
}

TEST(Utf8Windows1255, CheckSameAsCharacterByCharacter) {
  std::mt19937 random(58);
  for (int round = 0; round < 4000; ++round) {
    const std::vector<uint8_t> bytes = B(RandomText(random, round % 2 == 1));
    const TUtf8Check expected = CheckOneByOne(bytes);
    const TUtf8Check got = CheckUtf8(bytes);
    ASSERT_EQ(got.valid, expected.valid) << S(bytes);
    if (expected.valid) {
      ASSERT_EQ(got.multiByte, expected.multiByte) << S(bytes);
    }
  }
}

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// A text of some megabytes is checked in ranges on several threads: a fault
// where one range ends and the next begins is found as anywhere else, and a
// sequence across that place is no fault.
TEST(Utf8Windows1255, CheckLargeTextsAcrossRanges) {
  std::string text;
  const std::string line = "abc \xD7\xA9\xD7\x9C\xE2\x82\xAA \xF0\x9F\x98\x80 ";
  while (text.size() < (std::size_t{17} << 20)) text += line;
  EXPECT_TRUE(CheckUtf8(Bytes(text)).valid);
  EXPECT_TRUE(CheckUtf8(Bytes(text)).multiByte);
  EXPECT_FALSE(CheckUtf8(Bytes(std::string(17 << 20, 'a'))).multiByte);
  // The places where the text is cut into two, three or four ranges.
  for (std::size_t ranges = 2; ranges <= 4; ++ranges) {
    for (std::size_t k = 1; k < ranges; ++k) {
      const std::size_t cut = text.size() / ranges * k;
      for (const std::size_t at : {cut - 2, cut, cut + 1}) {
        const std::string kept = text.substr(at, 4);
        text.replace(at, 4, "\x80\x80\x80\x80");  // four continuation bytes
        EXPECT_FALSE(CheckUtf8(Bytes(text)).valid) << ranges << " ranges, at " << at;
        text.replace(at, 4, kept);
      }
      const std::string kept = text.substr(cut - 1, 2);
      text.replace(cut - 1, 2, "\xD7" "a");  // a lead byte before ASCII
      EXPECT_FALSE(CheckUtf8(Bytes(text)).valid) << ranges << " ranges";
      text.replace(cut - 1, 2, kept);
    }
  }
}

TEST(Utf8Windows1255, PlainRunHandMade) {
  struct Case {
    const char* what;
    std::string in;
    std::size_t room;
    std::size_t read;
    std::vector<uint8_t> out;
  } cases[] = {
      {"ASCII and Hebrew up to CR", "ab\xD7\x90\xD7\xA9\r\nc", 100, 6, B({'a', 'b', 0xE0, 0xF9})},
      {"a point and the multiplication sign", "\xD6\xB8\xD7\x81\xC3\x97", 100, 6, B({0xC8, 0xD1, 0xAA})},
      {"up to LF after a long ASCII run", std::string(20, 'q') + "\nx", 100, 20, B(std::string(20, 'q'))},
      {"up to a zero", std::string("ab\0c", 4), 100, 2, B("ab")},
      {"the room is full", std::string(40, 'q'), 17, 17, B(std::string(17, 'q'))},
      {"a three-byte character stops it", "a\xE2\x82\xAA", 100, 1, B("a")},
      {"a Latin letter the code page lacks", "a\xC3\xA9", 100, 1, B("a")},
      {"a character the code page lacks (U+00AA)", "\xC2\xAA", 100, 0, {}},
      {"a lead byte at the end", "ab\xD7", 100, 2, B("ab")},
      {"a byte that is not UTF-8", "ab\xFFx", 100, 2, B("ab")},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> out(c.room);
    const TUtf8Run r = DecodeUtf8PlainRun(B(c.in), out.data(), c.room);
    EXPECT_EQ(r.read, c.read) << c.what;
    ASSERT_EQ(r.written, c.out.size()) << c.what;
    out.resize(r.written);
    EXPECT_EQ(out, c.out) << c.what;
  }
}

// The run stops at the first character that is not one byte of the same
// character, is longer than two bytes or is no text of a line, and decodes
// those before it as DecodeUtf8 and EncodeWindows1255Char would.
TEST(Utf8Windows1255, PlainRunSameAsCharacterByCharacter) {
  std::mt19937 random(5858);
  for (int round = 0; round < 4000; ++round) {
    const std::vector<uint8_t> in = B(RandomText(random, round % 2 == 1));
    const std::size_t room = round % 3 == 0 ? random() % 40 + 1 : in.size() + 16;
    std::vector<uint8_t> expected;
    std::size_t read = 0;
    while (read < in.size() && expected.size() < room) {
      char32_t cp = 0;
      const std::size_t n = DecodeUtf8(in, read, cp);
      if (n == 0 || n > 2 || cp == 0 || cp == 10 || cp == 13) break;
      std::vector<uint8_t> bytes;
      if (!EncodeWindows1255Char(static_cast<char16_t>(cp), bytes) || bytes.size() != 1 ||
          Windows1255ToUnicode(bytes[0]) != cp)
        break;
      expected.push_back(bytes[0]);
      read += n;
    }
    std::vector<uint8_t> out(room);
    const TUtf8Run r = DecodeUtf8PlainRun(in, out.data(), room);
    ASSERT_EQ(r.read, read) << S(in);
    out.resize(r.written);
    ASSERT_EQ(out, expected) << S(in);
  }
}

TEST(Utf8Windows1255, EncodeEveryByte) {
  // Hand-made: ASCII, alef, the euro sign, the sheqel sign, a point.
  std::vector<uint8_t> out = B("x");
  AppendWindows1255AsUtf8(B({'a', 0xE0, 0x80, 0xA4, 0xC8}), out);
  EXPECT_EQ(S(out), "xa\xD7\x90\xE2\x82\xAC\xE2\x82\xAA\xD6\xB8");
  // Every byte, alone and among ASCII runs longer than a block.
  std::mt19937 random(5859);
  for (int round = 0; round < 200; ++round) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 300; ++i) {
      bytes.push_back(random() % 4 == 0 ? static_cast<uint8_t>(random()) : static_cast<uint8_t>('a' + random() % 26));
    }
    std::vector<uint8_t> expected;
    for (const uint8_t b : bytes) AppendUtf8(expected, Windows1255ToUnicode(b));
    std::vector<uint8_t> got;
    AppendWindows1255AsUtf8(bytes, got);
    ASSERT_EQ(got, expected);
  }
}

}  // namespace
}  // namespace nuvel::test
