// Where the caret lands on a mixed line, with real X key and mouse events in
// the built program: Home, End, a click past the line's end, Ctrl+Home,
// Ctrl+End and Up and Down onto a line that starts or ends with a run of
// the other direction, a number or a bracket, each followed by Backspace,
// Delete, a Latin letter, a Hebrew letter (the program's Hebrew keyboard,
// or the desktop's Hebrew layout by key code) or a digit; and Backspace
// and Delete on pointed letters. The files are UTF-8, as another program
// writes them, and each saved file holds the text in reading order.
#include "tests/support/x_key_rows_qt.h"

namespace nuvel::test {
namespace {

using XLineEnds = XKeyRowsTest;

// The keyboards by the Languages menu's items.
constexpr const char* kEnglishKeys = "menu alt+l e";
constexpr const char* kHebrewKeys = "menu alt+l h";

// A file's lines, each ended by a line feed.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (const std::string_view line : lines) (out += line) += '\n';
  return out;
}

// A click at the middle of the window lands on whichever line is there:
// the document is `line` many times over, and the row changes one of them
// into `after`.
XKeyRow ClickRow(std::string name, std::string_view line, std::vector<std::string> steps, std::string after) {
  std::string text;
  for (int i = 0; i < 80; ++i) (text += line) += '\n';
  return {std::move(name), text, std::move(steps), std::move(after), "us", "ctrl+s", ".txt", true};
}

// The interface in English, so that the menus' keys are the English ones.
void EnglishInterface(ProgramRun& run) {
  ProgramRun::Write(run.program / "NuvelW.INI", "[StartUp]\r\nEng_Prompts=English\r\n");
}

// A document's last line is the empty one after its last line end: Ctrl+End
// goes there, and Up from there onto the line above.
TEST_F(XLineEnds, HebrewDocument) {
  EnglishInterface(Run());
  const std::string_view longLine = "שורה ראשונה וארוכה מאוד";
  const XKeyRow rows[] = {
      {"price, End, Backspace", "מחיר 12.5", {"key End BackSpace"}, "מחיר 12."},
      {"date, End, Backspace", "תאריך 2024/05/12", {"key End BackSpace"}, "תאריך 2024/05/1"},
      {"price, End, a digit", "מחיר 12.5", {"key End", "type 0"}, "מחיר 12.50"},
      {"price, End, Delete", "מחיר 12.5", {"key End Delete"}, "מחיר 12.5"},
      {"English at the end, End, a letter", "שלום Hello", {kEnglishKeys, "key End", "type z"}, "שלום Helloz"},
      {"English at the end, End, a Hebrew letter", "שלום Hello", {kHebrewKeys, "key End", "type t"}, "שלום Helloא"},
      {"English at the end, End, the desktop's Hebrew layout", "שלום Hello", {"key End 38"}, "שלום Helloש", "il",
       "ctrl+39"},
      ClickRow("a click left of the text, a letter", "שלום Hello", {kEnglishKeys, "click 1", "type z"}, "שלום Helloz"),
      ClickRow("a click left of the text, Backspace", "שלום Hello", {"click 1", "key BackSpace"}, "שלום Hell"),
      ClickRow("a click left of the text, a Hebrew letter", "שלום Hello", {kHebrewKeys, "click 1", "type t"},
               "שלום Helloא"),
      ClickRow("a click left of a number, a digit", "מחיר 12.5", {"click 1", "type 7"}, "מחיר 12.57"),
      ClickRow("a click left of a number, Backspace", "מחיר 12.5", {"click 1", "key BackSpace"}, "מחיר 12."),
      {"Down, Home, Delete", Lines({"שורה", "Hello world בתוך שורה"}), {"key Down Home Delete"},
       Lines({"שורה", "ello world בתוך שורה"})},
      {"Down, Home, a Hebrew letter", Lines({"שורה", "Hello world בתוך שורה"}),
       {kHebrewKeys, "key Down Home", "type t"}, Lines({"שורה", "אHello world בתוך שורה"})},
      {"Down, Home, Backspace", Lines({"שורה", "Hello world"}), {"key Down Home BackSpace"},
       Lines({"שורהHello world"})},
      {"Down, Home, a digit", Lines({"שורה", "Hello world"}), {"key Down Home", "type 3"},
       Lines({"שורה", "3Hello world"})},
      {"Down, End, Delete joins in reading order", Lines({"שורה", "Hello", "עולם"}), {"key Down End Delete"},
       Lines({"שורה", "Helloעולם"})},
      {"a number at the start, Home, Delete", "50% הנחה", {"key Home Delete"}, "0% הנחה"},
      {"a number at the end, End, Backspace", "הנחה 50%", {"key End BackSpace"}, "הנחה 50"},
      {"a number at the start, Ctrl+Home, a digit", Lines({"12.5 מחיר", "שורה"}), {"key ctrl+End ctrl+Home", "type 9"},
       Lines({"912.5 מחיר", "שורה"})},
      {"Ctrl+End, Up onto a number's start, Delete", Lines({"שורה", "50% הנחה"}), {"key ctrl+End Up Delete"},
       Lines({"שורה", "0% הנחה"})},
      {"Ctrl+End, Up onto English at the start, a Hebrew letter", Lines({"שורה", "Hello בתוך"}),
       {kHebrewKeys, "key ctrl+End Up", "type t"}, Lines({"שורה", "אHello בתוך"})},
      {"brackets at the end, End, Backspace", "שלום (Hello)", {"key End BackSpace"}, "שלום (Hello"},
      {"brackets at the end, End, a Hebrew letter", "שלום (עולם)", {kHebrewKeys, "key End", "type t"},
       "שלום (עולם)א"},
      {"Up onto a number's start, Delete", Lines({"50% הנחה", longLine}), {"key Down Up Delete"},
       Lines({"0% הנחה", longLine})},
      {"Down onto English at the end, Backspace", Lines({longLine, "שלום Hello"}), {"key End Down BackSpace"},
       Lines({longLine, "שלום Hell"})},
      {"Down onto a number at the end, a digit", Lines({longLine, "מחיר 12.5"}), {"key End Down", "type 0"},
       Lines({longLine, "מחיר 12.50"})},
  };
  PlayRows(rows);
}

TEST_F(XLineEnds, EnglishDocument) {
  EnglishInterface(Run());
  const XKeyRow rows[] = {
      {"Hebrew at the end, End, Backspace", "Hello שלום", {"key End BackSpace"}, "Hello שלו"},
      {"Hebrew at the end, End, a letter", "Hello שלום", {kEnglishKeys, "key End", "type z"}, "Hello שלוםz"},
      {"Hebrew at the end, End, a digit", "Hello שלום", {"key End", "type 5"}, "Hello שלום5"},
      {"Hebrew at the end, End, a Hebrew letter", "Hello שלום", {kHebrewKeys, "key End", "type t"}, "Hello שלוםא"},
      {"Hebrew at the end, End, Delete", "Hello שלום", {"key End Delete"}, "Hello שלום"},
      ClickRow("a click right of the text, a letter", "Hello שלום", {kEnglishKeys, "click 1", "type z"}, "Hello שלוםz"),
      ClickRow("a click right of the text, Backspace", "Hello שלום", {"click 1", "key BackSpace"}, "Hello שלו"),
      ClickRow("a click right of the text, a digit", "Hello (שלום)", {"click 1", "type 2"}, "Hello (שלום)2"),
      {"line 2, Home, a Hebrew letter", Lines({"abc", "שלום Hello"}), {kHebrewKeys, "key Down Home", "type t"},
       Lines({"abc", "אשלום Hello"})},
      {"line 2, Home, the desktop's Hebrew layout", Lines({"abc", "שלום Hello"}), {"key Down Home 28"},
       Lines({"abc", "אשלום Hello"}), "il", "ctrl+39"},
      {"line 2, Home, Delete", Lines({"abc", "שלום Hello"}), {"key Down Home Delete"}, Lines({"abc", "לום Hello"})},
      {"line 2, Home, Backspace joins in reading order", Lines({"abc", "שלום Hello"}), {"key Down Home BackSpace"},
       Lines({"abcשלום Hello"})},
      {"line 2, Home, a letter", Lines({"abc", "שלום Hello"}), {kEnglishKeys, "key Down Home", "type z"},
       Lines({"abc", "zשלום Hello"})},
      {"line 2, Home, a digit", Lines({"abc", "שלום Hello"}), {"key Down Home", "type 4"},
       Lines({"abc", "4שלום Hello"})},
      {"Ctrl+Home, a word", Lines({"line one"}), {kEnglishKeys, "key ctrl+Home", "type Hello"},
       Lines({"Helloline one"})},
      {"Ctrl+End, Up onto Hebrew at the start, Delete", Lines({"abc", "שלום Hello"}), {"key ctrl+End Up Delete"},
       Lines({"abc", "לום Hello"})},
      {"brackets at the end, End, Backspace", "Hello (שלום)", {"key End BackSpace"}, "Hello (שלום"},
      {"a number in Hebrew at the end, End, Backspace", "Sum שקל 12.5", {"key End BackSpace"}, "Sum שקל 12."},
      {"a date in Hebrew at the end, End, a digit", "Date תאריך 2024/05/12", {"key End", "type 3"},
       "Date תאריך 2024/05/123"},
      {"Up onto Hebrew at the end, Backspace", Lines({"Hello שלום", "abcdefghijklmnop"}), {"key Down End Up BackSpace"},
       Lines({"Hello שלו", "abcdefghijklmnop"})},
      {"Down onto Hebrew at the start, Delete", Lines({"abc", "שלום Hello"}), {"key Down Delete"},
       Lines({"abc", "לום Hello"})},
  };
  PlayRows(rows);
}

// Backspace and Delete take a letter with its points and never leave a
// point without its letter; Left and Right still stop on a point, and
// there the keys take that point alone.
TEST_F(XLineEnds, PointedLetters) {
  EnglishInterface(Run());
  // בָּרָא as other programs write it, the points in Unicode's order: bet,
  // qamats, dagesh, resh, qamats, alef.
  const std::string bara = "\xD7\x91\xD6\xB8\xD6\xBC\xD7\xA8\xD6\xB8\xD7\x90";
  const std::string raa = "\xD7\xA8\xD6\xB8\xD7\x90";
  const XKeyRow rows[] = {
      {"Delete at a shin with its dot and vowel", Lines({"שָׁלוֹם"}), {"key ctrl+Home Delete"}, Lines({"לוֹם"})},
      {"Delete at a bet with dagesh and vowel", Lines({bara}), {"key ctrl+Home Delete"}, Lines({raa})},
      {"Delete at a letter with a meteg", Lines({"הָֽאָדָם"}), {"key ctrl+Home Delete"}, Lines({"אָדָם"})},
      {"Left stops on the qamats, Delete takes it", Lines({bara}), {"key ctrl+Home Left Delete"},
       Lines({"\xD7\x91\xD6\xBC\xD7\xA8\xD6\xB8\xD7\x90"})},
      {"Left stops on the qamats, Backspace takes the letter and its points", Lines({bara}),
       {"key ctrl+Home Left BackSpace"}, Lines({raa})},
      // The program keeps bet with dagesh as one letter of its own: two steps
      // put the caret after the qamats.
      {"Backspace after a letter's last point takes that point", Lines({bara}), {"key ctrl+Home Left Left BackSpace"},
       Lines({"\xD7\x91\xD6\xBC\xD7\xA8\xD6\xB8\xD7\x90"})},
      {"English document: Home, Delete at a pointed letter", Lines({"Hi", "שָׁלוֹם Hi"}), {"key Down Home Delete"},
       Lines({"Hi", "לוֹם Hi"})},
      {"English document: End, Backspace after a pointed word", Lines({"Hi " + bara}), {"key End BackSpace"},
       Lines({"Hi \xD7\x91\xD6\xB8\xD6\xBC\xD7\xA8\xD6\xB8"})},
  };
  PlayRows(rows);
}

}  // namespace
}  // namespace nuvel::test
