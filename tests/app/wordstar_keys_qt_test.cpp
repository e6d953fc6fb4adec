// WordStar keys typed into a document of the running program with the
// WordStar option off and on, the saved text compared: the main window's
// own two-key commands run either way, the rest of the WordStar table only
// with the option on, and a second key no table binds is never typed.
#include <QApplication>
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
  // Types `keys` into a fresh copy of the text and saves it: the words of
  // `keys` are "^X" for Ctrl+X, "@L,C" to put the caret on line L, column C,
  // and any other word is typed as its letters (a second key is a small letter,
  // as the key gives it without Shift).
  std::string TypeAndSave(const std::string& keys) {
    const std::string name = WriteFile("ws.txt", "one two\r\nthree\r\n");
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
      } else {
        QTest::keyClicks(editor, QString::fromStdString(w));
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

INSTANTIATE_TEST_SUITE_P(Option, WordStarKeys, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "On" : "Off");
});

}  // namespace
}  // namespace nuvel
