// WordStar keys typed into a document of the running program with the
// WordStar option off and on, the saved text compared: the main window's
// own two-key commands run either way, the rest of the WordStar table only
// with the option on, and a second key no table binds is never typed.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/settings.h"
#include "editor/editor_widget_qt.h"
#include "tests/support/program_fixture_qt.h"

namespace nuvel {
namespace {

class WordStarKeys : public test::ProgramFixture, public testing::WithParamInterface<bool> {
 protected:
  // Types `keys` into a fresh copy of `file` and saves it: the words of
  // `keys` are "^X" for Ctrl+X, "@L,C" to put the caret on line L, cell C
  // as stored (a Hebrew line's cells count from the right), "=text" to put
  // the text on the clipboard ("|" for a line end), and any other word is
  // typed as its letters (a second key is a small letter, as the key gives
  // it without Shift).
  std::string TypeAndSave(const std::string& keys, const std::string& file = "one two\r\nthree\r\n") {
    const std::string name = WriteFile("ws.txt", file);
    TMDIChild* c = Open(name);
    if (!c) return "(no window)";
    TNvcEditorWidget* editor = c->Editor();
    editor->setFocus();
    c->HebDoc().SetCaretPosition(1, 5);
    std::istringstream words(keys);
    for (std::string w; words >> w;) {
      if (w[0] == '^') {
        QTest::keyClick(editor, static_cast<Qt::Key>(w[1]), Qt::ControlModifier);
      } else if (w[0] == '@') {
        c->HebDoc().SetCaretPosition(w[1] - '0', std::stoi(w.substr(3)));
      } else if (w[0] == '=') {
        QApplication::clipboard()->setText(QString::fromUtf8(w.substr(1)).replace('|', '\n'));
      } else {
        QTest::keyClicks(editor, QString::fromUtf8(w));
      }
    }
    docs->Save1Click();
    const std::string saved = test::ReadWholeFile(name);
    c->close();
    QApplication::processEvents();
    return saved;
  }
};

TEST_P(WordStarKeys, RunWithTheOptionOffAndOnAsTheHelpSays) {
  const bool on = GetParam();
  WriteIniString("GENPREFS", "WordStarCommands", on ? "1" : "0");
  Restart();
  form->Keyboard().EnglishFile = true;
  ASSERT_EQ(form->Item("WordStarCommands1")->isChecked(), on);
  const std::string same = "one two\r\nthree\r\n";
  const struct {
    const char* keys;
    std::string off;
    std::string on;
  } rows[] = {
      // Either way: delete to the line's end; mark a block and copy it (Ctrl+K P).
      {"^Q y", "one \r\nthree\r\n", "one \r\nthree\r\n"},
      {"@1,1 ^K b @1,4 ^K k @2,1 ^K p", "one two\r\nonethree\r\n", "one two\r\nonethree\r\n"},
      {"^Y", "three\r\n", "three\r\n"},
      // Ctrl+Q T deletes to the line's start; with the option on it goes to the next "<".
      {"^Q t", "two\r\nthree\r\n", same},
      // Only with the option on: Ctrl+K C copies the block, Ctrl+Q D goes to
      // the line's end; with it off the second key is not typed.
      {"@1,1 ^K b @1,4 ^K k @2,1 ^K c", same, "one two\r\nonethree\r\n"},
      {"^Q d x", "one xtwo\r\nthree\r\n", "one twox\r\nthree\r\n"},
      {"^K v", same, same},
      // A second key neither table binds does nothing and is not typed; the
      // key after it is.
      {"^K z", same, same},
      {"^Q z y", "one ytwo\r\nthree\r\n", "one ytwo\r\nthree\r\n"},
      {"^J x", same, same},
  };
  for (const auto& r : rows) EXPECT_EQ(TypeAndSave(r.keys), on ? r.on : r.off) << r.keys << (on ? " on" : " off");
}

// A paste into a line that holds bookmark 1 and the block's markers: Ctrl+V
// (with the option off; on, it is the insert key), Ctrl+K P and, with the
// option on, Ctrl+K C move the markers as an insertion does, so Ctrl+Q 1
// still goes to its mark (a "#" typed there shows where) and Ctrl+K Y still
// deletes the block. Markers before the caret keep their places; those at
// or after it go after the pasted text, into its last line when it holds
// line ends.
TEST_P(WordStarKeys, APasteMovesTheMarksOfItsLineAsTypingDoes) {
  const bool on = GetParam();
  WriteIniString("GENPREFS", "WordStarCommands", on ? "1" : "0");
  Restart();
  enum When { kOff, kOn, kEither };  // the option's settings the row runs with
  // Cells: "one " 1-4, "two " 5-8, "three" 9-13, the end 14.
  const std::string english = "one two three\r\n";
  // Cells from the right: "אחת " 1-4, "שתיים " 5-10, "שלוש" 11-14, the end 15.
  const std::string hebrew = "אחת שתיים שלוש\n";
  // Stored "שלום olleH עולם": cell 9 stands between "He" and "llo", cell
  // 7 between "Hell" and "o".
  const std::string mixed = "שלום Hello עולם\n";
  const struct {
    When when;
    const char* name;
    const std::string& file;
    const char* keys;
    std::string saved;
  } rows[] = {
      // English document.
      {kOff, "Ctrl+V, marks before the caret", english, "@1,1 ^K 1 @1,5 ^K b @1,8 ^K k =XY @1,9 ^V ^Q 1 # ^K y",
       "#one  XYthree\r\n"},
      {kOff, "Ctrl+V, a mark at the caret", english, "@1,9 ^K 1 @1,1 ^K b @1,4 ^K k =XY @1,9 ^V ^Q 1 # ^K y",
       " two XY#three\r\n"},
      {kOff, "Ctrl+V, marks after the caret", english, "@1,11 ^K 1 @1,9 ^K b @1,14 ^K k =XY @1,9 ^V ^Q 1 # ^K y",
       "one two XY\r\n"},
      {kOff, "Ctrl+V of two lines, a mark after the caret", english,
       "@1,11 ^K 1 @1,1 ^K b @1,4 ^K k =XY|Z @1,9 ^V ^Q 1 # ^K y", " two XY\r\nZth#ree\r\n"},
      {kOff, "Ctrl+V of two lines, marks at the caret", english, "@1,9 ^K 1 ^K b @1,14 ^K k =XY|Z @1,9 ^V ^Q 1 # ^K y",
       "one two XY\r\nZ#\r\n"},
      {kEither, "Ctrl+K P after the block", english, "@1,1 ^K 1 @1,5 ^K b @1,8 ^K k @1,14 ^K p ^Q 1 # ^K y",
       "#one  threetwo\r\n"},
      {kEither, "Ctrl+K P before the block, a mark at the caret", english,
       "@1,1 ^K 1 @1,9 ^K b @1,14 ^K k @1,1 ^K p ^Q 1 # ^K y", "three#one two \r\n"},
      {kOn, "Ctrl+K C, a mark after the caret", english, "@1,9 ^K 1 @1,1 ^K b @1,4 ^K k @1,5 ^K c ^Q 1 # ^K y",
       " onetwo #three\r\n"},
      {kEither, "Ctrl+K P, a mark after the caret", english,
       "@1,11 ^K 1 @1,1 ^K b @1,4 ^K k @1,5 ^K p ^Q 1 # ^K y", " onetwo th#ree\r\n"},
      // Hebrew document.
      {kOff, "Hebrew: Ctrl+V, marks before the caret", hebrew, "@1,1 ^K 1 @1,5 ^K b @1,10 ^K k =אב @1,11 ^V ^Q 1 # ^K y",
       "#אחת  אבשלוש\n"},
      {kOff, "Hebrew: Ctrl+V of two lines, a mark after the caret", hebrew,
       "@1,13 ^K 1 @1,1 ^K b @1,4 ^K k =אב|ג @1,11 ^V ^Q 1 # ^K y", " שתיים אב\nגשל#וש\n"},
      {kEither, "Hebrew: Ctrl+K P, a mark at the caret", hebrew, "@1,15 ^K 1 @1,1 ^K b @1,4 ^K k @1,15 ^K p ^Q 1 # ^K y",
       " שתיים שלושאחת#\n"},
      {kOn, "Hebrew: Ctrl+K C, marks after the caret", hebrew, "@1,12 ^K 1 @1,5 ^K b @1,10 ^K k @1,4 ^K c ^Q 1 # ^K y",
       "אחתשתיים  ש#לוש\n"},
      {kEither, "Hebrew: Ctrl+K P, a mark before the caret", hebrew,
       "@1,2 ^K 1 @1,5 ^K b @1,10 ^K k @1,11 ^K p ^Q 1 # ^K y", "א#חת  שתייםשלוש\n"},
      {kOff, "Hebrew: Ctrl+V inside an English word", mixed, "@1,7 ^K 1 @1,1 ^K b @1,5 ^K k =XY @1,9 ^V ^Q 1 # ^K y",
       " HeXYll#o עולם\n"},
  };
  for (const auto& r : rows) {
    if (r.when == (on ? kOff : kOn)) continue;
    EXPECT_EQ(TypeAndSave(r.keys, r.file), r.saved) << r.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Option, WordStarKeys, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "On" : "Off");
});

}  // namespace
}  // namespace nuvel
