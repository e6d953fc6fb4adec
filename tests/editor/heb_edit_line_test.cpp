#include "editor/heb_edit_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/conv_mode.h"
#include "core/conv_engine.h"
#include "core/shared_state.h"
#include "editor/clipboard_service.h"
#include "platform/virtual_keys.h"

namespace nuvel {
namespace {

using namespace platform;

// One input event: a key press by virtual-key code, or a typed character.
struct Step {
  bool key = false;
  uint16_t code = 0;
  bool shift = false;
};
Step Key(uint8_t vk) { return {true, vk}; }
Step ShiftKey(uint8_t vk) { return {true, vk, true}; }
Step Char(uint8_t c) { return {false, c}; }

void Play(THebEditLine& line, std::string_view typed) {
  for (char c : typed) line.KeyChar(static_cast<uint8_t>(c));
}

struct EditCase {
  const char* name;
  std::function<void(THebEditLine&)> setup;
  std::vector<Step> steps;
  std::string text;
  int32_t caret;
};

TEST(HebEditLine, TypingAndKeys) {
  auto hebrew = [](THebEditLine& l) {
    l.HebrewKeys = true;
    l.EnglishMode = false;
  };
  auto english = [](THebEditLine& l) { l.EnglishMode = true; };
  auto preset = [](THebEditLine& l) {
    l.EnglishMode = true;
    l.Text = "old";
    l.CaretCol = 1;
  };
  auto max3 = [](THebEditLine& l) {
    l.EnglishMode = true;
    l.MaxLength = 3;
  };
  auto max3over = [](THebEditLine& l) {
    l.EnglishMode = true;
    l.MaxLength = 3;
    l.InsertMode = false;
  };
  auto nikud = [](THebEditLine& l) {
    l.HebrewKeys = true;
    l.NikudKeys = true;
  };
  const EditCase cases[] = {
      {"hebrew layer", hebrew, {Char('a'), Char('b'), Char('c')}, "\xF9\xF0\xE1", 4},
      {"english keys untranslated", english, {Char('a'), Char('b')}, "ab", 3},
      {"preset replaced by the first letter", preset, {Char('x')}, "x", 2},
      {"preset kept after End", preset, {Key(VK_END), Char('x')}, "oldx", 5},
      {"preset kept after Home", preset, {Key(VK_HOME), Char('x')}, "xold", 2},
      {"preset emptied by Backspace", preset, {Char(8)}, "", 1},
      {"caret stops at MaxLength, inserting there", max3,
       {Char('a'), Char('b'), Char('c'), Char('d'), Char('e')}, "abedc", 3},
      {"caret stops at MaxLength, overwriting there", max3over,
       {Char('a'), Char('b'), Char('c'), Char('d'), Char('e')}, "abe", 3},
      {"Insert toggles overwrite", english,
       {Char('a'), Char('b'), Key(VK_HOME), Key(VK_INSERT), Char('x')}, "xb", 2},
      {"Backspace deletes before the caret", english, {Char('a'), Char('b'), Char('c'), Key(VK_LEFT), Char(8)},
       "ac", 2},
      {"Delete deletes at the caret", english, {Char('a'), Char('b'), Key(VK_HOME), Key(VK_DELETE)}, "b", 1},
      {"Ctrl+Y empties", english, {Char('a'), Char('b'), Char(25)}, "", 1},
      {"Enter and Esc change nothing", english, {Char('a'), Char(13), Char(27)}, "a", 2},
      {"Tab is stored", hebrew, {Char('a'), Char(9)}, "\xF9\x09", 3},
      {"Ctrl+N stores a line end for the search", english, {Char('a'), Char(14)}, "a\x0E", 3},
      {"control keys without a meaning store nothing", english,
       {Char('a'), Char(2), Char(4), Char(5), Char(7), Char(10), Char(11), Char(12), Char(15), Char(16), Char(17),
        Char(19), Char(20), Char(21), Char(23), Char(24), Char(26), Char(28), Char(29), Char(30), Char(31),
        Char(127)},
       "a", 2},
      {"Ctrl+A, then a letter replaces the text", preset, {Key(VK_END), Char(1), Char('x')}, "x", 2},
      {"Ctrl+A, then Delete empties", preset, {Key(VK_END), Char(1), Key(VK_DELETE)}, "", 1},
      {"Ctrl+A, then Backspace empties", preset, {Key(VK_END), Char(1), Char(8)}, "", 1},
      {"Ctrl+A on an empty field, then a letter", english, {Char(1), Char('x')}, "x", 2},
      {"Shift+End selects to the end", preset, {Key(VK_HOME), Key(VK_RIGHT), ShiftKey(VK_END), Char('x')}, "ox", 3},
      {"Shift+End, then Backspace takes only the selection", preset,
       {Key(VK_HOME), Key(VK_RIGHT), ShiftKey(VK_END), Char(8)}, "o", 2},
      {"Shift+Home after Shift+End selects from where it started", preset,
       {Key(VK_HOME), Key(VK_RIGHT), ShiftKey(VK_END), ShiftKey(VK_HOME), Key(VK_DELETE)}, "ld", 1},
      {"Home without Shift drops the selection", preset,
       {Key(VK_HOME), Key(VK_RIGHT), ShiftKey(VK_END), Key(VK_HOME), Key(VK_DELETE)}, "ld", 1},
      {"Left and Right exchanged in Hebrew", hebrew,
       {Char('a'), Char('b'), Key(VK_RIGHT), Char('c')}, "\xF9\xE1\xF0", 3},
      {"Right stops after the text", english, {Char('a'), Key(VK_HOME), Key(VK_RIGHT), Key(VK_RIGHT)}, "a", 2},
      {"nikud layer: = gives the sin dot", nikud, {Char('='), Char('1')}, "\xD2\xC1", 3},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    THebEditLine line;
    c.setup(line);
    line.RefreshText();
    for (const Step& s : c.steps) {
      if (s.key)
        line.KeyDown(s.code, s.shift);
      else
        line.KeyChar(static_cast<uint8_t>(s.code));
    }
    EXPECT_EQ(line.Text, c.text);
    EXPECT_EQ(line.CaretCol, c.caret);
  }
  DageshState = false;
}

// Left and Right move the caret one cell across what the field shows, as
// the editor's do, also through text of the other direction; what is then
// typed goes where it shows at the caret, and Backspace and Delete take the
// neighbour on screen read before and after the caret.
TEST(HebEditLine, CursorKeysMoveAcrossWhatTheFieldShows) {
  struct Case {
    const char* name;
    bool english;      // the field's direction
    std::string typed;  // bytes typed, no keyboard layers
    std::vector<Step> steps;
    std::string text;
    int caretCell;  // the caret's cell counted from the start side after the steps
  };
  const std::string olam = "\xF2\xE5\xEC\xED";  // עולם
  const std::string shalom = "\xF9\xEC\xE5\xED";  // שלום
  const Case cases[] = {
      // "wrld" reads left to right in a Hebrew field: Left goes back into it.
      {"English in a Hebrew field", false, "wrld", {Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Char('o')}, "world", 3},
      {"Backspace there", false, "wxorld", {Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Char(8)},
       "world", 4},
      {"Delete there", false, "wxorld",
       {Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_DELETE)}, "world", 4},
      {"Right back out of it", false, "wrld", {Key(VK_LEFT), Key(VK_LEFT), Key(VK_RIGHT), Char('o')}, "wrlod", 1},
      // "עום" reads right to left in an English field: Right goes back into it.
      {"Hebrew in an English field", true, "\xF2\xE5\xED", {Key(VK_RIGHT), Char('\xEC')}, olam, 1},
      {"Backspace there", true, "\xF2\xE5\xEC\xF1\xED", {Key(VK_RIGHT), Char(8)}, olam, 1},
      {"Delete there", true, "\xF2\xE5\xEC\xF1\xED", {Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_DELETE)}, olam, 1},
      // Left of "world" at the left end of a Hebrew field: English typed
      // there goes before the word, where it shows.
      {"At the far edge of a run", false, shalom + " world",
       {Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Char('x')}, shalom + " xworld", 10},
      // One direction throughout: the cells are the text's places.
      {"Hebrew in a Hebrew field", false, "\xF2\xE5\xED", {Key(VK_RIGHT), Char('\xEC')}, olam, 3},
      {"English in an English field", true, "wrld", {Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Char('o')}, "world", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THebEditLine line;
    line.EnglishMode = c.english;
    line.RefreshText();
    Play(line, c.typed);
    for (const Step& s : c.steps) {
      if (s.key)
        line.KeyDown(s.code);
      else
        line.KeyChar(static_cast<uint8_t>(s.code));
    }
    EXPECT_EQ(line.Text, c.text);
    // The caret is drawn at its cell: from the left edge in English, from
    // the right edge in Hebrew.
    const int w = 10, right = 300;
    const int x = c.english ? c.caretCell * w + 2 : right - c.caretCell * w - w / 3;
    EXPECT_EQ(line.CaretX(right, w), x);
  }
}

// A click between two runs leaves the caret in the cell clicked, and what
// is typed there goes where it shows at the caret.
TEST(HebEditLine, AClickBetweenTwoRunsTypesWhereItIsShown) {
  const int w = 10, right = 300;
  struct Case {
    char typed;
    std::string text;
  } const cases[] = {{'x', "\xF9\xEC\xE5\xED worldx"}, {'\xE0', "\xF9\xEC\xE5\xED \xE0world"}};
  for (const Case& c : cases) {
    THebEditLine line;
    line.EnglishMode = false;
    line.ClearOnType = false;
    line.Text = "\xF9\xEC\xE5\xED world";  // shown "world םולש", right-aligned
    line.RefreshText();
    line.MouseAt(240, right, w);  // between the blank and "world"
    EXPECT_EQ(line.CaretX(right, w), right - 5 * w - w / 3);
    line.KeyChar(static_cast<uint8_t>(c.typed));
    EXPECT_EQ(line.Text, c.text);
  }
}

TEST(HebEditLine, HebrewIsShownRightAlignedFirstLetterAtTheRight) {
  THebEditLine line;
  line.HebrewKeys = true;
  line.DisplayWidth = 5;
  Play(line, "abc");
  EXPECT_EQ(line.DisplayText, "  \xE1\xF0\xF9");
  EXPECT_EQ(line.DisplayLeft(200, 10), 150);
  // Longer than the width: the start of the text is shown.
  line.Text = "\xE0\xE1\xE2\xE3\xE4\xE5\xE6";
  line.RefreshText();
  EXPECT_EQ(line.DisplayText, "\xE4\xE3\xE2\xE1\xE0");
  // English in a Hebrew field reads left to right, as in the editor.
  line.Text = "\xF9 ab";
  line.RefreshText();
  EXPECT_EQ(line.DisplayText, " ab \xF9");
  line.Text = "abcdefg";
  line.EnglishMode = true;
  line.RefreshText();
  EXPECT_EQ(line.DisplayText, "abcdefg");
  EXPECT_EQ(line.DisplayLeft(200, 10), 0);
}

TEST(HebEditLine, RightStopsAtTheDisplayWidth) {
  THebEditLine line;
  line.EnglishMode = true;
  line.Text = "abcdef";
  line.DisplayWidth = 3;
  line.KeyDown(VK_HOME);
  for (int i = 0; i < 5; ++i) line.KeyDown(VK_RIGHT);
  EXPECT_EQ(line.CaretCol, 3);
  line.FocusEntered(330, 10);
  EXPECT_EQ(line.DisplayWidth, 31);
}

TEST(HebEditLine, AllSelectedIsReplacedOrDeleted) {
  THebEditLine line;
  line.EnglishMode = true;
  line.ClearOnType = false;
  line.Text = "whole";
  line.CaretCol = 3;
  line.AllSelected = true;
  line.KeyChar('x');
  EXPECT_EQ(line.Text, "x");
  EXPECT_FALSE(line.AllSelected);

  line.Text = "whole";
  line.AllSelected = true;
  line.KeyDown(VK_DELETE);
  EXPECT_EQ(line.Text, "");
  EXPECT_EQ(line.CaretCol, 1);
  EXPECT_FALSE(line.AllSelected);
}

// A mixed field cleared as a writer clears it: End, Shift+Home, Delete,
// then Backspace for good measure, leaves it empty, whichever direction.
TEST(HebEditLine, EndShiftHomeDeleteClearsAMixedField) {
  for (bool english : {false, true}) {
    THebEditLine line;
    line.EnglishMode = english;
    line.HebrewKeys = true;
    line.Text = "\xF9\xE5\xF8\xE4world\xF9\xE5\xF8\xE4";
    line.CaretCol = 1;
    line.RefreshText();
    line.KeyDown(VK_END);
    line.KeyDown(VK_HOME, true);
    EXPECT_TRUE(line.AllSelected) << english;
    line.KeyDown(VK_DELETE);
    line.KeyChar(8);
    EXPECT_EQ(line.Text, "") << english;
    EXPECT_EQ(line.CaretCol, 1) << english;
    // What is typed next is all the field holds.
    line.KeyChar('a');
    EXPECT_EQ(line.Text, "\xF9") << english;
  }
}

// The cells of a selection as the field shows them: in a Hebrew field the
// text is reversed and padded in front.
TEST(HebEditLine, SelectedCellsAsShown) {
  THebEditLine english;
  english.EnglishMode = true;
  english.Text = "abcd";
  english.ClearOnType = false;
  english.RefreshText();
  english.KeyDown(VK_HOME);
  english.KeyDown(VK_RIGHT);
  english.KeyDown(VK_END, true);
  const bool englishCells[] = {false, true, true, true, false};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(english.DisplayCellSelected(i), englishCells[i]) << i;

  THebEditLine hebrew;
  hebrew.Text = "\xE0\xE1\xE2";
  hebrew.DisplayWidth = 5;
  hebrew.ClearOnType = false;
  hebrew.RefreshText();
  ASSERT_EQ(hebrew.DisplayText, "  \xE2\xE1\xE0");
  hebrew.KeyDown(VK_HOME);
  hebrew.KeyDown(VK_LEFT);  // one letter on, to the left
  hebrew.KeyDown(VK_END, true);
  const bool hebrewCells[] = {false, false, true, true, false};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(hebrew.DisplayCellSelected(i), hebrewCells[i]) << i;
}

TEST(HebEditLine, HistoryAndFindKeysReachTheDialog) {
  THebEditLine line;
  int history = 0, find = 0;
  line.OnHistoryKey = [&] { ++history; };
  line.OnFindKey = [&] { ++find; };
  line.KeyChar(18);
  line.KeyChar(6);
  line.KeyChar(6);
  EXPECT_EQ(history, 1);
  EXPECT_EQ(find, 2);
  EXPECT_EQ(line.Text, "");
  // Unassigned, the keys do nothing.
  THebEditLine plain;
  plain.KeyChar(18);
  plain.KeyChar(6);
  EXPECT_EQ(plain.Text, "");
}

TEST(HebEditLine, CaretPositionAndMouseColumn) {
  const int w = 10, right = 200;
  THebEditLine line;
  struct Caret {
    const char* text;
    bool english;
    int32_t col;
    int x;
  };
  // English typed into a Hebrew field shows left to right: its caret moves
  // right from where the word began.
  for (const Caret& c : {Caret{"abc", true, 1, 2}, Caret{"abc", true, 3, 22}, Caret{"\xE0\xE1\xE2", false, 1, 197},
                         Caret{"\xE0\xE1\xE2", false, 3, 177}, Caret{"abc", false, 1, 167},
                         Caret{"abc", false, 4, 197}, Caret{"abc", false, 3, 187}}) {
    line.Text = c.text;
    line.EnglishMode = c.english;
    line.CaretCol = c.col;
    EXPECT_EQ(line.CaretX(right, w), c.x) << c.text << " " << c.english << " " << c.col;
  }
  line.Text = "abc";
  struct Click {
    bool english;
    int x;
    int32_t col;
  };
  for (const Click& c : {Click{true, 0, 1}, Click{true, 14, 2}, Click{true, 1000, 4}, Click{false, 199, 1},
                         Click{false, 185, 2}, Click{false, 0, 4}}) {
    line.EnglishMode = c.english;
    line.Text = c.english ? "abc" : "\xE0\xE1\xE2";
    EXPECT_EQ(line.ColumnAt(c.x, right, w), c.col) << c.english << " " << c.x;
  }
  line.EnglishMode = true;
  line.MaxLength = 2;
  EXPECT_EQ(line.ColumnAt(1000, right, w), 2);

  // Points that take no cell are not counted.
  const bool saved = NikudOverstrike;
  NikudOverstrike = true;
  line.MaxLength = 30;
  line.Text = "a\xC0" "b";
  line.CaretCol = 3;
  EXPECT_EQ(line.CaretX(right, w), 12);
  EXPECT_EQ(line.ColumnAt(1000, right, w), 3);
  NikudOverstrike = saved;

  line.MouseDoubleClick(0, right, w);
  EXPECT_TRUE(line.AllSelected);
  EXPECT_EQ(line.CaretCol, 1);
  line.MouseDoubleClick(0, right, w);
  EXPECT_FALSE(line.AllSelected);
}

class RecordingClipboard : public TClipboardService {
 public:
  void Put(const TClipboardCopy& c) override {
    copy = c;
    ++puts;
  }
  TClipboardPaste Read() override { return paste; }
  TClipboardCopy copy;
  TClipboardPaste paste;
  int puts = 0;
};

class HebEditLineClipboard : public testing::Test {
 protected:
  void SetUp() override {
    before_ = SetClipboardService(&clipboard);
    mode_ = GetConvMode();
    SetConvMode(kConvNone);
  }
  void TearDown() override {
    SetConvMode(mode_);
    SetClipboardService(before_);
  }
  RecordingClipboard clipboard;

 private:
  TClipboardService* before_ = nullptr;
  int mode_ = 0;
};

TEST_F(HebEditLineClipboard, CopyOnlyWithTheWholeTextSelected) {
  THebEditLine line;
  line.Text = "file.txt";
  line.KeyChar(3);
  EXPECT_EQ(clipboard.puts, 0);
  EXPECT_EQ(line.Text, "file.txt");
  line.MouseDoubleClick(0, 200, 10);
  line.KeyChar(3);
  ASSERT_EQ(clipboard.puts, 1);
  EXPECT_EQ(std::string(clipboard.copy.bytes.begin(), clipboard.copy.bytes.end()), "file.txt");
  EXPECT_EQ(line.Text, "file.txt");
  EXPECT_TRUE(line.AllSelected);

  // Ctrl+A selects the whole text as the double-click does; a part
  // selected with Shift+End is copied alone.
  line.AllSelected = false;
  line.KeyChar(1);
  EXPECT_TRUE(line.AllSelected);
  line.AllSelected = false;
  line.EnglishMode = true;
  line.KeyDown(VK_HOME);
  for (int i = 0; i < 4; ++i) line.KeyDown(VK_RIGHT);
  line.KeyDown(VK_END, true);
  line.KeyChar(3);
  ASSERT_EQ(clipboard.puts, 2);
  EXPECT_EQ(std::string(clipboard.copy.bytes.begin(), clipboard.copy.bytes.end()), ".txt");

  // The Unicode mode puts the text as Unicode only.
  line.KeyChar(1);
  line.Conversion = ConvContext{kConvUnicode};
  line.Text = "\xF9";
  line.KeyChar(3);
  EXPECT_TRUE(clipboard.copy.unicodeOnly);
  EXPECT_EQ(clipboard.copy.unicodeText, u"\u05E9");
}

TEST_F(HebEditLineClipboard, PasteReplacesTheWholeTextBeyondMaxLength) {
  THebEditLine line;
  line.EnglishMode = true;
  line.Text = "keep";
  line.ClearOnType = false;
  line.KeyDown(VK_END);
  const std::string long40(40, 'x');
  clipboard.paste.bytes = std::vector<uint8_t>(long40.begin(), long40.end());
  line.KeyChar(22);
  EXPECT_EQ(line.Text, long40);
  EXPECT_EQ(line.DisplayText, long40);
  // An empty clipboard leaves the text.
  clipboard.paste = {};
  line.KeyChar(22);
  EXPECT_EQ(line.Text, long40);
}

}  // namespace
}  // namespace nuvel
