// The digit-key macros played by real X keys in the built program: Ctrl+1
// and Ctrl+3 type their characters as the writer reads them, in Hebrew and
// English documents read as UTF-8 and as Windows-1255, with the program's
// Hebrew keyboard on and off; the system's own visual form takes them in
// its stored order.
#include "tests/support/reading_order.h"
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

}  // namespace
}  // namespace nuvel::test
