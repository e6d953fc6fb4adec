#include "editor/reading_column.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/go_to_character.h"
#include "editor/heb_text_editor.h"
#include "tests/support/reading_order.h"
#include "tests/support/temp_program_folder.h"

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

// Go to Character puts the caret on the character it finds; the status
// column and File Info's character place then count it where the line
// reads it, whichever direction its run takes in the stored cells; in a
// visual form they count the stored cells.
TEST(ReadingColumn, GoToCharacterAndFileInfoCountTheLineAsItReadsOrByCell) {
  test::TempProgramFolder folder;
  struct Case {
    const char* what;
    bool english;
    std::string line;  // reading order, UTF-8
    const char* ch;    // UTF-8
    std::vector<int32_t> cols;
  } cases[] = {
      // ש ל ו ם, blank, H e l l o, blank, w o r l d.
      {"an English phrase in a Hebrew document", false, "שלום Hello world", "w", {12}},
      {"its first letter", false, "שלום Hello world", "H", {6}},
      {"both o's", false, "שלום Hello world", "o", {10, 13}},
      {"a Hebrew letter of the Hebrew document", false, "שלום Hello world", "ם", {4}},
      {"English alone in a Hebrew document", false, "Hello world", "w", {7}},
      // H e l l o, blank, ש ל ו ם, blank, w o r l d.
      {"a Hebrew word in an English document", true, "Hello שלום world", "ל", {8}},
      {"its last letter", true, "Hello שלום world", "ם", {10}},
      {"the English after it", true, "Hello שלום world", "w", {12}},
      // a b c, blank, א ב ג, blank, 1 2, blank, ד: the number reads left to
      // right inside the Hebrew run.
      {"a number in a Hebrew phrase of an English document", true, "abc אבג 12 ד", "2", {10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    THebTextEditor e;
    test::LoadLogical(e, c.english, {"abc", test::Own(c.line)});
    ASSERT_TRUE(e.LogicalOrder());
    const uint8_t ch = static_cast<uint8_t>(test::Own(c.ch)[0]);
    e.MoveCaretToPara(1, 1, false);
    std::vector<int32_t> cols;
    while (GoToCharacter(e, ch) && cols.size() < 5) {
      ASSERT_EQ(e.CaretPara(), 2);
      cols.push_back(ReadingColumn(e));
      int64_t words = 0, charPos = 0;
      e.GetFileStats(words, charPos);
      EXPECT_EQ(charPos, 3 + cols.back()) << "File Info after the first line's 3 characters";
    }
    EXPECT_EQ(cols, c.cols);
  }
  // A visual form keeps its stored cells: "Hello world" stored reversed in
  // a Hebrew document has its w in the 5th cell.
  THebTextEditor visual;
  test::LoadLogical(visual, false, {"abc", "Hello world"});
  visual.SetLogicalOrder(false);
  visual.MoveCaretToPara(1, 1, false);
  ASSERT_TRUE(GoToCharacter(visual, 'w'));
  EXPECT_EQ(ReadingColumn(visual), 5);
  int64_t words = 0, charPos = 0;
  visual.GetFileStats(words, charPos);
  EXPECT_EQ(charPos, 8);
}

}  // namespace
}  // namespace nuvel
