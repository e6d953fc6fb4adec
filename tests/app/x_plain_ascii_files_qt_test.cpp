// Files of plain ASCII are UTF-8 as much as Windows-1255: under the UTF-8
// locale the program runs in (see ProgramRun), Hebrew typed into one with
// real X keys is saved as UTF-8, as other Linux programs read it. A file
// with a byte above 0x7F keeps the rules it had, and so does the Nuvel DOS
// configuration.
#include "tests/support/x_key_rows_qt.h"

namespace nuvel::test {
namespace {

using XPlainAsciiFiles = XKeyRowsTest;

constexpr const char* kHebrewKeys = "menu alt+l h";
constexpr const char* kEnglishKeys = "menu alt+l e";

#define SHALOM_UTF8 "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"
#define SHALOM_1255 "\xF9\xEC\xE5\xED"

TEST_F(XPlainAsciiFiles, HebrewTypedIntoAnAsciiFileIsSavedAsUtf8) {
  const XKeyRow rows[] = {
      {"a plain ASCII file", "Hello world\n", {"key ctrl+End", kHebrewKeys, "type akuo", kEnglishKeys},
       "Hello world\n" SHALOM_UTF8 "\n"},
      {"a Windows-1255 file", "Hello \xE0\n", {"key ctrl+End", kHebrewKeys, "type akuo", kEnglishKeys},
       "Hello \xE0\n" SHALOM_1255 "\n"},
      // An empty file, and one without a line end of its own, take the
      // locale's LF; the last line ends only where Enter ended it.
      {"an empty file", "", {kHebrewKeys, "type akuo", kEnglishKeys}, SHALOM_UTF8},
      {"a line without its line end, Enter", "Hello", {"key ctrl+End Return", kHebrewKeys, "type akuo", kEnglishKeys},
       "Hello\n" SHALOM_UTF8},
      {"a line without its line end, Enter after the word", "Hello",
       {"key ctrl+End Return", kHebrewKeys, "type akuo", kEnglishKeys, "key Return"}, "Hello\n" SHALOM_UTF8 "\n"},
  };
  PlayRows(rows);
}

TEST_F(XPlainAsciiFiles, TheNuvelDosConfigurationKeepsItsOwnRules) {
  AddSettings("EditConfig=3\r\nConversion=2\r\n");
  const XKeyRow rows[] = {
      {"a plain ASCII file", "Hello world\n", {"key ctrl+End", kHebrewKeys, "type akuo", kEnglishKeys},
       "Hello world\n" SHALOM_1255 "\n"},
  };
  PlayRows(rows);
}

}  // namespace
}  // namespace nuvel::test
