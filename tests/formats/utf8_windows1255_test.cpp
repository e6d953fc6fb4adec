/*
 * Tests the UTF-8 check, the decoding of UTF-8 runs into Windows-1255 bytes, and the encoding of
 * Windows-1255 bytes back to UTF-8. Hand-made cases fix exact results. Random texts built from
 * Pieces and Faults are compared with references assembled from DecodeUtf8, EncodeWindows1255Char
 * and Windows1255ToUnicode, one character at a time. ExpectRoadsAgree holds each road that
 * Utf8RoadsHere lists to the table road, with guard bytes placed after the room. Fixed seeds let a
 * failing random text come back on the next run.
 */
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
  // The vector is built once, on the first call, and then returned by reference, so RandomText
  // indexes it without copying.
  static const std::vector<std::string> pieces = {
      "a", "Z", " ", "0123456789abcdef", "\r\n", "\n", "\r", std::string(1, '\0'),
      "\xD7\xA9", "\xD7\x90", "\xD6\xB8", "\xC3\x97", "\xC2\xA0", "\xC3\xA9",  // Hebrew, a point, Latin-1
      "\xE2\x82\xAA", "\xE2\x80\xA8", "\xEF\xAC\xB1", "\xF0\x9F\x98\x80",      // three and four bytes
      "\xD8\xB3",                                                              // Arabic: no byte
  };
  return pieces;
}
const std::vector<std::string>& Faults() {
  // Each entry must make DecodeUtf8 return 0 where it stands: lone continuation bytes, a lead byte
  // with nothing after it, overlong forms, a surrogate, a value past the Unicode range, and a byte
  // that never occurs in UTF-8.
  static const std::vector<std::string> faults = {
      "\x80", "\xBF", "\xD7", "\xC0\xAF", "\xC1\xBF", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF",
  };
  return faults;
}

std::string RandomText(std::mt19937& random, bool faults) {
  std::string text;
  // Between 0 and 59 pieces, so an empty text is among the rounds.
  const std::size_t pieces = random() % 60;
  for (std::size_t i = 0; i < pieces; ++i) {
    // About one piece in twenty is a fault, and only when faults is asked for, which the tests do
    // on odd rounds.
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
  // multiByte is true once any character of two or more bytes has been read.
  TUtf8Check r;
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    const std::size_t n = DecodeUtf8(bytes, i, cp);
    // On a fault, multiByte keeps what was seen before it. The tests compare multiByte only for
    // valid texts, so this value is never checked.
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
    // For invalid texts only valid is checked, so the multiByte listed for those cases does not
    // matter.
    if (c.valid) {
      EXPECT_EQ(r.multiByte, c.multiByte) << c.what;
    }
  }
}

TEST(Utf8Windows1255, CheckSameAsCharacterByCharacter) {
  // The seed is fixed, so round k always builds the same text. Odd rounds mix in faults.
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

// The span views the string's own storage, so it is good only while s lives and is not resized.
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
  // An all-ASCII text of the same size must report no multi-byte character.
  EXPECT_FALSE(CheckUtf8(Bytes(std::string(17 << 20, 'a'))).multiByte);
  // The places where the text is cut into two, three or four ranges.
  for (std::size_t ranges = 2; ranges <= 4; ++ranges) {
    for (std::size_t k = 1; k < ranges; ++k) {
      // With 3 ranges, size / 3 is 5941930, so k = 1 cuts at 5941930 and k = 2 at 11883860. The
      // ranges the checker uses are not known here, so these points are the likely seams.
      const std::size_t cut = text.size() / ranges * k;
      // Starting at cut - 2, cut and cut + 1 puts the four bad bytes across the seam, just after
      // it, and one byte into the next range.
      for (const std::size_t at : {cut - 2, cut, cut + 1}) {
        const std::string kept = text.substr(at, 4);
        // Each change is undone afterward, so that every check sees exactly one fault.
        text.replace(at, 4, "\x80\x80\x80\x80");  // four continuation bytes
        EXPECT_FALSE(CheckUtf8(Bytes(text)).valid) << ranges << " ranges, at " << at;
        text.replace(at, 4, kept);
      }
      const std::string kept = text.substr(cut - 1, 2);
      // The lead byte ends one range and the ASCII byte that breaks it begins the next.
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
    // out holds exactly room bytes. written is checked against the expected size before the
    // resize, so a run that wrote too much fails here.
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
    // One round in three gets a room of 1 to 40 bytes, which often stops the run before the text
    // does. The other rounds have room to spare.
    const std::size_t room = round % 3 == 0 ? random() % 40 + 1 : in.size() + 16;
    std::vector<uint8_t> expected;
    std::size_t read = 0;
    // The reference stops when the room is full, as the run under test must.
    while (read < in.size() && expected.size() < room) {
      char32_t cp = 0;
      const std::size_t n = DecodeUtf8(in, read, cp);
      // Two bytes of UTF-8 reach at most U+07FF, so once n > 2 is cut away, the char16_t cast
      // below loses nothing. NUL, LF and CR end a line's text.
      if (n == 0 || n > 2 || cp == 0 || cp == 10 || cp == 13) break;
      std::vector<uint8_t> bytes;
      // A character counts only if it encodes to one byte and that byte decodes back to the same
      // code point. Anything else ends the run.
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

// Every road the processor can take gives what the road by table gives:
// the bytes read, the bytes written, and no byte past those written beyond
// the room. Texts of Hebrew letters and points among ASCII, with each kind
// of character the sixteen-byte roads must stop at or pass to the table
// falling on every place of a block.
const char* RoadName(TUtf8Road road) {
  // Gives failure messages a readable name for the road.
  switch (road) {
    case TUtf8Road::Table: return "table";
    case TUtf8Road::Ascii16: return "ASCII by sixteen";
    case TUtf8Road::Hebrew16: return "Hebrew by sixteen";
  }
  // Reached only for a value outside the three named roads.
  return "?";
}

void ExpectRoadsAgree(const std::vector<uint8_t>& in, std::size_t room, const std::string& what) {
  // Guard bytes after the room show a write past it.
  constexpr uint8_t kGuard = 0x5A;
  // The buffer holds the room plus 32 guard bytes, so a write past the room shows up as a changed
  // guard.
  std::vector<uint8_t> expected(room + 32, kGuard);
  const TUtf8Run want = DecodeUtf8PlainRunBy(TUtf8Road::Table, in, expected.data(), room);
  // The table road is the reference, so it must itself stay within the room.
  ASSERT_LE(want.written, room) << what;
  expected.resize(want.written);
  for (const TUtf8Road road : Utf8RoadsHere()) {
    std::vector<uint8_t> out(room + 32, kGuard);
    const TUtf8Run got = DecodeUtf8PlainRunBy(road, in, out.data(), room);
    ASSERT_EQ(got.read, want.read) << RoadName(road) << ": " << what;
    ASSERT_EQ(got.written, want.written) << RoadName(road) << ": " << what;
    // Every byte from the room onward must still be the guard.
    for (std::size_t k = room; k < out.size(); ++k) ASSERT_EQ(out[k], kGuard) << RoadName(road) << ": " << what;
    out.resize(got.written);
    ASSERT_EQ(out, expected) << RoadName(road) << ": " << what;
  }
  // The road the readers take is one of them.
  std::vector<uint8_t> out(room + 32, kGuard);
  const TUtf8Run got = DecodeUtf8PlainRun(in, out.data(), room);
  ASSERT_EQ(got.read, want.read) << what;
  out.resize(got.written);
  ASSERT_EQ(out, expected) << what;
}

TEST(Utf8Windows1255, PlainRunRoadsHandMade) {
  // Four two-byte letters and a blank: 9 bytes read, 5 written for each copy.
  const std::string hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D ";  // shalom and a blank
  const std::string pointed = "\xD7\xA9\xD6\xB8\xD7\x81\xD7\x9C\xD6\xB9\xD7\x95\xD7\x9D ";
  struct Case {
    const char* what;
    std::string in;
    // Counts for the table road with ample room. Four copies of hebrew give 36 read and 20
    // written. pointed is 15 bytes of 8 characters, so three copies give 45 and 24.
    std::size_t read;     // worked out by hand
    std::size_t written;
  } cases[] = {
      {"Hebrew over several blocks", hebrew + hebrew + hebrew + hebrew, 36, 20},
      {"points, sin dot and holam", pointed + pointed + pointed, 45, 24},
      {"every letter from alef to tav",
       "\xD7\x90\xD7\x91\xD7\x92\xD7\x93\xD7\x94\xD7\x95\xD7\x96\xD7\x97\xD7\x98\xD7\x99\xD7\x9A\xD7\x9B\xD7\x9C"
       "\xD7\x9D\xD7\x9E\xD7\x9F\xD7\xA0\xD7\xA1\xD7\xA2\xD7\xA3\xD7\xA4\xD7\xA5\xD7\xA6\xD7\xA7\xD7\xA8\xD7\xA9"
       "\xD7\xAA",
       54, 27},
      {"every point from sheva to sof pasuq",
       "\xD6\xB0\xD6\xB1\xD6\xB2\xD6\xB3\xD6\xB4\xD6\xB5\xD6\xB6\xD6\xB7\xD6\xB8\xD6\xB9\xD6\xBA\xD6\xBB\xD6\xBC"
       "\xD6\xBD\xD6\xBE\xD6\xBF\xD7\x80\xD7\x81\xD7\x82\xD7\x83",
       40, 20},
      {"CR LF after Hebrew", hebrew + hebrew + "\r\n" + hebrew, 18, 10},
      {"a lone LF", hebrew + "ab\ncdefghijklmnopqrstuvwxyz", 11, 7},
      {"a zero", hebrew + hebrew + std::string(1, '\0') + hebrew, 18, 10},
      {"a letter cut at the text's end", hebrew + hebrew + hebrew + "\xD7", 27, 15},
      {"a lead byte before ASCII", hebrew + "\xD7p" + hebrew + hebrew, 9, 5},
      {"a lead byte before a lead byte", hebrew + "\xD7\xD7\xA9" + hebrew + hebrew, 9, 5},
      {"a continuation byte alone", hebrew + "\xA9" + hebrew + hebrew, 9, 5},
      {"an overlong form of a letter", hebrew + "\xE0\x9F\xA9" + hebrew + hebrew, 9, 5},
      {"a surrogate", hebrew + "\xED\xA0\x80" + hebrew + hebrew, 9, 5},
      {"a three-byte character", hebrew + "\xE2\x82\xAA" + hebrew + hebrew, 9, 5},
      {"U+05C4, which the code page lacks", hebrew + "\xD7\x84" + hebrew + hebrew, 9, 5},
      {"U+05AF, which the code page lacks", hebrew + "\xD6\xAF" + hebrew + hebrew, 9, 5},
      {"U+05EB, which the code page lacks", hebrew + "\xD7\xAB" + hebrew + hebrew, 9, 5},
      {"the yiddish ligature and gershayim go by table",
       hebrew + "\xD7\xB0\xD7\xB4" + hebrew + hebrew + "\xD7\xB5", 31, 17},
      {"the multiplication sign and a no-break blank go by table",
       hebrew + "\xC3\x97\xC2\xA0" + hebrew + hebrew + "\xC3\xA9", 31, 17},
      {"an Arabic letter", std::string(15, 'a') + "\xD8\xB3" + hebrew, 15, 15},
      {"a letter across a block's end", std::string(15, 'a') + hebrew + hebrew, 33, 25},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> in = B(c.in);
    std::vector<uint8_t> out(in.size() + 16);
    const TUtf8Run want = DecodeUtf8PlainRunBy(TUtf8Road::Table, in, out.data(), out.size());
    EXPECT_EQ(want.read, c.read) << c.what;
    EXPECT_EQ(want.written, c.written) << c.what;
    // Each case runs with the exact room, 16 bytes more, and 3 bytes fewer (0 when the run writes
    // 3 or fewer). For written 20 that is rooms 20, 36 and 17.
    for (std::size_t room : {c.written, c.written + 16, c.written > 3 ? c.written - 3 : 0}) {
      ExpectRoadsAgree(in, room, c.what + std::string(", room ") + std::to_string(room));
    }
  }
  // The bytes of "shalom": shin, lamed, vav, final mem.
  std::vector<uint8_t> out(64);
  const std::string text = hebrew + hebrew + hebrew;
  for (const TUtf8Road road : Utf8RoadsHere()) {
    const TUtf8Run r = DecodeUtf8PlainRunBy(road, B(text), out.data(), out.size());
    ASSERT_EQ(r.written, 15u) << RoadName(road);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 5), B({0xF9, 0xEC, 0xE5, 0xED, ' '})) << RoadName(road);
  }
}

TEST(Utf8Windows1255, PlainRunRoadsOnRandomTexts) {
  const std::vector<std::string> pieces = {
      "a", " ", "Hebrew ", "\xD7\xA9", "\xD7\x90", "\xD7\xAA", "\xD7\x9D", "\xD6\xB8", "\xD6\xB0", "\xD6\xBC",
      "\xD7\x81", "\xD7\x83", "\xD7\xA9", "\xD7\x9C", "\xD7\x95", "\xD6\xB9",
  };
  // Characters the sixteen-byte roads must stop at or pass to the table: line ends, cut and broken
  // sequences, Hebrew-block values the run does not take, other two-byte characters, and longer
  // ones.
  const std::vector<std::string> others = {
      "\r\n", "\n", "\r", std::string(1, '\0'), "\xD7", "\xD6", "\x80", "\xBF", "\xD7p", "\xD6\xD7",
      "\xD7\x84", "\xD7\x8F", "\xD7\xAB", "\xD7\xAF", "\xD7\xB0", "\xD7\xB4", "\xD7\xB5", "\xD7\xBF",
      "\xD6\xAF", "\xD6\x80", "\xC3\x97", "\xC2\xA0", "\xC3\xA9", "\xC0\xAF", "\xC1\xBF", "\xE0\x9F\xA9",
      "\xED\xA0\x80", "\xE2\x82\xAA", "\xE2\x80\xA8", "\xF0\x9F\x98\x80", "\xF4\x90\x80\x80", "\xFF", "\xD8\xB3",
  };
  std::mt19937 random(585858);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const std::size_t count = random() % 80;
    // otherChance runs from 1 to 40. At 1 every piece comes from others; at 40 about one piece in
    // forty does.
    const unsigned otherChance = 1 + random() % 40;
    for (std::size_t k = 0; k < count; ++k) {
      text += random() % otherChance == 0 ? others[random() % others.size()] : pieces[random() % pieces.size()];
    }
    const std::vector<uint8_t> in = B(text);
    // Here the room can be 0, so an empty room is tested too.
    const std::size_t room = round % 3 == 0 ? random() % 40 : in.size() + random() % 20;
    ExpectRoadsAgree(in, room, S(in));
  }
  // Random bytes, and random bytes among Hebrew.
  for (int round = 0; round < 20000; ++round) {
    std::vector<uint8_t> in;
    const std::size_t count = random() % 70;
    for (std::size_t k = 0; k < count; ++k) {
      // Even rounds are all random bytes. Odd rounds are mostly two-byte pairs, with one item in
      // eight a random byte.
      if (round % 2 == 0 || random() % 8 == 0) {
        in.push_back(static_cast<uint8_t>(random()));
      } else {
        // A lead byte of 0xD6 or 0xD7 followed by any continuation byte from 0x80 to 0xBF, so
        // values both inside and outside the code page appear.
        in.push_back(0xD6 + random() % 2);
        in.push_back(0x80 + random() % 0x40);
      }
    }
    ExpectRoadsAgree(in, round % 3 == 0 ? random() % 40 : in.size() + 16, S(in));
  }
}

TEST(Utf8Windows1255, EncodeEveryByte) {
  // Hand-made: ASCII, alef, the euro sign, the sheqel sign, a point.
  std::vector<uint8_t> out = B("x");
  // out already holds "x", so the call must append after what is there and not replace it.
  AppendWindows1255AsUtf8(B({'a', 0xE0, 0x80, 0xA4, 0xC8}), out);
  EXPECT_EQ(S(out), "xa\xD7\x90\xE2\x82\xAC\xE2\x82\xAA\xD6\xB8");
  // Every byte, alone and among ASCII runs longer than a block.
  std::mt19937 random(5859);
  for (int round = 0; round < 200; ++round) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 300; ++i) {
      // One byte in four is random and the rest are lowercase letters, so every byte value occurs
      // both alone and between ASCII runs.
      bytes.push_back(random() % 4 == 0 ? static_cast<uint8_t>(random()) : static_cast<uint8_t>('a' + random() % 26));
    }
    std::vector<uint8_t> expected;
    // The reference converts byte by byte through Windows1255ToUnicode and AppendUtf8.
    for (const uint8_t b : bytes) AppendUtf8(expected, Windows1255ToUnicode(b));
    std::vector<uint8_t> got;
    AppendWindows1255AsUtf8(bytes, got);
    ASSERT_EQ(got, expected);
  }
}

}  // namespace
}  // namespace nuvel::test
