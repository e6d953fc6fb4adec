#include "app/text_search_seed.h"

#include <gtest/gtest.h>

#include <string>

namespace nuvel {
namespace {

// Hebrew letters of the system's set: alef 0xE0, bet 0xE1, gimel 0xE2.
const std::string kAlefBetGimel = "\xE0\xE1\xE2";

TEST(TextSearchSeed, AnEnglishDocumentGivesTheHebrewOfAMixedWordInReadingOrder) {
  const struct {
    std::string text;
    bool english;
    std::string seed;
  } rows[] = {
      {"abc" + kAlefBetGimel, true, kAlefBetGimel},     // Latin, then Hebrew: the Hebrew as it reads
      {"shalom", true, ""},                             // a Latin word: nothing
      {"a1!~\x7F" + kAlefBetGimel, true, kAlefBetGimel}, // 33 to 127 are all dropped
      {"ab " + kAlefBetGimel, true, " " + kAlefBetGimel}, // a blank (32) ends the dropping
      {kAlefBetGimel + "abc", true, kAlefBetGimel + "abc"},  // only the start is looked at
      {"abc" + kAlefBetGimel, false, "abc" + kAlefBetGimel},  // a Hebrew document keeps it whole
      {"shalom", false, "shalom"},
      {"", true, ""},
  };
  for (const auto& r : rows) EXPECT_EQ(TextSearchSeed(r.text, r.english), r.seed) << r.text;
}

TEST(TextSearchSeed, KeepsAtMost255Bytes) {
  const std::string hebrew(300, '\xE0');
  EXPECT_EQ(TextSearchSeed(hebrew, false), std::string(255, '\xE0'));
  EXPECT_EQ(TextSearchSeed(hebrew, true), std::string(255, '\xE0'));
  EXPECT_EQ(TextSearchSeed(std::string(254, '\xE0'), true).size(), 254u);
  // The cut comes first: Latin letters filling the 255 leave nothing.
  EXPECT_EQ(TextSearchSeed(std::string(255, 'a') + kAlefBetGimel, true), "");
}

}  // namespace
}  // namespace nuvel
