// The turn that keeps words whole: a few lines worked out by hand, and on
// random lines of every kind of byte it undoes itself and moves its places
// with its bytes.
#include "core/border_whole_words.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/border_classes.h"

namespace nuvel::border {
namespace {

std::vector<uint8_t> B(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(BorderWholeWords, OneRunAStretch) {
  // Hebrew letters: \xF9\xEC (shin lamed), \xE0\xE1 (alef bet).
  struct Case {
    bool english;
    const char* logical;
    const char* stored;
  } cases[] = {
      // The stretch from its first byte that is not plain punctuation to
      // its last: brackets and numbers inside it.
      {false, "\xF9\xEC (abc) def", "\xF9\xEC fed )cba("},
      {false, "\xF9\xEC (abc) def \xE0\xE1", "\xF9\xEC fed )cba( \xE0\xE1"},
      {false, "\xF9\xEC abc 12.5!", "\xF9\xEC 5.21 cba!"},
      // Without Latin letters: numbers read left to right, the rest mirrored.
      {false, "\xF9\xEC (12.5) [$20", "\xF9\xEC )5.21( ]02$"},
      {false, "\xF9\xEC abc", "\xF9\xEC cba"},
      // An English document: the Hebrew run reversed, its numbers left to
      // right and its other bytes mirrored.
      {true, "abc (\xF9\xEC 12) def", "abc (12 \xEC\xF9) def"},
      {true, "abc \xF9\xEC (12) \xE0\xE1 def", "abc \xE1\xE0 (12) \xEC\xF9 def"},
      {true, "abc (12) def", "abc (12) def"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> line = B(c.logical);
    TurnWordsWhole(c.english, line, nullptr);
    EXPECT_EQ(std::string(line.begin(), line.end()), c.stored) << c.logical;
  }
}

TEST(BorderWholeWords, UndoesItselfAndMovesItsPlaces) {
  const std::vector<uint8_t> pieces = {0xE0, 0xF9, 0xC8, 0xCC, 0xFE, 'a', 'Z', 'q', '1', '9', 0xB2, '+', '-', '#',
                                       '$',  '%',  0xA2, 0xB0, ',',  '.', '/', ':', 0xA0, '(', ')', '<', '>', '[',
                                       ']',  '{',  '}',  0xAB, 0xBB, ' ', ' ', '!', '"', 0xAA, 0xFF, 0x09};
  std::mt19937 random(77);
  for (int round = 0; round < 40000; ++round) {
    const bool english = round % 2 == 0;
    std::vector<uint8_t> line(random() % 30);
    for (auto& b : line) b = pieces[random() % pieces.size()];
    std::vector<uint8_t> turned = line;
    std::vector<uint32_t> places(line.size());
    std::iota(places.begin(), places.end(), 0u);
    TurnWordsWhole(english, turned, places.data());
    for (std::size_t k = 0; k < line.size(); ++k) {
      // A byte moved, or shown mirrored where it stands.
      const uint8_t was = line[places[k]];
      ASSERT_TRUE(turned[k] == was || turned[k] == Mirrored(was)) << round;
    }
    TurnWordsWhole(english, turned, nullptr);
    ASSERT_EQ(turned, line) << round << (english ? " English" : " Hebrew");
  }
}

TEST(BorderWholeWords, WhatReadsRightAsItStands) {
  EXPECT_TRUE(ReadsRightAsItStands(false, B("\xF9\xEC a (b) 1")));
  EXPECT_FALSE(ReadsRightAsItStands(false, B("\xF9\xEC ab")));
  EXPECT_FALSE(ReadsRightAsItStands(false, B("\xF9\xEC 1.5")));
  EXPECT_TRUE(ReadsRightAsItStands(false, B("\xF9\xEC 1 5")));
  EXPECT_TRUE(ReadsRightAsItStands(true, B("abc \xF9 12")));
  EXPECT_FALSE(ReadsRightAsItStands(true, B("abc \xF9\xEC")));
}

}  // namespace
}  // namespace nuvel::border
