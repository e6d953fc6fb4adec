// Keys that mean nothing to the editor, pressed as real X keys in the built
// program under each of its keyboards and in both interfaces: function keys
// without a command, Alt with a letter that opens no menu and Delete at the
// end of the text leave the text as it was; Enter after them shows the
// editor still has the keys. (The single-line fields get the same keys in
// x_single_line_fields_qt_test.cpp.)
#include "tests/support/x_key_rows_qt.h"

namespace nuvel::test {
namespace {

using XMeaninglessKeys = XKeyRowsTest;

// F4 (Go to Line) and Alt+Q (File Information) have commands; F1, F3, F10
// and F11 are help, find again, the menu and the desktop's.
const std::string kKeys = "key ctrl+End F2 F5 F6 F7 F8 F9 F12 alt+j alt+x alt+z Delete";

TEST_F(XMeaninglessKeys, EnglishInterfaceEachKeyboard) {
  const XKeyRow rows[] = {
      {"English keyboard", "hello\n", {"menu alt+l e", kKeys, "key Return"}, "hello\n\n"},
      {"Hebrew keyboard", "hello\n", {"menu alt+l h", kKeys, "key Return"}, "hello\n\n"},
      {"Nikud keyboard", "hello\n", {"menu alt+l n", kKeys, "key Return"}, "hello\n\n"},
      {"Phonetic keyboard", "hello\n", {"menu alt+l p", kKeys, "key Return"}, "hello\n\n"},
  };
  PlayRows(rows);
}

// The Hebrew interface's menus are Hebrew; Alt+K steps to the next
// keyboard, so the rows go through them all.
TEST_F(XMeaninglessKeys, HebrewInterfaceEachKeyboard) {
  ProgramRun::Write(Run().program / "NuvelW.INI", "[StartUp]\r\nEng_Prompts=Hebrew\r\n[GENPREFS]\r\nENG_FILE=1\r\n");
  const XKeyRow rows[] = {
      {"the first keyboard", "hello\n", {kKeys, "key Return"}, "hello\n\n"},
      {"the second keyboard", "hello\n", {"key alt+k", kKeys, "key Return"}, "hello\n\n"},
      {"the third keyboard", "hello\n", {"key alt+k", kKeys, "key Return"}, "hello\n\n"},
      {"the fourth keyboard", "hello\n", {"key alt+k", kKeys, "key Return"}, "hello\n\n"},
  };
  PlayRows(rows);
}

}  // namespace
}  // namespace nuvel::test
