// A mixed line typed as a writer types it, with real X key events in the
// built program: the program's keyboards switched between words, numbers
// with the Hebrew layer, Backspace, Delete and Enter, the desktop's own
// Hebrew layout pressed key by key; each saved file holds the text in
// reading order. Each test starts the program once: its
// first row's document decides the direction, and the later rows' empty
// documents open in the same direction.
#include "tests/support/reading_order.h"
#include "tests/support/x_key_rows_qt.h"

namespace nuvel::test {
namespace {

using XLogicalTyping = XKeyRowsTest;

// The keyboards by the Languages menu's items.
constexpr const char* kEnglishKeys = "menu alt+l e";
constexpr const char* kHebrewKeys = "menu alt+l h";
constexpr const char* kNikudKeys = "menu alt+l n";

// Lines typed into an empty file, saved: reading order in UTF-8, which the
// desktop's UTF-8 locale gives an empty file, with LF between them and none
// after the last, which no Enter ended.
std::string Saved(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines) text += (text.empty() ? "" : "\n") + std::string(line);
  return text;
}
// A line of a Windows-1255 file with CR LF line ends.
std::string Windows1255Line(std::string_view utf8) { return Own(utf8) + "\r\n"; }
// A line of a file of plain ASCII with CR LF line ends, which the UTF-8
// locale reads as UTF-8.
std::string SavedUtf8(std::string_view utf8) { return std::string(utf8) + "\r\n"; }

TEST_F(XLogicalTyping, HebrewDocument) {
  // New documents are Hebrew, as they are out of the box.
  ProgramRun::Write(Run().program / "NuvelW.INI", "[StartUp]\r\nEng_Prompts=English\r\n[GENPREFS]\r\nENG_FILE=0\r\n");
  const XKeyRow rows[] = {
      {"English words and Enter", "", {kEnglishKeys, "type Hello", "key Return", "type World"},
       Saved({"Hello", "World"})},
      {"Backspace at the end of an English word",
       "",
       {kHebrewKeys, "type akuo ", kEnglishKeys, "type Hellp", "key BackSpace", "type o"},
       Saved({"שלום Hello"})},
      {"three words, two keyboards",
       "",
       {kHebrewKeys, "type akuo", kEnglishKeys, "type  Hello", kHebrewKeys, "type  guko"},
       Saved({"שלום Hello עולם"})},
      {"a number with the Hebrew layer", "", {kHebrewKeys, "type akuo 2024"}, Saved({"שלום 2024"})},
      {"a price", "", {kHebrewKeys, "type njhr 3/50"}, Saved({"מחיר 3.50"})},
      {"a date", "", {kHebrewKeys, "type 12q05q2024"}, Saved({"12/05/2024"})},
      {"Backspace through a number", "", {kHebrewKeys, "type akuo 2024", "key BackSpace BackSpace"},
       Saved({"שלום 20"})},
      // A file whose last line has no line end: Ctrl+End goes to the end of
      // that line, where the number goes on.
      {"Ctrl+End onto a price on a last line without its line end", "שורה\nמחיר 12.5",
       {kEnglishKeys, "key ctrl+End", "type 0"}, "שורה\nמחיר 12.50"},
      {"a pointed word", "", {kNikudKeys, "type t8c7"}, Saved({"אָבְ"})},
  };
  PlayRows(rows);
}

TEST_F(XLogicalTyping, EnglishDocument) {
  const XKeyRow rows[] = {
      // A file of plain ASCII is UTF-8 text, saved back in its form: no line
      // end is added at its end.
      {"Delete at the start", "abc", {"key ctrl+Home Delete"}, "bc"},
      // Ctrl+End on a last line without its line end stays on that line;
      // Enter there makes the line end the file then ends with.
      {"Ctrl+End on a last line without its line end", "abc\ndef", {"key ctrl+End", "type X"}, "abc\ndefX"},
      {"Ctrl+End, Enter", "abc\ndef", {"key ctrl+End Return"}, "abc\ndef\n"},
      {"Ctrl+End, Enter, a letter", "abc\ndef", {"key ctrl+End Return", "type X"}, "abc\ndef\nX"},
      {"Ctrl+End, Backspace", "abc\ndef", {"key ctrl+End BackSpace"}, "abc\nde"},
      {"Ctrl+End on a file that ends with its line end", "abc\ndef\n", {"key ctrl+End", "type X"}, "abc\ndef\nX\n"},
      {"Enter after Hebrew",
       "",
       {"type Hello", kHebrewKeys, "type akuo", "key Return", kEnglishKeys, "type World"},
       Saved({"Helloשלום", "World"})},
      {"three words, two keyboards",
       "",
       {"type Hi", kHebrewKeys, "type  akuo", kEnglishKeys, "type  there"},
       Saved({"Hi שלום there"})},
      {"a number inside Hebrew", "", {kHebrewKeys, "type akuo 2024 guko"}, Saved({"שלום 2024 עולם"})},
      {"Backspace through Hebrew", "", {"type ab ", kHebrewKeys, "type akuo", "key BackSpace BackSpace"},
       Saved({"ab של"})},
      {"a pointed word", "", {kNikudKeys, "type t8c7"}, Saved({"אָבְ"})},
  };
  PlayRows(rows);
}

// The cursor keys move the caret as the screen shows the line (Left is
// left in either direction); Enter, Backspace and Delete then act on the
// text as it reads: inside a run of either script and between two runs,
// where of the caret's two neighbours on screen the key takes the one the
// text puts before (Backspace) or after (Delete) the caret, and Enter
// breaks the line between them.
TEST_F(XLogicalTyping, HebrewDocumentCursorKeys) {
  ProgramRun::Write(Run().program / "NuvelW.INI", "[StartUp]\r\nEng_Prompts=English\r\n[GENPREFS]\r\nENG_FILE=0\r\n");
  const std::string shalomOlam = "type akuo guko";  // שלום עולם
  const XKeyRow rows[] = {
      // The caret stands at the left end of the line: Left moves it no further.
      {"Left at the left end, Enter", "", {kHebrewKeys, shalomOlam, "key Left Left Left Left Return", "type t"},
       Saved({"שלום עולם", "א"})},
      {"Enter between two Hebrew words", "", {kHebrewKeys, shalomOlam, "key Right Right Right Right Return"},
       Saved({"שלום", "עולם"})},
      {"Enter inside Hebrew", "", {kHebrewKeys, shalomOlam, "key Right Right Return"},
       Saved({"שלום עו", "לם"})},
      {"Backspace inside Hebrew", "", {kHebrewKeys, shalomOlam, "key Right Right BackSpace"}, Saved({"שלום עלם"})},
      {"Delete inside Hebrew", "", {kHebrewKeys, shalomOlam, "key Right Right Delete"}, Saved({"שלום עום"})},
      {"Enter inside English", "", {kHebrewKeys, "type akuo ", kEnglishKeys, "type World", "key Left Left Return"},
       Saved({"שלום Wor", "ld"})},
      {"Backspace inside English", "",
       {kHebrewKeys, "type akuo ", kEnglishKeys, "type World", "key Left Left BackSpace"}, Saved({"שלום Wold"})},
      {"Delete inside English", "", {kHebrewKeys, "type akuo ", kEnglishKeys, "type World", "key Left Left Delete"},
       Saved({"שלום Word"})},
      // Right of "World" as shown: between it and the blank before עולם.
      {"Enter at the border of a run", "",
       {kHebrewKeys, "type akuo ", kEnglishKeys, "type World", kHebrewKeys, "type  guko",
        "key Right Right Right Right Right Return"},
       Saved({"שלום World", " עולם"})},
      {"Backspace at the border of a run", "",
       {kHebrewKeys, "type akuo ", kEnglishKeys, "type World", kHebrewKeys, "type  guko",
        "key Right Right Right Right Right BackSpace"},
       Saved({"שלום orld עולם"})},
      {"Delete at the border of a run", "",
       {kHebrewKeys, "type akuo ", kEnglishKeys, "type World", kHebrewKeys, "type  guko",
        "key Right Right Right Right Right Delete"},
       Saved({"שלום Worldעולם"})},
  };
  PlayRows(rows);
}

TEST_F(XLogicalTyping, EnglishDocumentCursorKeys) {
  const XKeyRow rows[] = {
      // A file of plain ASCII without a line end takes the locale's LF.
      {"Enter inside English", "abc", {"key End", "type World", "key Left Left Return"}, "abcWor\nld"},
      {"Backspace inside English", "", {"type World", "key Left Left BackSpace"}, Saved({"Wold"})},
      {"Delete inside English", "", {"type World", "key Left Left Delete"}, Saved({"Word"})},
      {"Enter inside Hebrew", "", {"type ab ", kHebrewKeys, "type akuo", "key Right Right Return"},
       Saved({"ab של", "ום"})},
      {"Backspace inside Hebrew", "", {kEnglishKeys, "type ab ", kHebrewKeys, "type akuo", "key Right Right BackSpace"},
       Saved({"ab שום"})},
      {"Delete inside Hebrew", "", {kEnglishKeys, "type ab ", kHebrewKeys, "type akuo", "key Right Right Delete"},
       Saved({"ab שלם"})},
      // Right of שלום as shown: between it and the blank before "there".
      {"Enter at the border of a run", "",
       {kEnglishKeys, "type Hi", kHebrewKeys, "type  akuo", kEnglishKeys, "type  there",
        "key Left Left Left Left Left Left Return"},
       Saved({"Hi שלום", " there"})},
      {"Backspace at the border of a run", "",
       {kEnglishKeys, "type Hi", kHebrewKeys, "type  akuo", kEnglishKeys, "type  there",
        "key Left Left Left Left Left Left BackSpace"},
       Saved({"Hi לום there"})},
      {"Delete at the border of a run", "",
       {kEnglishKeys, "type Hi", kHebrewKeys, "type  akuo", kEnglishKeys, "type  there",
        "key Left Left Left Left Left Left Delete"},
       Saved({"Hi שלוםthere"})},
  };
  PlayRows(rows);
}

// The desktop's Hebrew layout alone, keys pressed by their X key codes
// (a key name the layout lacks would make xdotool change the layout): the
// program's keyboard stays English, and Hebrew still reads as typed.
// בָּרָא in UTF-8, its points in Unicode's order: bet, qamats, dagesh, resh,
// qamats, alef; and the same with an alef after the bet's points.
constexpr const char* kBara = "\xD7\x91\xD6\xB8\xD6\xBC\xD7\xA8\xD6\xB8\xD7\x90";
constexpr const char* kBaraWithAlef = "\xD7\x91\xD6\xB8\xD6\xBC\xD7\x90\xD7\xA8\xD6\xB8\xD7\x90";

TEST_F(XLogicalTyping, DesktopHebrewLayout) {
  const std::string shalom = "38 45 30 32";  // the keys of שלום
  const std::string olam = "42 30 45 32";    // the keys of עולם
  const XKeyRow rows[] = {
      {"Hebrew words after English", "Hi\r\n", {"key ctrl+Home End", "key 65 " + shalom + " 65 " + olam},
       SavedUtf8("Hi שלום עולם"), "il", "ctrl+39"},
      {"Backspace and Delete", "Hi\r\n",
       {"key ctrl+Home End", "key 65 " + shalom + " BackSpace", "key ctrl+Home Delete"}, SavedUtf8("i שלו"), "il",
       "ctrl+39"},
      // One Left from the start of בָּרָא stands between the bet with its
      // dagesh and the qamats: an alef typed there goes after the qamats.
      {"a letter typed among a letter's points", kBara, {"key ctrl+Home Left 28"}, kBaraWithAlef, "il", "ctrl+39"},
      {"a letter typed among a letter's points, English document", std::string("Hi ") + kBara,
       {"key End Right Right Right Right 28"}, std::string("Hi ") + kBaraWithAlef, "il", "ctrl+39"},
      {"a Hebrew document", Windows1255Line("שלום"), {"key ctrl+Home End", "key 65 " + olam + " 65 12 11 10 13"},
       Windows1255Line("שלום עולם 3214"), "il", "ctrl+39"},
  };
  PlayRows(rows);
}

}  // namespace
}  // namespace nuvel::test

