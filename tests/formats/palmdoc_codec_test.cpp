/*
 * Tests PalmDoc record compression and decoding. CompressRecord is held to a slow step-by-step
 * reference compressor, both on hand-checked byte sequences and on random texts. Compressed
 * records must decode back through DecodePalmDocRecord, with zero bytes returning as spaces.
 * Damaged records must stop decoding and raise the damage flag.
 */
#include "formats/palmdoc_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace nuvel {
namespace {

using Bytes = std::vector<uint8_t>;

// The encoder exactly as the format's greedy compressor is described, step
// by step and slowly: grow a candidate while an earlier copy of it exists,
// then emit a literal or a copy, fold spaces, and finally join escaped bytes
// into counted runs. The fast encoder must give the same bytes.
Bytes SlowReferenceCompress(std::string_view text) {
  const auto* t = reinterpret_cast<const uint8_t*>(text.data());
  const std::size_t n = text.size();
  Bytes raw;
  bool space = false;
  // A pending space folds into a following byte in 0x40..0x7F as that byte XOR 0x80 (' ' then 'e'
  // gives 0xE5); before any other byte it goes out as a plain 0x20. Bytes 0x00 and 0x09..0x7F
  // stand for themselves. Every other byte is marked 0x01 and joined into counted runs in the
  // second pass.
  auto literal = [&](uint8_t b) {
    if (space) {
      space = false;
      if (b >= 0x40 && b <= 0x7F) {
        raw.push_back(b ^ 0x80);
        return;
      }
      raw.push_back(0x20);
    }
    if (b == 0x20) {
      space = true;
    } else if (b == 0x00 || (b >= 0x09 && b <= 0x7F)) {
      raw.push_back(b);
    } else {
      raw.push_back(0x01);
      raw.push_back(b);
    }
  };
  // head is the first byte not yet emitted and tail is one past the candidate's end. start is
  // where the search for an earlier copy begins.
  std::size_t head = 0, tail = 1, start = 0;
  while (head < n) {
    // A copy's distance has 11 bits, so the search window reaches back at most 2047 bytes.
    if (head - start > 2047) start = head - 2047;
    std::size_t len = tail - head;
    std::size_t occ = start;
    while (std::memcmp(t + occ, t + head, len) != 0) ++occ;
    // The candidate grows while an earlier copy exists, up to 11 bytes, and never at the text's
    // end. The length that stopped the growth is one more than the copy emitted.
    if (occ < head && len <= 10 && tail != n) {
      start = occ;
      ++tail;
      continue;
    }
    // A copy needs at least 3 bytes (len - 1 >= 3); a shorter candidate gives up one literal.
    if (len < 4) {
      literal(t[head]);
      ++head;
    } else {
      // A space pending before a copy cannot be folded into it and goes out as 0x20 first.
      if (space) {
        raw.push_back(0x20);
        space = false;
      }
      std::size_t d = head - start, l = len - 1;
      // The two bytes are 0x8000 | distance << 3 | (length - 3). "abcXabcY" at head 4 gives d = 4
      // and l = 3, so v = 32, giving 0x80 0x20.
      unsigned v = static_cast<unsigned>((d << 3) + l - 3);
      raw.push_back(static_cast<uint8_t>(0x80 + (v >> 8)));
      raw.push_back(static_cast<uint8_t>(v & 0xFF));
      head = tail - 1;
    }
    // The next candidate is searched from the beginning again, clamped to the window at the top of
    // the loop.
    start = 0;
    if (tail < n) ++tail;
  }
  // A space still pending at the end is written plainly, as in "a ".
  if (space) raw.push_back(0x20);

  // Escaped bytes are joined into runs of at most 8 under a count byte 1..8, so nine high bytes
  // give 8 plus 8 bytes, then 1 plus 1 byte. Copies pass through as two-byte units so that their
  // second byte is never read as an escape.
  Bytes out;
  for (std::size_t i = 0; i < raw.size();) {
    if (raw[i] == 0x01) {
      Bytes run;
      while (i < raw.size() && raw[i] == 0x01 && run.size() < 8) {
        run.push_back(raw[i + 1]);
        i += 2;
      }
      out.push_back(static_cast<uint8_t>(run.size()));
      out.insert(out.end(), run.begin(), run.end());
    } else if (raw[i] >= 0x80 && raw[i] <= 0xBF) {
      out.push_back(raw[i]);
      out.push_back(raw[i + 1]);
      i += 2;
    } else {
      out.push_back(raw[i++]);
    }
  }
  return out;
}

// Built from ints so byte values above 0x7F can be written without char sign casts.
std::string S(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

Bytes B(std::initializer_list<int> bytes) {
  Bytes b;
  for (int x : bytes) b.push_back(static_cast<uint8_t>(x));
  return b;
}

// Each case is checked against both CompressRecord and the reference. For example, "aaaaaaaaaaaa"
// gives 'a', then a copy of distance 1 and length 10 (0x0F = 1 << 3 | 7), then the last 'a' as a
// literal.
TEST(PalmDocCompress, HandCheckedByteSequences) {
  struct Case {
    const char* name;
    std::string text;
    Bytes expected;
  };
  const Case cases[] = {
      {"empty", "", {}},
      {"plain letters", "abc", B({'a', 'b', 'c'})},
      {"repeat of 3 bytes is a copy", "abcXabcY", B({0x61, 0x62, 0x63, 0x58, 0x80, 0x20, 0x59})},
      {"space folded into a letter", " e", B({0xE5})},
      {"space before a Hebrew letter", S({' ', 0xE0}), B({0x20, 0x01, 0xE0})},
      {"space before a digit", " 1", B({0x20, '1'})},
      {"two spaces then a letter", "  a", B({0x20, 0xE1})},
      {"trailing space", "a ", B({'a', 0x20})},
      {"zero byte as itself", S({'a', 0, 'b'}), B({'a', 0, 'b'})},
      {"bytes below 9 escaped", S({1, 8, 9}), B({2, 1, 8, 9})},
      {"nine high bytes: a run of 8 and one",
       S({0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88}),
       B({8, 0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 1, 0x88})},
      // "abcdefgh" again at distance 9: copies are at most 10 bytes, and the
      // last 3 bytes go out as literals since a copy needs 4 bytes left.
      {"repeat of 8 bytes is one copy", "abcdefgh-abcdefgh-",
       B({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', '-', 0x80, 0x4D, '-'})},
      {"repeat of 15 bytes is two copies", "0123456789ABCDE+0123456789ABCDE+",
       B({'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', '+',
          0x80, 0x87, 0x80, 0x82, '+'})},
      {"copy overlapping itself", "aaaaaaaaaaaa", B({'a', 0x80, 0x0F, 'a'})},
      {"space before a copy stays a space", "abcd abcd.",
       B({'a', 'b', 'c', 'd', 0x20, 0x80, 0x29, '.'})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CompressRecord(c.text), c.expected);
    EXPECT_EQ(SlowReferenceCompress(c.text), c.expected);
  }
}

TEST(PalmDocCompress, MatchesTheStepByStepCompressor) {
  // The seed is fixed, so any failing round repeats. 250 short texts are followed by 50 texts of
  // 4089..4096 bytes, long enough to reach the 2047-byte window.
  std::mt19937 rng(11);
  const std::string alphabets[] = {"ab", "abc ", S({'a', ' ', 0xE0, 0xE1, 0x01, 0x00, 'e'}),
                                   "the quick brown fox ", S({' ', 0xF9, 0xEC, 0xE5, 0xED, 0x0A})};
  for (int round = 0; round < 300; ++round) {
    const std::string& alphabet = alphabets[round % std::size(alphabets)];
    std::size_t n = round < 250 ? rng() % 64 : 4096 - rng() % 8;
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text.push_back(alphabet[rng() % alphabet.size()]);
    // ASSERT stops at the first differing text, with its round number.
    ASSERT_EQ(CompressRecord(text), SlowReferenceCompress(text)) << "round " << round;
  }
}

TEST(PalmDocCompress, EveryByteValueRoundTrips) {
  std::mt19937 rng(5);
  for (int round = 0; round < 50; ++round) {
    std::string text(rng() % 4097, '\0');
    // Odd rounds use all 256 byte values. Even rounds use only 0x7E..0x83, around the boundary
    // between bytes kept as themselves and escaped bytes.
    for (char& c : text) c = static_cast<char>(rng() % (round % 2 ? 256 : 6) + (round % 2 ? 0 : 0x7E));
    Bytes packed = CompressRecord(text);
    std::string expected = text;
    for (char& c : expected) {
      if (c == 0) c = ' ';  // a zero byte comes back as a space
    }
    ASSERT_EQ(DecodePalmDocRecord(packed), expected) << "round " << round;
  }
}

// A damaged record keeps the text decoded before the bad code and sets the flag. For example, 0x80
// 0x10 asks for distance 2 when one byte has been written.
TEST(PalmDocDecode, CodesAndDamagedRecords) {
  struct Case {
    const char* name;
    Bytes record;
    std::string text;
    bool damaged;
  };
  const Case cases[] = {
      {"zero is a space", B({0}), " ", false},
      {"counted run", B({3, 'a', 0xFF, 'c'}), S({'a', 0xFF, 'c'}), false},
      {"folded space", B({'a', 0xE5}), "a e", false},
      {"copy", B({'a', 'b', 'c', 0x80, 0x18}), "abcabc", false},
      {"copy repeating what it writes", B({'a', 0x80, 0x0F}), std::string(11, 'a'), false},
      {"copy before the start stops", B({'a', 0x80, 0x10, 'z'}), "a", true},
      {"copy of distance 0 stops", B({'a', 0x80, 0x00, 'z'}), "a", true},
      {"copy at the very start stops", B({0x80, 0x08, 'z'}), "", true},
      {"copy cut off by the end", B({'a', 0x80}), "a", true},
      {"run cut off by the end keeps what is there", B({5, 'x', 'y'}), "xy", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool damaged = false;
    EXPECT_EQ(DecodePalmDocRecord(c.record, &damaged), c.text);
    EXPECT_EQ(damaged, c.damaged);
    // Decoding without a flag pointer must give the same text.
    EXPECT_EQ(DecodePalmDocRecord(c.record), c.text);
  }
}

}  // namespace
}  // namespace nuvel
