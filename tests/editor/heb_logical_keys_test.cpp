// The keys that change text act on the paragraph in reading order: a mixed
// line typed as a writer types it (switching the keyboard between words,
// numbers with the Hebrew layer, Backspace and Delete, Enter) reads back as
// typed in both document directions, and the caret is shown where the next
// character goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/command_numbers.h"
#include "core/shared_state.h"
#include "tests/editor/heb_editor_test_support.h"
#include "tests/support/reading_order.h"

namespace nuvel {
namespace {

using test::Own;

// One step: "E <keys>", "H <keys>", "N <keys>" type through that keyboard
// (the desktop's own layout being US); "T <text>" types the text as the
// desktop's Hebrew layout gives it, whatever the program's keyboard; "BS",
// "DEL", "RET", "HOME" (start of the text, Ctrl+Home), "LINEHOME"
// (Home), "END" (end of the line), "LAST" (end of the text, Ctrl+End),
// "DOWN", "UP", "PGUP", "PGDN", "LEFT" and "RIGHT" press that key;
// "CLICKEND" and "CLICKSTART" click past the end or the start of the
// caret's line as the screen shows it.
struct Row {
  const char* name;
  bool english;
  std::vector<std::string> lines;  // the document, in reading order
  std::vector<std::string> steps;
  std::vector<std::string> after;  // in reading order
  bool lastLineEnded = true;       // the document's last line ends with a line end
};

class HebLogicalKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DageshState = false;
    VowelSkip = false;
  }

  void Play(const Row& row) {
    if (row.lastLineEnded) {
      test::LoadLogical(f.editor, row.english, row.lines);
    } else {
      f.editor.SetEngm(row.english);
      std::string text;
      for (const std::string& line : row.lines) text += (text.empty() ? "" : "\r\n") + test::Turned(row.english, line);
      f.editor.LoadString(text);
    }
    f.editor.SetCaretPosition(1, 1);
    for (const std::string& step : row.steps) {
      const std::string verb = step.substr(0, step.find(' '));
      const std::string text = step.size() > verb.size() ? step.substr(verb.size() + 1) : std::string();
      if (verb == "E" || verb == "H" || verb == "N") {
        const TKeytype type = verb == "E" ? TKeytype::English : verb == "H" ? TKeytype::Hebrew : TKeytype::Nikud;
        f.editor.SetKeyType(type);
        f.editor.SetOV(type == TKeytype::Nikud);
        // The main window sets the second-language flag as the menu shows it.
        f.editor.SetSEng((type == TKeytype::English) != row.english);
        f.Type(text);
      } else if (verb == "T") {
        f.Type(Own(text));
      } else if (verb == "CLICKEND" || verb == "CLICKSTART") {
        // The fixture's window: a left margin of 15 pixels, cells 10 wide
        // and 20 high, a right margin of 5 at the client's right edge.
        const int32_t y = (f.editor.CaretLine() - f.editor.TopLine()) * 20 + 5;
        const bool right = (verb == "CLICKEND") == row.english;
        const int32_t x = right ? f.host.ClientWidth() - 2 : 30;
        f.editor.MouseDown(x, y, false);
        f.editor.MouseUp();
      } else {
        f.editor.DoCommand(test::StepCommand(verb), 0);
      }
    }
  }

  test::THebEditorFixture f{40, 5};
};

TEST_F(HebLogicalKeysTest, MixedLinesReadBackAsTyped) {
  const Row rows[] = {
      {"Delete at the start", true, {"abc"}, {"HOME", "DEL"}, {"bc"}},
      {"English words and Enter in a Hebrew document", false, {}, {"E Hello", "RET", "E World"}, {"Hello", "World"}},
      {"Backspace at the end of an English word in Hebrew",
       false,
       {},
       {"H akuo ", "E Hellp", "BS", "E o"},
       {Own("שלום Hello")}},
      {"Enter after Hebrew in an English document",
       true,
       {},
       {"E Hello", "H akuo", "RET", "E World"},
       {Own("Helloשלום"), "World"}},
      {"three words, two keyboards, Hebrew document",
       false,
       {},
       {"H akuo", "E  Hello", "H  guko"},
       {Own("שלום Hello עולם")}},
      {"three words, two keyboards, English document",
       true,
       {},
       {"E Hi", "H  akuo", "E  there"},
       {Own("Hi שלום there")}},
      {"the desktop's Hebrew layout with the English keyboard",
       true,
       {},
       {"E Hi ", "T שלום עולם"},
       {Own("Hi שלום עולם")}},
      {"the desktop's Hebrew layout in a Hebrew document", false, {}, {"E ", "T שלום עולם"}, {Own("שלום עולם")}},
      {"a number with the Hebrew layer", false, {}, {"H akuo 2024"}, {Own("שלום 2024")}},
      {"a price with the Hebrew layer's point", false, {}, {"H njhr 3/50"}, {Own("מחיר 3.50")}},
      {"a date with the Hebrew layer's slash", false, {}, {"H 12q05q2024"}, {"12/05/2024"}},
      {"a number in an English document's Hebrew", true, {}, {"H akuo 2024 guko"}, {Own("שלום 2024 עולם")}},
      {"a pointed word, Hebrew document", false, {}, {"N t8c7"}, {Own("אָבְ")}},
      {"a pointed word, English document", true, {}, {"N t8c7"}, {Own("אָבְ")}},
      {"Backspace through a number", false, {}, {"H akuo 2024", "BS", "BS"}, {Own("שלום 20")}},
      {"Backspace through Hebrew in English", true, {}, {"E ab ", "H akuo", "BS", "BS"}, {Own("ab של")}},
      {"Backspace joins a line, in reading order", true, {"ab", Own("גד")}, {"HOME", "DOWN", "BS"}, {Own("abגד")}},
      {"Delete at a line's end joins, in reading order",
       false,
       {Own("אב"), "cd"},
       {"HOME", "END", "DEL"},
       {Own("אבcd")}},
      {"Enter in the middle of a Hebrew line", false, {Own("אבגד")}, {"HOME", "LEFT", "LEFT", "RET"}, {Own("אב"), Own("גד")}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Play(row);
    EXPECT_EQ(test::LogicalParas(f.editor), row.after);
  }
}

// The cursor keys move the caret as the screen shows the line; Enter,
// Backspace and Delete then act on the text as it reads. Between two runs,
// Backspace and Delete take the neighbour on screen that the text puts
// before or after the caret, and Enter breaks the line between the two.
TEST_F(HebLogicalKeysTest, EditingKeysAfterCursorKeysActWhereTheCaretIsShown) {
  const std::vector<std::string> hebrewWords = {"H akuo guko"};  // שלום עולם
  const std::vector<std::string> englishInHebrew = {"H akuo ", "E World"};
  const std::vector<std::string> threeRunsHebrew = {"H akuo ", "E World", "H  guko"};
  const std::vector<std::string> hebrewInEnglish = {"E ab ", "H akuo"};
  const std::vector<std::string> threeRunsEnglish = {"E Hi", "H  akuo", "E  there"};
  const auto with = [](std::vector<std::string> steps, std::initializer_list<const char*> more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
  };
  const Row rows[] = {
      // Hebrew document.
      {"Left at the left end moves nothing", false, {}, with(hebrewWords, {"LEFT", "LEFT", "RET", "H t"}),
       {Own("שלום עולם"), Own("א")}},
      {"Enter between Hebrew words", false, {}, with(hebrewWords, {"RIGHT", "RIGHT", "RIGHT", "RIGHT", "RET"}),
       {Own("שלום"), Own("עולם")}},
      {"Enter inside Hebrew", false, {}, with(hebrewWords, {"RIGHT", "RIGHT", "RET"}),
       {Own("שלום עו"), Own("לם")}},
      {"Backspace inside Hebrew", false, {}, with(hebrewWords, {"RIGHT", "RIGHT", "BS"}), {Own("שלום עלם")}},
      {"Delete inside Hebrew", false, {}, with(hebrewWords, {"RIGHT", "RIGHT", "DEL"}), {Own("שלום עום")}},
      {"Enter inside English in Hebrew", false, {}, with(englishInHebrew, {"LEFT", "LEFT", "RET"}),
       {Own("שלום Wor"), "ld"}},
      {"Backspace inside English in Hebrew", false, {}, with(englishInHebrew, {"LEFT", "LEFT", "BS"}),
       {Own("שלום Wold")}},
      {"Delete inside English in Hebrew", false, {}, with(englishInHebrew, {"LEFT", "LEFT", "DEL"}),
       {Own("שלום Word")}},
      {"Enter left of an English run", false, {},
       with(threeRunsHebrew, {"RIGHT", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "RET"}), {Own("שלום World"), Own(" עולם")}},
      {"Backspace left of an English run", false, {},
       with(threeRunsHebrew, {"RIGHT", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "BS"}), {Own("שלום orld עולם")}},
      {"Delete left of an English run", false, {},
       with(threeRunsHebrew, {"RIGHT", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "DEL"}), {Own("שלום Worldעולם")}},
      // Right of "World" as shown: between the blank after שלום and "World".
      {"Enter right of an English run", false, {},
       with(threeRunsHebrew, {"HOME", "LEFT", "LEFT", "LEFT", "LEFT", "LEFT", "RET"}), {Own("שלום"), Own("World עולם")}},
      {"Backspace right of an English run", false, {},
       with(threeRunsHebrew, {"HOME", "LEFT", "LEFT", "LEFT", "LEFT", "LEFT", "BS"}), {Own("שלוםWorld עולם")}},
      // English document.
      {"Enter inside English", true, {"abcWorld"}, {"END", "LEFT", "LEFT", "RET"}, {"abcWor", "ld"}},
      {"Backspace inside English", true, {"World"}, {"END", "LEFT", "LEFT", "BS"}, {"Wold"}},
      {"Delete inside English", true, {"World"}, {"END", "LEFT", "LEFT", "DEL"}, {"Word"}},
      {"Enter inside Hebrew in English", true, {}, with(hebrewInEnglish, {"RIGHT", "RIGHT", "RET"}),
       {Own("ab של"), Own("ום")}},
      {"Backspace inside Hebrew in English", true, {}, with(hebrewInEnglish, {"RIGHT", "RIGHT", "BS"}),
       {Own("ab שום")}},
      {"Delete inside Hebrew in English", true, {}, with(hebrewInEnglish, {"RIGHT", "RIGHT", "DEL"}),
       {Own("ab שלם")}},
      {"Enter right of a Hebrew run", true, {},
       with(threeRunsEnglish, {"LEFT", "LEFT", "LEFT", "LEFT", "LEFT", "LEFT", "RET"}), {Own("Hi שלום"), " there"}},
      {"Backspace right of a Hebrew run", true, {},
       with(threeRunsEnglish, {"LEFT", "LEFT", "LEFT", "LEFT", "LEFT", "LEFT", "BS"}), {Own("Hi לום there")}},
      {"Delete right of a Hebrew run", true, {},
       with(threeRunsEnglish, {"LEFT", "LEFT", "LEFT", "LEFT", "LEFT", "LEFT", "DEL"}), {Own("Hi שלוםthere")}},
      // Left of שלום as shown: between "Hi " and the word.
      {"Enter left of a Hebrew run", true, {}, with(threeRunsEnglish, {"HOME", "RIGHT", "RIGHT", "RIGHT", "RET"}),
       {"Hi", Own("שלום there")}},
      {"Delete left of a Hebrew run", true, {}, with(threeRunsEnglish, {"HOME", "RIGHT", "RIGHT", "RIGHT", "DEL"}),
       {Own("Hi שלו there")}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Play(row);
    EXPECT_EQ(test::LogicalParas(f.editor), row.after);
  }
}

// Home and End go to the logical start and end of the line; a click past
// either end, Ctrl+Home, Ctrl+End and the line and page moves onto a line's
// first or last column land there too. The next key edits beside that
// place, also where the line starts or ends with a run of the other
// direction, a number or a bracket.
TEST_F(HebLogicalKeysTest, LineEndsAreLogicalPlaces) {
  const std::string first = Own("שורה ראשונה וארוכה מאוד");  // longer than the lines below it
  const Row rows[] = {
      // Hebrew document.
      {"price, End, Backspace", false, {Own("מחיר 12.5")}, {"END", "BS"}, {Own("מחיר 12.")}},
      {"date, End, Backspace", false, {Own("תאריך 2024/05/12")}, {"END", "BS"}, {Own("תאריך 2024/05/1")}},
      {"price, End, a digit", false, {Own("מחיר 12.5")}, {"END", "E 0"}, {Own("מחיר 12.50")}},
      {"price, End, Delete", false, {Own("מחיר 12.5")}, {"END", "DEL"}, {Own("מחיר 12.5")}},
      {"English at the end, End, a letter", false, {Own("שלום Hello")}, {"END", "E z"}, {Own("שלום Helloz")}},
      {"English at the end, End, a Hebrew letter", false, {Own("שלום Hello")}, {"END", "H t"},
       {Own("שלום Helloא")}},
      {"a click past the end, a letter", false, {Own("שלום Hello")}, {"CLICKEND", "E z"}, {Own("שלום Helloz")}},
      {"a click past the end, Backspace", false, {Own("שלום Hello")}, {"CLICKEND", "BS"}, {Own("שלום Hell")}},
      {"Down, Home, Delete", false, {first, Own("Hello world בתוך שורה")}, {"DOWN", "LINEHOME", "DEL"},
       {first, Own("ello world בתוך שורה")}},
      {"English at the start, Home, a Hebrew letter", false, {Own("Hello world בתוך שורה")}, {"LINEHOME", "H t"},
       {Own("אHello world בתוך שורה")}},
      {"English at the start, Home, a digit", false, {Own("Hello בתוך")}, {"LINEHOME", "E 7"},
       {Own("7Hello בתוך")}},
      {"English at the start, a click past the start, Delete", false, {Own("Hello בתוך")}, {"CLICKSTART", "DEL"},
       {Own("ello בתוך")}},
      {"Ctrl+Home onto English, Backspace joins nothing", false, {Own("Hello בתוך")}, {"HOME", "BS"},
       {Own("Hello בתוך")}},
      {"percent at the start, Home, Delete", false, {Own("50% הנחה")}, {"LINEHOME", "DEL"}, {Own("0% הנחה")}},
      {"percent at the start, End, Backspace", false, {Own("הנחה 50%")}, {"END", "BS"}, {Own("הנחה 50")}},
      {"Ctrl+End onto a number", false, {first, Own("מחיר 12.5")}, {"LAST", "E 9"}, {first, Own("מחיר 12.59")}, false},
      {"Down onto a line's end", false, {first, Own("שלום Hello")}, {"END", "DOWN", "BS"}, {first, Own("שלום Hell")}},
      {"Up onto a line's start", false, {Own("Hello בתוך"), first}, {"DOWN", "UP", "H t"},
       {Own("אHello בתוך"), first}},
      {"Page Down onto a line's end", false, {first, Own("שלום Hello")}, {"END", "PGDN", "E z"},
       {first, Own("שלום Helloz")}, false},
      {"Down on the last line keeps the place", false, {Own("מחיר 12.5")}, {"END", "DOWN", "BS"}, {Own("מחיר 12.")},
       false},
      {"brackets at the end, End, Backspace", false, {Own("שלום (Hello)")}, {"END", "BS"}, {Own("שלום (Hello")}},
      {"brackets at the end, End, a letter", false, {Own("Hello (שלום)")}, {"END", "H t"}, {Own("Hello (שלום)א")}},
      // English document.
      {"Hebrew at the end, End, Backspace", true, {Own("Hello שלום")}, {"END", "BS"}, {Own("Hello שלו")}},
      {"Hebrew at the end, End, a letter", true, {Own("Hello שלום")}, {"END", "E z"}, {Own("Hello שלוםz")}},
      {"Hebrew at the end, End, a digit", true, {Own("Hello שלום")}, {"END", "E 5"}, {Own("Hello שלום5")}},
      {"a click past the end, a Hebrew letter", true, {Own("Hello שלום")}, {"CLICKEND", "H t"},
       {Own("Hello שלוםא")}},
      {"line 2 starts with Hebrew, Home, a Hebrew letter", true, {"abc", Own("שלום Hello")}, {"DOWN", "LINEHOME", "H t"},
       {"abc", Own("אשלום Hello")}},
      {"Hebrew at the start, Home, Delete", true, {Own("שלום Hello")}, {"LINEHOME", "DEL"}, {Own("לום Hello")}},
      {"Hebrew at the start, Home, a letter", true, {Own("שלום Hello")}, {"LINEHOME", "E z"}, {Own("zשלום Hello")}},
      {"Ctrl+Home, a word", true, {"line one"}, {"HOME", "E Hello"}, {"Helloline one"}},
      {"Ctrl+Home onto Hebrew, Delete", true, {Own("שלום Hello")}, {"LAST", "HOME", "DEL"}, {Own("לום Hello")}},
      {"Ctrl+End onto Hebrew, Backspace", true, {"abc", Own("Hello שלום")}, {"LAST", "BS"}, {"abc", Own("Hello שלו")}, false},
      {"Up onto a line's end", true, {Own("Hello שלום"), "abcdefghijklmnop"}, {"DOWN", "END", "UP", "BS"},
       {Own("Hello שלו"), "abcdefghijklmnop"}},
      {"Page Up onto a line's start", true, {Own("שלום Hello"), "abc"}, {"DOWN", "PGUP", "H t"},
       {Own("אשלום Hello"), "abc"}},
      {"numbers in Hebrew at the end, End, Backspace", true, {Own("Sum שקל 12.5")}, {"END", "BS"},
       {Own("Sum שקל 12.")}},
      {"brackets at the end, End, Backspace", true, {Own("Hello (שלום)")}, {"END", "BS"}, {Own("Hello (שלום")}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Play(row);
    EXPECT_EQ(test::LogicalParas(f.editor), row.after);
  }
}

// Backspace and Delete take a letter with its points (dagesh, shin and sin
// dot, vowels, meteg) and never leave a point without its letter; Left and
// Right still stop on a point, and at a point the keys take that point
// alone, so that one vowel can be put right.
TEST_F(HebLogicalKeysTest, PointsGoWithTheirLetter) {
  const std::string shalom = Own("שָׁלוֹם");
  // בָּרָא with its points in this order: bet, dagesh, qamats, resh, qamats, alef.
  const std::string bet = "\xD7\x91", dagesh = "\xD6\xBC", qamats = "\xD6\xB8", resh = "\xD7\xA8", alef = "\xD7\x90";
  const std::string bara = Own(bet + dagesh + qamats + resh + qamats + alef);
  const std::string haadam = Own("הָֽאָדָם");  // a meteg after the qamats
  const Row rows[] = {
      // Hebrew document, stored as it reads.
      {"Delete at a shin with its dot and vowel", false, {shalom}, {"HOME", "DEL"}, {Own("לוֹם")}},
      {"Delete at a bet with dagesh and vowel", false, {bara}, {"HOME", "DEL"}, {Own(resh + qamats + alef)}},
      {"Delete at a letter with a meteg", false, {haadam}, {"HOME", "DEL"}, {Own("אָדָם")}},
      {"Backspace after a pointed letter", false, {bara}, {"HOME", "LEFT", "LEFT", "LEFT", "LEFT", "BS"},
       {Own(bet + dagesh + qamats + alef)}},
      {"Backspace at a letter's points", false, {bara}, {"HOME", "LEFT", "BS"}, {Own(resh + qamats + alef)}},
      {"Delete at a point takes the point", false, {bara}, {"HOME", "LEFT", "DEL"},
       {Own(bet + qamats + resh + qamats + alef)}},
      {"Backspace after a point takes the point", false, {bara}, {"HOME", "LEFT", "LEFT", "LEFT", "BS"},
       {Own(bet + dagesh + resh + qamats + alef)}},
      {"Backspace at the end", false, {shalom}, {"END", "BS", "BS"}, {Own("שָׁלו")}},
      // English document, a Hebrew word stored reversed with its points before its letters.
      {"Delete at a shin, English document", true, {shalom}, {"HOME", "DEL"}, {Own("לוֹם")}},
      {"Delete at a bet, English document", true, {bara}, {"HOME", "DEL"}, {Own(resh + qamats + alef)}},
      {"Home in a line that starts with a pointed word, Delete", true, {shalom + " Hi"}, {"LINEHOME", "DEL"},
       {Own("לוֹם Hi")}},
      {"Delete at a letter with a meteg, English document", true, {haadam + " Hi"}, {"LINEHOME", "DEL"},
       {Own("אָדָם Hi")}},
      {"Backspace at the end, English document", true, {"Hi " + bara}, {"END", "BS"},
       {Own("Hi " + bet + dagesh + qamats + resh + qamats)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Play(row);
    EXPECT_EQ(test::LogicalParas(f.editor), row.after);
  }
  // Left stops on each point: one byte a step.
  Play({"", false, {bara}, {"HOME", "LEFT"}, {}});
  EXPECT_EQ(f.editor.CaretPos(), 2);
}

// Left and Right stop on each point, so the caret can stand between a
// letter and its points: a letter, a digit or a blank typed there goes
// after the points, which stay with their letter; a point typed there goes
// where the caret is.
TEST_F(HebLogicalKeysTest, ACharacterTypedAmongPointsGoesAfterThem) {
  const std::string bet = "\xD7\x91", dagesh = "\xD6\xBC", qamats = "\xD6\xB8", resh = "\xD7\xA8", alef = "\xD7\x90";
  const std::string hiriq = "\xD6\xB4";
  const std::string bara = Own(bet + dagesh + qamats + resh + qamats + alef);
  const std::string betWithPoints = bet + dagesh + qamats;
  const std::string rest = resh + qamats + alef;
  const Row rows[] = {
      // Hebrew document: one Left from the start stands between bet and its dagesh.
      {"a letter after the letter, before its points", false, {bara}, {"HOME", "LEFT", "H t"},
       {Own(betWithPoints + alef + rest)}},
      {"a letter between the two points", false, {bara}, {"HOME", "LEFT", "LEFT", "H t"},
       {Own(betWithPoints + alef + rest)}},
      {"a letter after the points, where it goes anyway", false, {bara}, {"HOME", "LEFT", "LEFT", "LEFT", "H t"},
       {Own(betWithPoints + alef + rest)}},
      {"a blank among the points", false, {bara}, {"HOME", "LEFT", "E  "}, {Own(betWithPoints + " " + rest)}},
      {"a digit among the points", false, {bara}, {"HOME", "LEFT", "E 5"}, {Own(betWithPoints + "5" + rest)}},
      {"two letters among the points", false, {bara}, {"HOME", "LEFT", "H tc"},
       {Own(betWithPoints + alef + bet + rest)}},
      {"a point among the points stays at the caret", false, {bara}, {"HOME", "LEFT", "T " + hiriq},
       {Own(bet + hiriq + dagesh + qamats + rest)}},
      {"a letter among the points of the last letter", false, {Own("אב" + resh + qamats)}, {"END", "RIGHT", "H t"},
       {Own("אב" + resh + qamats + alef)}},
      // English document: the word is stored reversed, its points before their letters.
      {"a letter among the points, English document", true, {bara}, {"HOME", "LEFT", "H t"},
       {Own(betWithPoints + alef + rest)}},
      {"an English letter among the points, English document", true, {bara + " Hi"}, {"LINEHOME", "LEFT", "E z"},
       {Own(betWithPoints + "z" + rest + " Hi")}},
      {"a point among the points, English document", true, {bara}, {"HOME", "LEFT", "T " + hiriq},
       {Own(bet + hiriq + dagesh + qamats + rest)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Play(row);
    EXPECT_EQ(test::LogicalParas(f.editor), row.after);
  }
}

// In a paragraph wrapped over several screen lines, Home and End go to the
// logical start and end of the caret's screen line, and the caret stays on
// that line: the end of one line and the start of the next are one place.
TEST_F(HebLogicalKeysTest, HomeAndEndKeepToTheScreenLine) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    std::string after;
    int32_t line;  // the caret's screen line after the steps
  } const cases[] = {
      {"End on the first line", {"END"}, "", 1},
      {"End on the first line, a letter", {"END", "E X"}, "aaaa bbbb Xcccc dddd", 2},
      {"Home on the second line, Delete", {"DOWN", "LINEHOME", "DEL"}, "aaaa bbbb ccc dddd", 2},
      {"Home on the second line", {"DOWN", "END", "LINEHOME"}, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.editor.SetWordWrap(true);
    f.editor.SetWrapColumn(10);
    Play({"", true, {"aaaa bbbb cccc dddd"}, c.steps, {}});
    EXPECT_EQ(f.editor.CaretLine(), c.line);
    if (!c.after.empty()) {
      EXPECT_EQ(test::LogicalParas(f.editor), std::vector<std::string>{c.after});
    }
  }
}

TEST_F(HebLogicalKeysTest, CaretAtALineEndShowsWhereThatPlaceShows) {
  // "מחיר 12.5" is stored "מחיר 5.21": its logical end is right of the 5
  // as shown, at cell 6, between the 5 and the blank.
  Play({"", false, {Own("מחיר 12.5")}, {"END"}, {}});
  EXPECT_EQ(f.editor.CaretPos(), 6);
  // "שלום Hello" in an English document is stored "םולש Hello": its
  // logical start is right of the ש as shown, at cell 5.
  Play({"", true, {Own("שלום Hello")}, {"LINEHOME"}, {}});
  EXPECT_EQ(f.editor.CaretPos(), 5);
}

TEST_F(HebLogicalKeysTest, CaretShowsWhereTheNextCharacterGoes) {
  // "שלום Hello" in a Hebrew document is stored "שלום olleH": typing on
  // in English, the caret stands right of "Hello" as shown, at cell 6.
  Play({"", false, {}, {"H akuo ", "E Hello"}, {}});
  EXPECT_EQ(f.editor.CaretPos(), 6);
  // A Hebrew word typed in an English document grows leftwards from where
  // it began; the caret keeps to its start.
  Play({"", true, {}, {"E ab ", "H akuo"}, {}});
  EXPECT_EQ(f.editor.CaretPos(), 4);
}

TEST_F(HebLogicalKeysTest, ACaretPutBetweenRunsTypesWhereItIsShown) {
  // Cell 6 of "שלום olleH" stands between the blank and "Hello" as shown:
  // English there continues "Hello", Hebrew goes before it.
  struct Case {
    std::string step;
    std::string after;
  } const cases[] = {{"E x", Own("שלום Hellox")}, {"H t", Own("שלום אHello")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    test::LoadLogical(f.editor, false, {Own("שלום Hello")});
    f.editor.SetCaretPosition(1, 6);
    f.editor.SetKeyType(c.step[0] == 'E' ? TKeytype::English : TKeytype::Hebrew);
    f.Type(c.step.substr(2));
    EXPECT_EQ(test::LogicalParas(f.editor), std::vector<std::string>{c.after});
  }
}

TEST_F(HebLogicalKeysTest, EachKeyIsOneUndoStep) {
  Play({"", false, {}, {"H akuo ", "E Hellp", "BS"}, {}});
  f.editor.DoCommand(ccUndo, 0);
  EXPECT_EQ(test::LogicalParas(f.editor), std::vector<std::string>{Own("שלום Hellp")});
  Play({"", true, {"ab", Own("גד")}, {"HOME", "END", "DEL"}, {}});
  f.editor.DoCommand(ccUndo, 0);
  EXPECT_EQ(test::LogicalParas(f.editor), (std::vector<std::string>{"ab", Own("גד")}));
}

}  // namespace
}  // namespace nuvel
