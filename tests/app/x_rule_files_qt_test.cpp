// A rule file typed with real X keys in the built program holds its rules
// as they read, in a Hebrew document as in an English one: an English rule
// typed where new documents are Hebrew is not saved reversed.
#include "tests/support/x_key_rows_qt.h"

namespace nuvel::test {
namespace {

using XRuleFiles = XKeyRowsTest;

constexpr const char* kHebrewKeys = "menu alt+l h";
constexpr const char* kEnglishKeys = "menu alt+l e";

TEST_F(XRuleFiles, RulesAreSavedAsTheyRead) {
  // New and empty documents are Hebrew, as they are out of the box.
  ProgramRun::Write(Run().program / "NuvelW.INI", "[StartUp]\r\nEng_Prompts=English\r\n[GENPREFS]\r\nENG_FILE=0\r\n");
  const XKeyRow rows[] = {
      {"an English rule", "", {kEnglishKeys, "type world=earth", "key Return"}, "world=earth\r\n", "us", "ctrl+s",
       ".rle"},
      // shalom=olam
      {"a Hebrew rule", "", {kHebrewKeys, "type akuo=guko", "key Return", kEnglishKeys},
       "\xF9\xEC\xE5\xED=\xF2\xE5\xEC\xED\r\n", "us", "ctrl+s", ".rle"},
      {"an English rule added to a file", "hello=world\r\n",
       {"key ctrl+End", kEnglishKeys, "type big=small", "key Return"}, "hello=world\r\nbig=small\r\n", "us",
       "ctrl+s", ".rle"},
  };
  PlayRows(rows);
}

}  // namespace
}  // namespace nuvel::test
