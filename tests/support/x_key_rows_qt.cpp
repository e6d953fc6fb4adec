/*
 * Drives the real-X key tests. SetUp checks the tools, starts a display in a temporary folder, and
 * builds one ProgramRun and one XProgram that every row of the test shares. PlayRows writes each
 * row's document, sets its layout, and opens it in the running program or starts the program. It
 * then plays the steps through PlayStep, saves, and compares the saved bytes with the row's
 * expectation. PlayStep splits one step into a verb and an argument and maps it onto an XProgram
 * call.
 */
#include "tests/support/x_key_rows_qt.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace nuvel::test {

namespace {

// `text` cut at its line feeds.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
    lines.push_back(text.substr(from, at - from));
  // The piece after the last line feed is always kept, so "a\nb\n" gives "a", "b" and "", and an
  // empty text gives one empty line.
  lines.push_back(text.substr(from));
  return lines;
}

void ExpectOneLineChanged(const std::string& before, const std::string& saved, const std::string& line) {
  const std::vector<std::string> was = LinesOf(before);
  const std::vector<std::string> now = LinesOf(saved);
  // The line counts must match first, because lines are compared by index; a changed line that
  // gained or lost a line feed fails here.
  ASSERT_EQ(now.size(), was.size()) << "saved: " << saved;
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < was.size(); ++i) {
    if (now[i] != was[i]) changed.push_back(i);
  }
  ASSERT_EQ(changed.size(), 1u) << "saved: " << saved;
  // The reported line number is one-based.
  EXPECT_EQ(now[changed[0]], line) << "line " << changed[0] + 1;
}

}  // namespace

void XKeyRowsTest::SetUp() {
  const std::vector<std::string> missing = XDisplay::MissingTools();
  if (!missing.empty()) {
    std::string names;
    for (const std::string& tool : missing) names += (names.empty() ? "" : ", ") + tool;
    // FAIL and GTEST_SKIP both return from SetUp, so a missing tool never reaches the display
    // start.
    if (UnderCi()) FAIL() << "CI runs the real X key tests, and " << names << " is not installed (scripts/setup.sh)";
    GTEST_SKIP() << "real X key tests skipped: " << names << " not installed (scripts/setup.sh installs them)";
  }
  ASSERT_TRUE(root_.isValid());
  const std::filesystem::path root = root_.path().toStdString();
  std::string error;
  ASSERT_TRUE(display_.Start(root / "display", error)) << error;
  run_ = std::make_unique<ProgramRun>(root / "run");
  program_ = std::make_unique<XProgram>(display_, *run_);
}

void XKeyRowsTest::AddSettings(std::string_view iniLines) {
  // The user's settings once a start has made them; until then the factory
  // settings they are made from.
  const std::filesystem::path user = run_->UserIni();
  // Appends in binary mode, so iniLines must bring their own line ends. The file is chosen at each
  // call, so settings added after a start go to the user's file.
  std::ofstream(std::filesystem::exists(user) ? user : run_->program / "NuvelW.INI", std::ios::binary | std::ios::app)
      << iniLines;
}

bool XKeyRowsTest::PlayStep(const std::string& step, std::string& error) {
  // The verb is everything before the first space and the argument everything after it. "key
  // ctrl+Home Delete" gives "key" and "ctrl+Home Delete"; a step with no space has an empty
  // argument.
  const size_t blank = step.find(' ');
  const std::string verb = step.substr(0, blank);
  const std::string argument = blank == std::string::npos ? std::string() : step.substr(blank + 1);
  bool ok = false;
  if (verb == "key") {
    ok = program_->Keys(argument);
  } else if (verb == "type") {
    ok = program_->Type(argument);
  } else if (verb == "menu") {
    // "menu alt+l h": the last key chooses the item.
    const size_t last = argument.rfind(' ');
    // "alt+l h" splits at its last space into the opening keys "alt+l" and the item key "h".
    if (last == std::string::npos) {
      error = "a menu step names the keys that open the menu and the item's key";
      return false;
    }
    return program_->ChooseFromMenu(argument.substr(0, last), argument.substr(last + 1), error);
  } else if (verb == "primary" || verb == "clipboard") {
    ok = program_->SetSelection(verb, argument);
  } else if (verb == "primary?" || verb == "clipboard?") {
    // The program offers its selection once the keys are handled.
    const std::string which = verb.substr(0, verb.size() - 1);
    const QDeadlineTimer deadline(30000);  // as long as the other waits: it ends once the text is there
    std::string text;
    while ((text = program_->Selection(which)) != argument) {
      if (deadline.hasExpired()) {
        error = "the " + which + " selection reads \"" + text + "\"";
        return false;
      }
      QThread::msleep(25);
    }
    return true;
  } else if (verb == "click") {
    // std::stoi here and std::stoul below throw on an argument that is not a number, instead of
    // setting error.
    ok = program_->Click(std::stoi(argument));
  } else if (verb == "wait") {
    QThread::msleep(static_cast<unsigned long>(std::stoul(argument)));
    return true;
  } else if (verb == "window") {
    // A leading "!" flips the wait: "window !Save" waits until the active window's title no longer
    // contains "Save".
    const bool present = argument.empty() || argument[0] != '!';
    return program_->WaitForWindow(present ? argument : argument.substr(1), error, present);
  } else {
    error = "no such step";
    return false;
  }
  if (!ok) error = verb + " failed";
  return ok;
}

void XKeyRowsTest::PlayRows(std::span<const XKeyRow> rows) {
  for (const XKeyRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets a new name from the counter (row1.txt, row2.txt and so on), so a row never
    // reopens an earlier row's document.
    const std::string document = "row" + std::to_string(++documents_) + row.extension;
    ProgramRun::Write(run_->documents / document, row.before);
    ASSERT_TRUE(program_->SetLayout(row.layout)) << "setxkbmap " << row.layout;
    const std::string layout = program_->Layout();
    std::string error;
    // The first row starts the program, and so does a row after one that ended it.
    const bool opened = program_->Running() ? program_->Open(document, error) : program_->Start(document, error);
    ASSERT_TRUE(opened) << error;
    for (const std::string& step : row.steps) {
      ASSERT_TRUE(PlayStep(step, error)) << "step \"" << step << "\": " << error;
    }
    // SaveAndRead reads the file only after its stat changes and then stands still; nullopt means
    // nothing changed within the wait.
    const std::optional<std::string> saved = program_->SaveAndRead(document, row.saveKeys);
    ASSERT_TRUE(saved) << "the document was not saved; the active window is \"" << program_->ActiveWindowTitle()
                       << "\"; the program's errors: " << program_->Errors();
    if (row.oneLine) {
      ExpectOneLineChanged(row.before, *saved, row.after);
    } else {
      EXPECT_EQ(*saved, row.after);
    }
    // Compares setxkbmap -query after the steps with the output taken just after SetLayout, so a
    // step that switches the layout is caught.
    EXPECT_EQ(program_->Layout(), layout) << "the X keyboard layout changed";
  }
}

}  // namespace nuvel::test
