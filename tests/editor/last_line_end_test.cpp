// A file of another program whose last line has no line end: its last line
// is the document's last, so Ctrl+End, Down and a click below the text land
// on it, what is typed there joins it, and the saved file gets a line end
// after it only where the writer pressed Enter. A file that ends with its
// line end keeps the empty line after it. An empty file, and a file of plain
// ASCII without a line end, take the UTF-8 locale's form and its LF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/command_numbers.h"
#include "core/conv_mode.h"
#include "tests/editor/heb_editor_test_support.h"
#include "tests/support/reading_order.h"
#include "tests/support/scoped_locale.h"
#include "tests/support/temp_program_folder.h"

namespace nuvel {
namespace {

using test::Own;

class LastLineEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    mode_ = GetConvMode();
    SetConvMode(2);
  }
  void TearDown() override { SetConvMode(mode_); }

  // Opens `file` in a document of the given direction, plays `steps` and
  // saves: "LAST" (Ctrl+End), "HOME" (Ctrl+Home), "END", "DOWN", "RET",
  // "BS", "CLICKBELOW" (a click below the text, past its lines' ends), "T
  // <text>" (typed, as the desktop's Hebrew layout gives Hebrew letters).
  std::string OpenEditSave(bool english, const std::string& file, const std::vector<std::string>& steps) {
    folder_.WriteFile("doc.txt", file);
    const std::string name = folder_.Folder() + "doc.txt";
    test::THebEditorFixture f(40, 8);
    f.editor.SetEngm(english);
    f.editor.LoadFromFile(name);
    for (const std::string& step : steps) {
      if (step.rfind("T ", 0) == 0) {
        f.Type(Own(step.substr(2)));
      } else if (step == "CLICKBELOW") {
        // Cells 10 pixels wide and 20 high; the text's end side of the window.
        const int32_t x = english ? f.host.ClientWidth() - 2 : 20;
        f.editor.MouseDown(x, 20 * (f.editor.LineCount() + 2) + 5, false);
        f.editor.MouseUp();
      } else {
        f.editor.DoCommand(test::StepCommand(step), 0);
      }
    }
    f.editor.SaveToFile(name);
    return folder_.ReadFile("doc.txt");
  }

  test::TempProgramFolder folder_;
  int mode_ = 0;
};

TEST_F(LastLineEnd, TheLastLineWithoutALineEndIsTheLastLineOfTheDocument) {
  const std::string price = "\xD7\xA9\xD7\x95\xD7\xA8\xD7\x94\n\xD7\x9E\xD7\x97\xD7\x99\xD7\xA8 12.5";  // שורה, מחיר 12.5
  const struct {
    const char* name;
    std::string file;
    std::vector<std::string> steps;
    std::string saved;
    std::string hebrew = {};  // saved from a Hebrew document, where that differs
  } rows[] = {
      {"Ctrl+End, a letter", "abc\ndef", {"LAST", "T X"}, "abc\ndefX"},
      {"Ctrl+End, Enter", "abc\ndef", {"LAST", "RET"}, "abc\ndef\n"},
      {"Ctrl+End, Enter, a letter", "abc\ndef", {"LAST", "RET", "T X"}, "abc\ndef\nX"},
      {"Ctrl+End, Backspace", "abc\ndef", {"LAST", "BS"}, "abc\nde"},
      {"Ctrl+End, Enter, Backspace", "abc\ndef", {"LAST", "RET", "BS"}, "abc\ndef"},
      {"CR LF line ends", "abc\r\ndef", {"LAST", "RET", "T X"}, "abc\r\ndef\r\nX"},
      // Ctrl+Home then stands at the start of "abc" in reading order, on its
      // first cell in an English document and on its last in a Hebrew one,
      // and Down keeps the column: "def" is reached at its start or its end.
      {"Down past the last line, a letter", "abc\ndef", {"HOME", "DOWN", "DOWN", "DOWN", "T X"}, "abc\nXdef",
       "abc\ndefX"},
      {"a click below the text, a letter", "abc\ndef", {"CLICKBELOW", "T X"}, "abc\ndefX"},
      {"a file that ends with its line end, Ctrl+End, a letter", "abc\ndef\n", {"LAST", "T X"}, "abc\ndef\nX\n"},
      {"a file that ends with its line end, Down past it", "abc\ndef\n", {"HOME", "DOWN", "DOWN", "DOWN", "T X"},
       "abc\ndef\nX\n"},
      {"a number at the end of a Hebrew line, Ctrl+End, a digit", price, {"LAST", "T 0"}, price + "0"},
      {"a Hebrew line, Ctrl+End, Enter, a Hebrew letter", price, {"LAST", "RET", "T א"},
       price + "\n\xD7\x90"},
  };
  // Plain ASCII is UTF-8 text under a UTF-8 locale and Windows-1255 lines
  // under another: both remember the last line end.
  for (const char* locale : {"C.UTF-8", "C"}) {
    test::ScopedLocale scoped(locale);
    for (const bool english : {true, false}) {
      for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.name) + (english ? ", English" : ", Hebrew") + ", " + locale);
        EXPECT_EQ(OpenEditSave(english, r.file, r.steps), english || r.hebrew.empty() ? r.saved : r.hebrew);
      }
    }
  }
}

TEST_F(LastLineEnd, AnEmptyFileAndALineWithoutItsEndTakeTheLocalesText) {
  const std::string shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";  // שלום
  const std::string olam = "\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D";    // עולם
  const struct {
    const char* name;
    const char* locale;
    std::string file;
    std::vector<std::string> steps;
    std::string saved;
  } rows[] = {
      {"an empty file, a Hebrew word", "C.UTF-8", "", {"T שלום"}, shalom},
      {"an empty file, two Hebrew lines", "C.UTF-8", "", {"T שלום", "RET", "T עולם"}, shalom + "\n" + olam},
      {"an empty file, a line and Enter", "C.UTF-8", "", {"T שלום", "RET"}, shalom + "\n"},
      {"ASCII without a line end, Enter, Hebrew", "C.UTF-8", "abc", {"END", "RET", "T שלום"}, "abc\n" + shalom},
      {"ASCII with its line end, Hebrew", "C.UTF-8", "abc\n", {"LAST", "T שלום"}, "abc\n" + shalom + "\n"},
      {"ASCII with CR LF, Hebrew", "C.UTF-8", "abc\r\n", {"LAST", "T שלום"}, "abc\r\n" + shalom + "\r\n"},
      // Another locale keeps the program's own text: Windows-1255 and CR LF.
      {"an empty file, another locale", "C", "", {"T שלום", "RET", "T עולם"}, "\xF9\xEC\xE5\xED\r\n\xF2\xE5\xEC\xED"},
  };
  for (const auto& r : rows) {
    test::ScopedLocale scoped(r.locale);
    for (const bool english : {true, false}) {
      SCOPED_TRACE(std::string(r.name) + (english ? ", English" : ", Hebrew"));
      EXPECT_EQ(OpenEditSave(english, r.file, r.steps), r.saved);
    }
  }
}

}  // namespace
}  // namespace nuvel
