// The digit-key macros played by real X keys in the built program: Ctrl+1
// and Ctrl+3 type their characters as the writer reads them, in Hebrew and
// English documents read as UTF-8 and as Windows-1255, with the program's
// Hebrew keyboard on and off; the system's own visual form takes them in
// its stored order.
#include <QThread>

#include <filesystem>
#include <string>

#include "tests/support/reading_order.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/x_key_rows_qt.h"

namespace nuvel::test {
namespace {

using XKeyMacros = XKeyRowsTest;

constexpr const char* kEnglishKeys = "menu alt+l e";
constexpr const char* kHebrewKeys = "menu alt+l h";

TEST_F(XKeyMacros, MacrosTypeTheirCharactersAsTheyRead) {
  // Ctrl+1 types "ab", Ctrl+3 "<Hello>x"; new documents are Hebrew.
  ProgramRun::Write(Run().program / "DIDOD.key", "ab\r\n\r\n<Hello>x\r\n");
  ProgramRun::Write(Run().program / "NuvelW.INI", "[StartUp]\r\nEng_Prompts=English\r\n[GENPREFS]\r\nENG_FILE=0\r\n");
  // Each document's text is a line and an empty line, where the caret goes.
  const std::string shalom = "שלום\r\n";
  const std::string shalom1255 = Own(shalom);
  const std::string hello1255 = "hello " + shalom1255;
  const std::string end = "\r\n";
  const XKeyRow rows[] = {
      {"Hebrew UTF-8", shalom, {kEnglishKeys, "key ctrl+End ctrl+1"}, shalom + "ab" + end},
      {"Hebrew UTF-8, Hebrew keyboard", shalom, {kHebrewKeys, "key ctrl+End ctrl+1"}, shalom + "ab" + end},
      {"Hebrew UTF-8, brackets", shalom, {kHebrewKeys, "key ctrl+End ctrl+3"}, shalom + "<Hello>x" + end},
      {"Hebrew Windows-1255", shalom1255, {kEnglishKeys, "key ctrl+End ctrl+1"}, shalom1255 + "ab" + end},
      {"Hebrew Windows-1255, Hebrew keyboard", shalom1255, {kHebrewKeys, "key ctrl+End ctrl+1 ctrl+3"},
       shalom1255 + "ab<Hello>x" + end},
      {"English UTF-8", "hello\r\n", {kEnglishKeys, "key ctrl+End ctrl+1"}, "hello\r\nab" + end},
      {"English UTF-8, Hebrew keyboard", "hello\r\n", {kHebrewKeys, "key ctrl+End ctrl+1 ctrl+3"},
       "hello\r\nab<Hello>x" + end},
      {"English Windows-1255, Hebrew keyboard", hello1255, {kHebrewKeys, "key ctrl+End ctrl+1"},
       hello1255 + "ab" + end},
      // The system's own form keeps its bytes in the stored order: the
      // macro's characters go into the cells at the caret, as they always did.
      {"Hebrew .nvw", Own("שלום") + "\r\n", {kEnglishKeys, "key ctrl+Home ctrl+1"}, "ab" + Own("שלום") + "\r\n",
       "us", "ctrl+s", ".nvw"},
  };
  PlayRows(rows);
}

// The key-macro editor under real X keys, on a new user's first run: 40
// characters typed into a description and into a memo leave 30 in each; OK,
// Yes and Return in the file dialog save them where every start reads them,
// and at the next start Ctrl+1 types the macro.
TEST_F(XKeyMacros, TheEditorKeepsWhatItShowsAndTheNextStartReadsIt) {
  namespace fs = std::filesystem;
  const std::string forty = "abcdefghijklmnopqrstuvwxyz0123456789wxyz";
  const std::string thirty = forty.substr(0, 30);
  ASSERT_FALSE(fs::exists(Run().data / "nuvel"));
  ProgramRun::Write(Run().documents / "first.txt", "");
  std::string error;
  ASSERT_TRUE(Program().Start("first.txt", error)) << error;
  // Options, Change Macros: the menu's item opens a window of its own.
  const int shown = Program().ShownWindows();
  ASSERT_TRUE(Program().Keys("alt+o"));
  for (int i = 0; i < 1200 && Program().ShownWindows() <= shown; ++i) QThread::msleep(25);
  ASSERT_TRUE(Program().Keys("m"));
  ASSERT_TRUE(Program().WaitForWindow("Macro Editor", error)) << error;
  // The first description has the focus, and Tab goes on to its memo.
  ASSERT_TRUE(Program().Type(forty));
  ASSERT_TRUE(Program().Keys("Tab"));
  ASSERT_TRUE(Program().Type(forty));
  // The memo takes every key, Tab and Enter too: OK is clicked, at the
  // bottom right of the dialog, left of Cancel.
  ASSERT_TRUE(Program().ClickAt(-137, -43));
  ASSERT_TRUE(Program().WaitForWindow("Confirm", error)) << error;
  ASSERT_TRUE(Program().Keys("y"));
  ASSERT_TRUE(Program().WaitForWindow("DIDOD.key", error)) << error;
  ASSERT_TRUE(Program().Keys("Return"));
  ASSERT_TRUE(Program().WaitForWindow("first.txt", error)) << error;
  const fs::path saved = Run().data / "nuvel" / "DIDOD.key";
  const std::string bytes = ReadWholeFile(saved);
  ASSERT_EQ(bytes.substr(0, 32), thirty + "\r\n") << bytes;
  EXPECT_NE(bytes.find("\r\n" + thirty + "\r\n\r\n"), std::string::npos) << "the name, 30 characters: " << bytes;
  EXPECT_FALSE(fs::exists(Run().documents / "DIDOD.key"));

  ASSERT_TRUE(Program().ChooseFromMenu("alt+f", "x", error)) << error;
  for (int i = 0; i < 400 && Program().Running(); ++i) QThread::msleep(25);
  ASSERT_FALSE(Program().Running());
  // An empty file takes the locale's UTF-8 and, with no Enter typed, no line end.
  const XKeyRow row{"Ctrl+1 at the next start", "", {"key ctrl+1"}, thirty};
  PlayRows({&row, 1});
}

}  // namespace
}  // namespace nuvel::test
