// The single-line fields of the Find and Replace dialogs, of the speller, of
// the file-name prompt and of the text-collection search typed with real X
// keys in the built program: Ctrl+A selects the whole text, Shift+Home and
// Shift+End extend a selection,
// Delete and Backspace never store a byte, Ctrl+Y keeps its meaning (the
// model's tests take the other control keys that have one), and other Ctrl,
// Alt and function keys store nothing. What Find finds is read as another
// program reads it (the X PRIMARY selection) and typed over, so the saved
// file shows what the field held.
#include "tests/support/x_key_rows_qt.h"

#include <filesystem>

namespace nuvel::test {
namespace {

using XSingleLineFields = XKeyRowsTest;

constexpr const char* kEnglishKeys = "menu alt+l e";
constexpr const char* kHebrewKeys = "menu alt+l h";

#define SHURA "\xD7\xA9\xD7\x95\xD7\xA8\xD7\x94"  // shura, a Hebrew word
#define OLAM "\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D"   // olam, another

// Chooses the program's keyboard (English or Hebrew), opens Find, plays
// `field`, searches, waits until the PRIMARY selection reads `found`, closes
// the dialog and types X over what was found.
std::vector<std::string> Find(const char* keyboard, std::vector<std::string> field, const std::string& found) {
  std::vector<std::string> steps = {keyboard, "key ctrl+f", "window Find"};
  steps.insert(steps.end(), field.begin(), field.end());
  steps.insert(steps.end(), {"key Return", "primary? " + found, "key Escape", "window !Find", kEnglishKeys, "type X"});
  return steps;
}
std::vector<std::string> Find(std::vector<std::string> field, const std::string& found) {
  return Find(kEnglishKeys, std::move(field), found);
}

// Ctrl, Alt and function keys that mean nothing in a field (the Alt
// letters are no mnemonic of the dialogs).
const std::string kMeaningless =
    "key ctrl+b ctrl+d ctrl+e ctrl+g ctrl+i ctrl+j ctrl+k ctrl+l ctrl+o ctrl+p ctrl+t ctrl+u ctrl+w ctrl+BackSpace "
    "ctrl+Return alt+j alt+k alt+x alt+z F2 F4 F5 F6 F7 F8 F9 F12";

TEST_F(XSingleLineFields, FindField) {
  const std::string text = "hello world\nbye world\n";
  const std::string found = "hello X\nbye world\n";
  const XKeyRow rows[] = {
      {"Ctrl+A, then typing replaces the text", text, Find({"type zzz", "key End ctrl+a", "type world"}, "world"),
       found},
      // The Hebrew keyboard types Hebrew, digits stay digits: a mixed field.
      {"Ctrl+A, then Hebrew replaces the text", "hello world " SHURA "\n",
       Find(kHebrewKeys, {"type gkg 12", "key End ctrl+a", "type aurv"}, SHURA), "hello world X\n"},
      {"End, Shift+Home, Delete and Backspace empty a mixed field", "hello world " SHURA "\n",
       Find(kHebrewKeys, {"type aurv 12 gkg", "key End shift+Home Delete BackSpace", "type aurv"}, SHURA),
       "hello world X\n"},
      {"Shift+End after Home selects the text", text,
       Find({"type qqq", "key Home shift+End", "type world"}, "world"), found},
      {"Delete and Backspace at the ends store nothing", text,
       Find({"type world", "key End Delete Home BackSpace"}, "world"), found},
      {"Ctrl, Alt and function keys store nothing", text, Find({"type wor", kMeaningless, "type ld"}, "world"), found},
      {"Ctrl+Y empties the field", text, Find({"type qqq", "key ctrl+y", "type world"}, "world"), found},
  };
  PlayRows(rows);
}

// Replace All with both fields typed: the replacement field takes the same
// keys.
TEST_F(XSingleLineFields, ReplaceField) {
  const auto replace = [](std::vector<std::string> field) {
    std::vector<std::string> steps = {kEnglishKeys, "key ctrl+h", "window Replace", "type q", "key Tab"};
    steps.insert(steps.end(), field.begin(), field.end());
    steps.insert(steps.end(), {"key alt+a", "wait 500", "key Escape", "wait 300", "key Escape", "window !Replace"});
    return steps;
  };
  const XKeyRow rows[] = {
      {"Ctrl+A, then typing", "q1 q2\n", replace({"type zz", "key End ctrl+a", "type b"}), "b1 b2\n"},
      {"End, Shift+Home, Delete", "q1 q2\n", replace({"type zz", "key End shift+Home Delete", "type b"}), "b1 b2\n"},
      {"keys that store nothing", "q1 q2\n", replace({"type b", kMeaningless}), "b1 b2\n"},
  };
  PlayRows(rows);
}

// The system's own file-name prompt for Open: the name typed there, after
// Ctrl+A over what was typed first and keys that store nothing, opens the
// file; the row's own document, reached again through the Window menu, is
// then typed into, which shows the prompt did not stop on a wrong name.
TEST_F(XSingleLineFields, FileNamePrompt) {
  AddSettings("NuvelDlg=1\r\n");
  ProgramRun::Write(Run().documents / "other.txt", "other\n");
  const XKeyRow rows[] = {
      {"End, Shift+Home, Delete, Ctrl+A and keys that store nothing",
       "x\n",
       {kEnglishKeys, "key ctrl+o", "window Enter Filename", "type zz", "key End shift+Home Delete", "type qq",
        "key End ctrl+a", "type oth", kMeaningless, "type er.txt", "key Return", "window /other.txt", "menu alt+w n",
        "window /row", "key ctrl+Home", "type Y"},
       "Yx\n"},
  };
  PlayRows(rows);
}

// The speller's replacement field: Spell on a misspelt word ("helo", the
// document's only word) opens the speller with a suggestion in the field;
// the keys played there, then OK (Alt+O), put the field's text in place of
// the word, so the saved file shows what the field held.
TEST_F(XSingleLineFields, SpellerField) {
  const auto spell = [](std::vector<std::string> field) {
    std::vector<std::string> steps = {kEnglishKeys, "key ctrl+Home", "menu alt+t p", "window Speller"};
    steps.insert(steps.end(), field.begin(), field.end());
    steps.insert(steps.end(), {"key alt+o", "window !Speller"});
    return steps;
  };
  const XKeyRow rows[] = {
      {"Ctrl+A, then typing replaces the text", "helo\n", spell({"type zz", "key End ctrl+a", "type hullo"}),
       "hullo\n"},
      {"End, Shift+Home, Delete and Backspace empty the field", "helo\n",
       spell({"type zz", "key End shift+Home Delete BackSpace", "type hullo"}), "hullo\n"},
      {"Shift+End after Home selects the text", "helo\n", spell({"type qqq", "key Home shift+End", "type hullo"}),
       "hullo\n"},
      {"Delete and Backspace at the ends store nothing", "helo\n",
       spell({"type hullo", "key End Delete Home BackSpace"}), "hullo\n"},
      {"Ctrl, Alt and function keys store nothing", "helo\n", spell({"type hul", kMeaningless, "type lo"}),
       "hullo\n"},
      {"Ctrl+Y empties the field", "helo\n", spell({"type qqq", "key ctrl+y", "type hullo"}), "hullo\n"},
      {"Ctrl+N stores byte 14", "helo\n", spell({"type hul", "key ctrl+n", "type lo"}), "hul\x0elo\n"},
  };
  PlayRows(rows);
}

// The text-collection search's field: Tools | Search Texts (Ctrl+Alt+T)
// opens the search window with the keys in its field, which holds the word
// at the document's caret; what is typed there replaces it and Enter
// searches a collection of one book whose line reads "שורה world" (a
// Hebrew line, the English word kept reversed as the system keeps it). The
// hit, copied with Ctrl+Insert, is read as another program reads it (the
// CLIPBOARD selection); back in the document (Ctrl+Alt+T again) it is
// pasted at the start, so the saved file shows what was found.
TEST_F(XSingleLineFields, TextSearchField) {
  std::filesystem::create_directories(Run().program / "Texts" / "Tanach");
  ProgramRun::Write(Run().program / "Texts" / "Tanach" / "Bereishis.nvw", "\xF9\xE5\xF8\xE4 dlrow\r\n");
  // With the US layout, through the program's English keyboard.
  const auto search = [](std::vector<std::string> field, const std::string& found) {
    std::vector<std::string> steps = {kEnglishKeys, "clipboard zzz", "key ctrl+alt+t", "window Text Search"};
    steps.insert(steps.end(), field.begin(), field.end());
    steps.insert(steps.end(), {"key Return", "key ctrl+Insert", "clipboard? " + found, "key ctrl+alt+t",
                               "window !Text Search", "key ctrl+Home ctrl+v"});
    return steps;
  };
  // With the desktop's Hebrew layout alone, the letter keys by their places,
  // Ctrl+Alt+T in both windows too.
  const auto searchIl = [](std::vector<std::string> field, const std::string& found) {
    std::vector<std::string> steps = {"clipboard zzz", "key ctrl+alt+28", "window Text Search"};
    steps.insert(steps.end(), field.begin(), field.end());
    steps.insert(steps.end(), {"key Return", "key ctrl+Insert", "clipboard? " + found, "key ctrl+alt+28",
                               "window !Text Search", "key ctrl+Home ctrl+55"});
    return steps;
  };
  const std::string shura = "38 30 27 55";  // the keys of שורה
  // Ctrl+B, Ctrl+L and Ctrl+T choose what to search here, and Ctrl+Enter
  // searches: the other keys mean nothing in this field.
  const std::string meaningless =
      "key ctrl+d ctrl+e ctrl+g ctrl+i ctrl+j ctrl+k ctrl+o ctrl+p ctrl+u ctrl+w ctrl+BackSpace alt+j alt+k alt+x "
      "alt+z F2 F4 F5 F6 F7 F8 F9 F12";
  const std::string before = OLAM "\n";  // the word at the caret fills the field
  const XKeyRow rows[] = {
      {"an English word typed over the word at the caret", before, search({"type world"}, "world"),
       "world" OLAM "\n"},
      {"a Hebrew word", before, searchIl({"key " + shura}, SHURA), SHURA OLAM "\n", "il", "ctrl+39"},
      {"Ctrl+A, then typing replaces the text", before, search({"type zzz", "key End ctrl+a", "type world"}, "world"),
       "world" OLAM "\n"},
      {"Ctrl+A, then Hebrew replaces the text", before,
       searchIl({"key 38 38 10", "key End ctrl+38", "key " + shura}, SHURA), SHURA OLAM "\n", "il", "ctrl+39"},
      {"End, Shift+Home, Delete and Backspace empty a mixed field", before,
       searchIl({"key 38 30 10 11 27", "key End shift+Home Delete BackSpace", "key " + shura}, SHURA),
       SHURA OLAM "\n", "il", "ctrl+39"},
      {"Shift+End after Home selects the text", before,
       search({"type qqq", "key Home shift+End", "type world"}, "world"), "world" OLAM "\n"},
      {"Delete and Backspace at the ends store nothing", before,
       search({"type world", "key End Delete Home BackSpace"}, "world"), "world" OLAM "\n"},
      {"Ctrl, Alt and function keys store nothing", before, search({"type wor", meaningless, "type ld"}, "world"),
       "world" OLAM "\n"},
      {"Ctrl+Y empties the field", before, search({"type qqq", "key ctrl+y", "type world"}, "world"),
       "world" OLAM "\n"},
  };
  PlayRows(rows);
}

}  // namespace
}  // namespace nuvel::test
