#include "editor/reading_column.h"

#include <gtest/gtest.h>

#include <string>

namespace nuvel {
namespace {

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(ReadingColumn, CountsCharactersFromTheLinesLogicalStart) {
  struct Case {
    const char* what;
    bool english;
    std::string stored;
    int32_t offset, length;
    std::size_t caret;
    int32_t col;
  } cases[] = {
      // "Hello world" in a Hebrew document is stored reversed; the caret
      // before its w is after six characters read.
      {"an English line in a Hebrew document", false, "dlrow olleH", 0, 11, 6, 7},
      {"its start", false, "dlrow olleH", 0, 11, 0, 1},
      {"its end", false, "dlrow olleH", 0, 11, 11, 12},
      // shin lamed, blank, "world" (stored reversed): w is the 4th read.
      {"a Hebrew line with an English word", false, "\xF9\xEC dlrow", 0, 8, 3, 4},
      {"an English document", true, "abc def", 0, 7, 4, 5},
      // The second wrapped line of "abc def ghi" holds "def ".
      {"a wrapped line", true, "abc def ghi", 4, 4, 5, 2},
      {"the first character of a wrapped line", true, "abc def ghi", 4, 4, 4, 1},
      {"an empty line", true, "", 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadingColumnOf(c.english, Bytes(c.stored), c.offset, c.length, c.caret), c.col) << c.what;
  }
}

}  // namespace
}  // namespace nuvel
