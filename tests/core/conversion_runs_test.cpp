// The table-driven Windows-1255 conversion of whole buffers gives exactly
// what the byte-by-byte conversion gives: over mixed texts with points in
// every order, pointed letters, CR LF and any byte of 0x80-0xFF, with the
// shipped tables and with arbitrary ones, and after text already converted.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <vector>

#include "core/charset.h"
#include "core/conv_cp1255_clusters.h"
#include "core/conv_cp1255_runs.h"
#include "core/conv_engine.h"
#include "core/conv_letters.h"
#include "core/point_order.h"
#include "tests/core/conversion_fixture.h"

namespace nuvel {
namespace {

using test::V;

// A text of random pieces: letters with zero to four points in any order,
// the set's pointed letters, holams after shins, a shin with dagesh and sin
// dot before a point and a holam, any high byte, CR LF, ASCII.
std::vector<uint8_t> MixedText(std::mt19937& random, std::size_t pieces) {
  std::vector<uint8_t> text;
  auto pick = [&](int lo, int hi) { return static_cast<uint8_t>(lo + static_cast<int>(random() % (hi - lo + 1))); };
  for (std::size_t p = 0; p < pieces; ++p) {
    switch (random() % 9) {
      case 0:
      case 1: {
        text.push_back(pick(0xE0, 0xFA));
        const int points = static_cast<int>(random() % 5);
        for (int k = 0; k < points; ++k) text.push_back(pick(0xC0, 0xD3));
        break;
      }
      case 2:
        text.push_back(pick(0x81, 0x9B));
        if (random() % 2) text.push_back(pick(0xC0, 0xD3));
        break;
      case 3:
        text.push_back(random() % 2 ? kShin : pick(0x81, 0x9B));
        if (random() % 2) text.push_back(pick(0xC0, 0xD3));
        text.push_back(kHolam);
        break;
      case 4:
        text.insert(text.end(), {0x99, pick(0xC0, 0xD3), kHolam});
        break;
      case 5:
        text.push_back(pick(0x80, 0xFF));
        break;
      case 6:
        text.insert(text.end(), {'\r', '\n'});
        break;
      case 7:
        text.push_back(pick(0, 31));
        break;
      default:
        for (int k = 0; k < 1 + static_cast<int>(random() % 12); ++k) text.push_back(pick('a', 'z'));
        break;
    }
  }
  return text;
}

// A table with any bytes, a sixteenth of them the composition mark.
ConvTableBytes RandomTable(std::mt19937& random) {
  ConvTableBytes t{};
  for (auto& b : t) b = random() % 16 == 0 ? kComposeMark : static_cast<uint8_t>(random());
  return t;
}

// ConvertBytes against the byte-by-byte conversion, from an empty output and
// after a prefix of converted text that composition may reach back into.
void ExpectSameAsStepwise(const ConvSettings& s, const std::vector<uint8_t>& in, const std::vector<uint8_t>& prefix,
                          const char* what) {
  std::vector<uint8_t> fast = prefix;
  ConvertBytes(s, in, fast);
  std::vector<uint8_t> slow = prefix;
  ConvertBytesByStep(s, in, slow);
  ASSERT_EQ(fast, slow) << what << (s.out ? " out" : " in") << ", " << in.size() << " bytes after "
                        << prefix.size();
  if (prefix.empty()) {
    std::vector<uint8_t> inPlace = in;
    if (const auto size = ConvertBytesInPlace(s, inPlace)) {
      inPlace.resize(*size);
      ASSERT_EQ(inPlace, slow) << what << " in place";
    } else {
      ASSERT_TRUE(s.out) << what << ": going in converts in place";
    }
  }
}

// The savers' one-pass writing against decomposition byte by byte followed
// by the canonical order over the whole output.
void ExpectWrittenAsByPasses(const ConvSettings& s, const std::vector<uint8_t>& in, const char* what) {
  std::vector<uint8_t> fast = {0x41};  // emptied first
  WriteCp1255Runs(s, in, fast);
  std::vector<uint8_t> slow;
  ConvertBytesByStep(s, in, slow);
  PutPointsInCanonicalOrder(slow);
  ASSERT_EQ(fast, slow) << what << ", " << in.size() << " bytes";
}

// The text with blanks put in at random places, so that it falls into
// words, some of which come again.
std::vector<uint8_t> WithBlanks(std::mt19937& random, const std::vector<uint8_t>& text) {
  std::vector<uint8_t> out;
  for (const uint8_t b : text) {
    if (random() % 4 == 0) out.push_back(' ');
    out.push_back(b);
  }
  return out;
}

// A paragraph converted a cluster (and a word) at a time gives what the
// runs give, and when it is said to come back written out, it does;
// answers whether the clusters took it.
bool ExpectClustersAsRuns(TCp1255Clusters& clusters, const ConvSettings& in, const ConvSettings& out,
                          const std::array<bool, 256>& counted, const std::vector<uint8_t>& text, const char* what) {
  std::vector<uint8_t> got;
  TCp1255Clusters::TFound found;
  if (!clusters.Convert(text, got, found)) {
    EXPECT_TRUE(got.empty()) << what;
    return false;
  }
  std::vector<uint8_t> expected;
  ComposeCp1255Runs(in, text, expected);
  EXPECT_EQ(got, expected) << what << ", " << text.size() << " bytes";
  std::vector<uint8_t> back;
  WriteCp1255Runs(out, got, back);
  if (found.provenBack) {
    EXPECT_EQ(back, text) << what << ": said to come back";
  }
  uint64_t count = 0;
  for (const uint8_t b : text) count += counted[b] ? 1 : 0;
  // And the sin dots a letter keeps as a holam, or gains (a shin with dagesh
  // and no dot): a letter with the bytes that join it, whose sin dots do not
  // come back as they were written out on their own.
  auto joins = [&in](uint8_t b) {
    return IsPoint(in.table[b]) || (!PassesThroughTable(b) && in.table[b] == kComposeMark);
  };
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i + 1;
    while (end < text.size() && joins(text[end])) ++end;
    const std::vector<uint8_t> letter(text.begin() + static_cast<std::ptrdiff_t>(i),
                                      text.begin() + static_cast<std::ptrdiff_t>(end));
    std::vector<uint8_t> made, written;
    ComposeCp1255Runs(in, letter, made);
    WriteCp1255Runs(out, made, written);
    const auto dots = std::count(letter.begin(), letter.end(), in.sin_dot);
    const auto kept = std::count(written.begin(), written.end(), in.sin_dot);
    if (in.table[in.sin_dot] == kComposeMark) count += static_cast<uint64_t>(dots > kept ? dots - kept : kept - dots);
    i = end;
  }
  EXPECT_EQ(found.counted, count) << what;
  return true;
}

class ConversionRuns : public test::ConversionTest {
 protected:
  // The shipped mode 2 table of one direction.
  ConvSettings Shipped(bool out) {
    tables_[out ? 1 : 0].emplace(kConvCp1255, out);
    return tables_[out ? 1 : 0]->Settings();
  }
  std::optional<PreparedConv> tables_[2];
};

TEST_F(ConversionRuns, SameAsStepwiseWithTheShippedTables) {
  std::mt19937 random(1255);
  for (bool out : {false, true}) {
    const ConvSettings s = Shipped(out);
    ASSERT_EQ(s.table[out ? 0x98 : kDagesh], kComposeMark);
    for (int round = 0; round < 300; ++round) {
      const std::vector<uint8_t> text = MixedText(random, 1 + random() % 60);
      ExpectSameAsStepwise(s, text, {}, "shipped table");
      ExpectSameAsStepwise(s, text, MixedText(random, 1 + random() % 4), "shipped table");
      if (out) ExpectWrittenAsByPasses(s, text, "shipped table");
    }
    // One long text crosses the chunks the output grows by.
    ExpectSameAsStepwise(s, MixedText(random, 40000), {}, "long text");
    if (out) ExpectWrittenAsByPasses(s, MixedText(random, 40000), "long text");
  }
}

TEST_F(ConversionRuns, SameAsStepwiseWithAnyTable) {
  std::mt19937 random(9);
  for (int round = 0; round < 400; ++round) {
    const ConvTableBytes table = RandomTable(random);
    ConvSettings s;
    s.mode = kConvCp1255;
    s.out = round % 2 == 0;
    s.table = table.data();
    if (round % 5 == 0) std::swap(s.shin_dot, s.sin_dot);
    const std::vector<uint8_t> text = MixedText(random, 1 + random() % 80);
    ExpectSameAsStepwise(s, text, {}, "random table");
    ExpectSameAsStepwise(s, text, MixedText(random, 3), "random table");
    if (s.out) ExpectWrittenAsByPasses(s, text, "random table");
  }
}

TEST_F(ConversionRuns, ShippedTablesOnFixedTexts) {
  struct Case {
    const char* what;
    bool out;
    std::vector<uint8_t> prefix;
    std::vector<uint8_t> in;
    std::vector<uint8_t> expected;
  };
  const std::vector<Case> cases = {
      {"a dagesh reaches back into the converted text over its vowels", false, V({0xE1, 0xC8}), V({0xCC}),
       V({0x81, 0xC8})},
      {"a holam after converted holam-less shin text", false, V({0xE5}), V({0xC9, 'a'}), V({0x8D, 'a'})},
      {"a point after a holam goes before it", false, {}, V({0xE0, 0xC9, 0xC8}), V({0xE0, 0xC8, 0xC9})},
      {"two holams kept in a row of shins", true, {}, V({0x99, 0xC8, 0xC9, 0x99, 0xC8, 0xC9}),
       V({0xF9, 0xCC, 0xD2, 0xC8, 0xC9, 0xF9, 0xCC, 0xD2, 0xC8, 0xC9})},
      {"a shin before the holam at the start of the input", true, V({0xF9}), V({0xC9}), V({0xF9, 0xC9})},
      // After a first mark, pointed text is read by the state of its letter;
      // each of these leaves that reading for the composing code.
      {"a mark met twice on one letter", false, {}, V({0xE1, 0xCC, 0xE2, 0xCC, 0xCC, 'a'}),
       V({0x81, 0x82, 0xCC, 'a'})},
      {"a holam after a vowel", false, {}, V({0xE1, 0xCC, 0xE5, 0xC8, 0xC9, 0xE5, 0xC9}),
       V({0x81, 0xE5, 0xC8, 0xC9, 0x8D})},
      {"a point after a final kaf", false, {}, V({0xE1, 0xCC, 0xEA, 0xC8, 0xEA, 0xC0}), V({0x81, 0x92, 0x87})},
      {"four vowels before a dagesh", false, {}, V({0xE1, 0xCC, 0xE1, 0xC0, 0xC1, 0xC2, 0xC3, 0xCC}),
       V({0x81, 0x81, 0xC0, 0xC1, 0xC2, 0xC3})},
      {"a point after a holam written", false, {}, V({0xE1, 0xCC, 0xE2, 0xC9, 0xC8, 0xE2}),
       V({0x81, 0xE2, 0xC8, 0xC9, 0xE2})},
      {"dagesh and dots in either order", false, {}, V({0xE1, 0xCC, 0xF9, 0xC8, 0xD1, 0xCC, 0xF9, 0xCC, 0xD2}),
       V({0x81, 0x98, 0xC8, 0x99})},
  };
  for (const auto& c : cases) {
    const ConvSettings s = Shipped(c.out);
    std::vector<uint8_t> got = c.prefix;
    ConvertBytes(s, c.in, got);
    std::vector<uint8_t> want = c.expected;
    EXPECT_EQ(got, want) << c.what;
    ExpectSameAsStepwise(s, c.in, c.prefix, c.what);
  }
}

TEST_F(ConversionRuns, ClustersGiveWhatTheRunsGive) {
  std::mt19937 random(61255);
  std::array<bool, 256> counted{};
  for (std::size_t b = 0; b < 256; ++b) counted[b] = random() % 7 == 0;
  // The shipped tables: random texts, and pointed words as text has them,
  // which the clusters take and prove.
  {
    const ConvSettings in = Shipped(false), out = Shipped(true);
    TCp1255Clusters clusters(in, out, counted);
    int taken = 0;
    for (int round = 0; round < 3000; ++round) {
      const std::vector<uint8_t> text = MixedText(random, 1 + random() % 60);
      taken += ExpectClustersAsRuns(clusters, in, out, counted, text, "shipped");
      // In words, twice: the second time from the table of words.
      const std::vector<uint8_t> words = WithBlanks(random, text);
      ExpectClustersAsRuns(clusters, in, out, counted, words, "shipped, in words");
      ExpectClustersAsRuns(clusters, in, out, counted, words, "shipped, in words again");
    }
    EXPECT_GT(taken, 300);
    // Words longer than the table of words keeps, and than one look at the
    // bytes that join takes in.
    for (int round = 0; round < 300; ++round) {
      std::vector<uint8_t> text = {0xE0};
      const std::vector<uint8_t> more = MixedText(random, 10 + random() % 60);
      text.insert(text.end(), more.begin(), more.end());
      std::replace(text.begin(), text.end(), uint8_t{' '}, uint8_t{'-'});
      ExpectClustersAsRuns(clusters, in, out, counted, text, "shipped, one long word");
    }
    // More different words than the table of words holds, each met twice
    // a while apart, so that words go out of the table and come back.
    std::vector<std::vector<uint8_t>> many;
    for (int w = 0; w < 40000; ++w) {
      std::vector<uint8_t> word = {' ', static_cast<uint8_t>(0xE0 + w % 27), static_cast<uint8_t>(0xC0 + w % 19),
                                   static_cast<uint8_t>(0xE0 + (w / 27) % 27), static_cast<uint8_t>(0xE0 + w / 729)};
      if (w % 3 == 0) word.push_back(kDagesh);
      many.push_back(word);
    }
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t w = 0; w + 8 <= many.size(); w += 8) {
        std::vector<uint8_t> line = {'a'};
        for (std::size_t j = w; j < w + 8; ++j) line.insert(line.end(), many[j].begin(), many[j].end());
        ExpectClustersAsRuns(clusters, in, out, counted, line, "shipped, many words");
      }
    }
    const std::vector<std::vector<uint8_t>> words = {
        V({0xF9, 0xC8, 0xD1, 0xEC, 0xE5, 0xC9, 0xED}), V({0xE1, 0xC0, 0xCC, 0xF8, 0xC5, 0xE0}),
        V({0xF9, 0xC8, 0xCC, 0xD1, 0xEE, 0xC7, 0xE9, 0xED}), V({0xEB, 0xC0, 0xCC, 0xFA, 0xC8})};
    std::vector<uint8_t> line;
    for (int w = 0; w < 40; ++w) {
      const std::vector<uint8_t>& word = words[random() % words.size()];
      line.insert(line.end(), word.begin(), word.end());
      line.push_back(w % 3 == 0 ? 'a' : ' ');
    }
    std::vector<uint8_t> got;
    TCp1255Clusters::TFound found;
    ASSERT_TRUE(clusters.Convert(line, got, found));
    EXPECT_TRUE(found.provenBack);
    EXPECT_TRUE(found.joined);
    ExpectClustersAsRuns(clusters, in, out, counted, line, "pointed words");
  }
  // Any tables, both ways, and the dot codes exchanged.
  int takenRandom = 0;
  for (int round = 0; round < 300; ++round) {
    const ConvTableBytes tableIn = RandomTable(random), tableOut = RandomTable(random);
    ConvSettings in, out;
    in.mode = out.mode = kConvCp1255;
    in.out = false;
    out.out = true;
    in.table = tableIn.data();
    out.table = tableOut.data();
    if (round % 5 == 0) {
      std::swap(in.shin_dot, in.sin_dot);
      std::swap(out.shin_dot, out.sin_dot);
    }
    TCp1255Clusters clusters(in, out, counted);
    for (int text = 0; text < 20; ++text)
      takenRandom += ExpectClustersAsRuns(clusters, in, out, counted, MixedText(random, 1 + random() % 40), "random tables");
    // Texts of a few bytes, letters and points among them, meet the same
    // clusters again and again.
    std::vector<uint8_t> alphabet;
    for (int a = 0; a < 6; ++a) alphabet.push_back(static_cast<uint8_t>(a < 3 ? random() : 0xC0 + random() % 20));
    for (int text = 0; text < 20; ++text) {
      std::vector<uint8_t> t;
      for (std::size_t n = 1 + random() % 50; t.size() < n;) t.push_back(alphabet[random() % alphabet.size()]);
      takenRandom += ExpectClustersAsRuns(clusters, in, out, counted, t, "random tables, few bytes");
      const std::vector<uint8_t> words = WithBlanks(random, t);
      ExpectClustersAsRuns(clusters, in, out, counted, words, "random tables, in words");
      ExpectClustersAsRuns(clusters, in, out, counted, words, "random tables, in words again");
    }
  }
  EXPECT_GT(takenRandom, 1000);
  // Tables made so that a byte's place in a cluster matters: a letter's
  // byte read as a vowel (a dagesh after it goes back to the letter before
  // it), and a point read as a letter and written back as the point (which
  // goes before the points of the letter before it).
  {
    const ConvSettings shippedIn = Shipped(false), shippedOut = Shipped(true);
    ConvTableBytes tableIn{}, tableOut{};
    std::copy(shippedIn.table, shippedIn.table + 256, tableIn.begin());
    std::copy(shippedOut.table, shippedOut.table + 256, tableOut.begin());
    tableIn['x'] = 0xC8;
    tableIn[0xC4] = 'L';
    tableOut['L'] = 0xC4;
    ConvSettings in = shippedIn, out = shippedOut;
    in.table = tableIn.data();
    out.table = tableOut.data();
    TCp1255Clusters clusters(in, out, counted);
    for (const std::vector<uint8_t>& text :
         {V({0xE1, 'x', kDagesh, 'a'}), V({0xE1, 0xC8, 0xC4, 'a'}), V({'a', 0xE1, 0xC8, 0xC4, 0xE1, 'x', kDagesh})})
      ExpectClustersAsRuns(clusters, in, out, counted, text, "a byte read as a point, a point as a letter");
  }
}

}  // namespace
}  // namespace nuvel
