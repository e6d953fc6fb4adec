// The Find dialog's field typed with real X keys in the built program: a
// word typed there (mended with Backspace, Delete and the cursor keys) is
// found in the document in reading order, in a Hebrew and an English
// document, with the US layout through the program's keyboards and with the
// desktop's Hebrew layout pressed key by key. What Find selected is read as
// another program reads it (the X PRIMARY selection) and then typed over,
// so the saved file shows where it was.
#include "tests/support/x_key_rows_qt.h"

namespace nuvel::test {
namespace {

using XFindField = XKeyRowsTest;

// The program's keyboards by the Languages menu's items.
constexpr const char* kEnglishKeys = "menu alt+l e";
constexpr const char* kHebrewKeys = "menu alt+l h";

#define SHALOM "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"  // שלום
#define OLAM "\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D"    // עולם

// Chooses the program's keyboard with `keyboard` (none: as it is), opens
// Find with `openKeys`, plays `field` in its field, searches (Enter), waits
// until the PRIMARY selection reads `found`, closes the dialog and plays
// `over` over what was found.
std::vector<std::string> FindSteps(const char* keyboard, const std::string& openKeys, std::vector<std::string> field,
                                   const std::string& found, std::vector<std::string> over) {
  std::vector<std::string> steps;
  if (keyboard != nullptr) steps.emplace_back(keyboard);
  steps.insert(steps.end(), {"key " + openKeys, "window Find"});
  steps.insert(steps.end(), field.begin(), field.end());
  steps.insert(steps.end(), {"key Return", "primary? " + found, "key Escape", "window !Find"});
  steps.insert(steps.end(), over.begin(), over.end());
  return steps;
}

// English typed into the field: "world" found and typed over.
std::vector<std::string> FindWorld(std::vector<std::string> field) {
  return FindSteps(kEnglishKeys, "ctrl+f", std::move(field), "world", {"type X"});
}

// The program's Hebrew keyboard types Hebrew into the field: עולם found.
std::vector<std::string> FindOlam(std::vector<std::string> field = {"type guko"}) {
  return FindSteps(kHebrewKeys, "ctrl+f", std::move(field), OLAM, {"type X"});
}

// עום, then ל where the caret shows after Right: between ו and ם, in a
// field of either direction.
const std::vector<std::string> kOlamMended = {"type guo", "key Right", "type k"};

TEST_F(XFindField, EnglishDocument) {
  const std::string text = "hello world\nbye world\n";
  const std::string found = "hello X\nbye world\n";
  const XKeyRow rows[] = {
      {"typed", text, FindWorld({"type world"}), found},
      {"Backspace", text, FindWorld({"type worlx", "key BackSpace", "type d"}), found},
      {"Delete", text, FindWorld({"type wworld", "key Home Delete"}), found},
      {"the cursor keys", text, FindWorld({"type wrld", "key Left Left Left", "type o"}), found},
      {"Hebrew keys", "hello " OLAM " world\n", FindOlam(), "hello X world\n"},
      {"Hebrew and the cursor keys", "hello " OLAM " world\n", FindOlam(kOlamMended), "hello X world\n"},
      // The first word of a Hebrew phrase, typed over where it reads.
      {"a Hebrew phrase", "world " OLAM " " SHALOM "\n", FindOlam(), "world X " SHALOM "\n"},
  };
  PlayRows(rows);
}

// The field of a Hebrew document shows its text right to left.
TEST_F(XFindField, HebrewDocument) {
  const std::string text = SHALOM " world " OLAM "\n";
  const std::string found = SHALOM " X " OLAM "\n";
  const XKeyRow rows[] = {
      {"typed", text, FindWorld({"type world"}), found},
      {"Backspace", text, FindWorld({"type worlx", "key BackSpace", "type d"}), found},
      {"Delete", text, FindWorld({"type wworld", "key Home Delete"}), found},
      // English reads left to right in the field: Left goes back into it.
      {"the cursor keys", text, FindWorld({"type wrld", "key Left Left Left", "type o"}), found},
      {"Backspace after the cursor keys", text, FindWorld({"type wxorld", "key Left Left Left Left BackSpace"}),
       found},
      {"Delete after the cursor keys", text, FindWorld({"type wxorld", "key Left Left Left Left Left Delete"}),
       found},
      {"Hebrew keys", text, FindOlam(), SHALOM " world X\n"},
      {"Hebrew and the cursor keys", text, FindOlam(kOlamMended), SHALOM " world X\n"},
  };
  PlayRows(rows);
}

// The desktop's Hebrew layout alone: the field takes the Hebrew keys as
// they are, whatever the program's keyboard; Ctrl+F and Ctrl+S by their
// keys' places.
TEST_F(XFindField, DesktopHebrewLayout) {
  const std::string olam = "42 30 45 32";  // the keys of עולם
  const auto find = [](const std::string& field) {
    return FindSteps(nullptr, "ctrl+41", {"key " + field}, OLAM, {"key 10"});  // the 1 key
  };
  const XKeyRow rows[] = {
      {"Hebrew document", SHALOM " world " OLAM "\n", find(olam), SHALOM " world 1\n", "il", "ctrl+39"},
      {"Backspace", SHALOM " world " OLAM "\n", find("42 30 45 45 BackSpace 32"), SHALOM " world 1\n", "il",
       "ctrl+39"},
      {"Delete", SHALOM " world " OLAM "\n", find("42 42 30 45 32 Home Delete"), SHALOM " world 1\n", "il",
       "ctrl+39"},
      {"the cursor keys", SHALOM " world " OLAM "\n", find("42 30 32 Right 45"), SHALOM " world 1\n", "il",
       "ctrl+39"},
      {"English document", "hello " OLAM " world\n", find(olam), "hello 1 world\n", "il", "ctrl+39"},
      {"the cursor keys in an English document", "hello " OLAM " world\n", find("42 30 32 Right 45"),
       "hello 1 world\n", "il", "ctrl+39"},
  };
  PlayRows(rows);
}

}  // namespace
}  // namespace nuvel::test
