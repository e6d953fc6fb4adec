// A paste into a line that holds bookmark 1 and the block's markers, typed
// into a document of the running program: Ctrl+V and Ctrl+K P, and with
// the WordStar option on (where Ctrl+V is the insert key) Ctrl+K P and
// Ctrl+K C, move the markers as an insertion does, so
// Ctrl+Q 1 still goes to its mark (a "#" typed there shows where) and
// Ctrl+K Y still deletes the block. Markers before the caret keep their
// places; those at or after it go after the pasted text, into its last line
// when it holds line ends. The saved file is compared.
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

class PasteMarkers : public test::ProgramFixture {
 protected:
  // Opens `file` and types `keys`: "^X" is Ctrl+X, "@L,C" puts the caret on
  // line L, cell C as stored (a Hebrew line's cells count from the right),
  // "=text" puts the text on the clipboard ("|" for a line end), any other
  // word is typed as its characters. Saves and returns the file.
  std::string TypeAndSave(const std::string& file, const std::string& keys) {
    const std::string name = WriteFile("marks.txt", file);
    TMDIChild* c = Open(name);
    if (!c) return "(no window)";
    TNvcEditorWidget* editor = c->Editor();
    editor->setFocus();
    std::istringstream words(keys);
    for (std::string w; words >> w;) {
      if (w[0] == '^') {
        QTest::keyClick(editor, static_cast<Qt::Key>(w[1]), Qt::ControlModifier);
      } else if (w[0] == '@') {
        const std::size_t comma = w.find(',');
        c->HebDoc().SetCaretPosition(std::stoi(w.substr(1, comma - 1)), std::stoi(w.substr(comma + 1)));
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

TEST_F(PasteMarkers, APasteMovesTheMarksOfItsLineAsTypingDoes) {
  // Cells: "one " 1-4, "two " 5-8, "three" 9-13, the end 14.
  const std::string english = "one two three\r\n";
  // Cells from the right: "אחת " 1-4, "שתיים " 5-10, "שלוש" 11-14, the end 15.
  const std::string hebrew = "אחת שתיים שלוש\n";
  // Stored "שלום olleH עולם": cell 9 stands between "He" and "llo", cell
  // 7 between "Hell" and "o".
  const std::string mixed = "שלום Hello עולם\n";
  const struct {
    bool wordStar;  // the WordStar option
    const char* name;
    const std::string& file;
    const char* keys;
    std::string saved;
  } rows[] = {
      // English document.
      {false, "Ctrl+V, marks before the caret", english, "@1,1 ^K 1 @1,5 ^K b @1,8 ^K k =XY @1,9 ^V ^Q 1 # ^K y",
       "#one  XYthree\r\n"},
      {false, "Ctrl+V, a mark at the caret", english, "@1,9 ^K 1 @1,1 ^K b @1,4 ^K k =XY @1,9 ^V ^Q 1 # ^K y",
       " two XY#three\r\n"},
      {false, "Ctrl+V, marks after the caret", english, "@1,11 ^K 1 @1,9 ^K b @1,14 ^K k =XY @1,9 ^V ^Q 1 # ^K y",
       "one two XY\r\n"},
      {false, "Ctrl+V of two lines, a mark after the caret", english,
       "@1,11 ^K 1 @1,1 ^K b @1,4 ^K k =XY|Z @1,9 ^V ^Q 1 # ^K y", " two XY\r\nZth#ree\r\n"},
      {false, "Ctrl+V of two lines, marks at the caret", english, "@1,9 ^K 1 ^K b @1,14 ^K k =XY|Z @1,9 ^V ^Q 1 # ^K y",
       "one two XY\r\nZ#\r\n"},
      {false, "Ctrl+K P after the block", english, "@1,1 ^K 1 @1,5 ^K b @1,8 ^K k @1,14 ^K p ^Q 1 # ^K y",
       "#one  threetwo\r\n"},
      {false, "Ctrl+K P before the block, a mark at the caret", english,
       "@1,1 ^K 1 @1,9 ^K b @1,14 ^K k @1,1 ^K p ^Q 1 # ^K y", "three#one two \r\n"},
      {true, "Ctrl+K C, a mark after the caret", english, "@1,9 ^K 1 @1,1 ^K b @1,4 ^K k @1,5 ^K c ^Q 1 # ^K y",
       " onetwo #three\r\n"},
      {true, "Ctrl+K P with the option on, a mark after the caret", english,
       "@1,11 ^K 1 @1,1 ^K b @1,4 ^K k @1,5 ^K p ^Q 1 # ^K y", " onetwo th#ree\r\n"},
      // Hebrew document.
      {false, "Hebrew: Ctrl+V, marks before the caret", hebrew, "@1,1 ^K 1 @1,5 ^K b @1,10 ^K k =אב @1,11 ^V ^Q 1 # ^K y",
       "#אחת  אבשלוש\n"},
      {false, "Hebrew: Ctrl+V of two lines, a mark after the caret", hebrew,
       "@1,13 ^K 1 @1,1 ^K b @1,4 ^K k =אב|ג @1,11 ^V ^Q 1 # ^K y", " שתיים אב\nגשל#וש\n"},
      {false, "Hebrew: Ctrl+K P, a mark at the caret", hebrew, "@1,15 ^K 1 @1,1 ^K b @1,4 ^K k @1,15 ^K p ^Q 1 # ^K y",
       " שתיים שלושאחת#\n"},
      {true, "Hebrew: Ctrl+K C, marks after the caret", hebrew, "@1,12 ^K 1 @1,5 ^K b @1,10 ^K k @1,4 ^K c ^Q 1 # ^K y",
       "אחתשתיים  ש#לוש\n"},
      {true, "Hebrew: Ctrl+K P with the option on, a mark before the caret", hebrew,
       "@1,2 ^K 1 @1,5 ^K b @1,10 ^K k @1,11 ^K p ^Q 1 # ^K y", "א#חת  שתייםשלוש\n"},
      {false, "Hebrew: Ctrl+V inside an English word", mixed, "@1,7 ^K 1 @1,1 ^K b @1,5 ^K k =XY @1,9 ^V ^Q 1 # ^K y",
       " HeXYll#o עולם\n"},
  };
  for (const bool wordStar : {false, true}) {
    WriteIniString("GENPREFS", "WordStarCommands", wordStar ? "1" : "0");
    Restart();
    for (const auto& r : rows) {
      if (r.wordStar != wordStar) continue;
      EXPECT_EQ(TypeAndSave(r.file, r.keys), r.saved) << r.name;
    }
  }
}

}  // namespace
}  // namespace nuvel
