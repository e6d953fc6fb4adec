/*
 * Tests the conversion wizard dialog and the command that runs it. The first test walks the
 * dialog's pages with Next and Prev and radio choices, and checks the page shown, which buttons
 * are enabled and what Choices() reports. The WizardCommand fixture starts a Program and gives its
 * document windows a BrowsePrompts whose files and folder each test sets beforehand. It also makes
 * empty in and out folders under a temporary directory. Run attaches the wizard to a fresh
 * MainCommands with a filler that answers the dialog, then runs the command by name; the tests
 * read the messages the recording sink collected and queue its answers.
 */
#include "tools/conversion_wizard_qt.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/conversion_wizard_command_qt.h"
#include "app/document_windows_qt.h"
#include "app/file_prompts.h"
#include "app/main_commands_qt.h"
#include "app/main_form_qt.h"
#include "app/mdi_child_qt.h"
#include "app/program_qt.h"
#include "core/shared_state.h"
#include "editor/heb_text_editor.h"
#include "tests/support/program_folder_test.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_program_folder.h"

namespace nuvel {
namespace {

namespace fs = std::filesystem;

// Picks the radio button at `index` in findChildren order among the group's buttons; the index is
// not checked against the count.
void Choose(QGroupBox* group, int index) { group->findChildren<QRadioButton*>()[index]->setChecked(true); }

// With Custom chosen on page 1, Next goes to page 6 and Prev from there back to page 1, so page 6
// sits between pages 1 and 2 on this path: 0, 1, 6, 2, 3, 4.
TEST(ConversionWizardDialog, PagesButtonsAndTheSummary) {
  test::TempProgramFolder folder;
  TWizrdFrm w;
  EXPECT_EQ(w.Notebook1->currentIndex(), 0);
  EXPECT_FALSE(w.Prev_Btn->isEnabled());
  EXPECT_FALSE(w.btn_ok->isEnabled());
  w.Next_Btn->click();
  Choose(w.RadioGroup1, 2);  // Custom
  w.Next_Btn->click();
  EXPECT_EQ(w.Notebook1->currentIndex(), 6);
  Choose(w.RadioGroup3, 1);  // Nuvel DOS
  w.Prev_Btn->click();
  EXPECT_EQ(w.Notebook1->currentIndex(), 1);
  // The second button of RadioGroup3 gives table index 1 in the custom source choice.
  EXPECT_EQ(w.Choices().sourceCustom.table, 1);
  w.Next_Btn->click();
  EXPECT_TRUE(w.RadioGroup3->findChildren<QRadioButton*>()[1]->isChecked()) << "the choice is kept";
  w.Next_Btn->click();
  ASSERT_EQ(w.Notebook1->currentIndex(), 2);
  EXPECT_TRUE(w.EditSource->isEnabled());
  w.Label4->setText("/docs/");
  w.EditSource->setText("in.txt");
  w.EditDest->setText("out.doc");
  w.Next_Btn->click();
  Choose(w.RadDest_Type, 4);  // RTF
  w.Next_Btn->click();
  ASSERT_EQ(w.Notebook1->currentIndex(), 4);
  EXPECT_FALSE(w.Next_Btn->isEnabled());
  EXPECT_TRUE(w.btn_ok->isEnabled());
  // The summary joins the folder shown in Label4 with the name in EditSource: "/docs/" and
  // "in.txt" give "/docs/in.txt".
  EXPECT_EQ(w.EditFG3->text(), QString("/docs/in.txt"));
  // The name is one left-to-right run.
  EXPECT_TRUE(w.LabelFG7->text().endsWith(QStringLiteral("out.doc.RTF\u2069"))) << w.LabelFG7->text().toStdString();
  // Choice 4 of RadDest_Type maps to the RTF destination.
  EXPECT_EQ(w.Choices().dest, WizardDest::Rtf);
  // "Now in Editor" has no source file to choose.
  w.Prev_Btn->click();
  w.Prev_Btn->click();
  w.Prev_Btn->click();
  Choose(w.RadioGroup1, 0);
  w.Next_Btn->click();
  EXPECT_FALSE(w.EditSource->isEnabled());
  EXPECT_TRUE(w.Choices().sources.empty());
}

// The browse service: the folder (for the destination) or the files given.
struct BrowsePrompts : FilePrompts {
  std::vector<std::string> sources;
  std::string folder;
  // Ignores every argument and returns the preset sources, so an empty vector reaches the wizard
  // as an empty choice.
  std::vector<std::string> OpenFileNames(const std::string&, const std::string&, const std::string&) override {
    return sources;
  }
  // Every save-name prompt is declined.
  std::optional<std::string> SaveFileName(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  TFileStrAnswer AskFileStr(const TFileStrRequest&) override { return {}; }
  // Always returns a value, even when `folder` was left empty.
  std::optional<std::string> FolderName(const std::string&, const std::string&) override { return folder; }
};

class WizardCommand : public test::ProgramFolderTest {
 protected:
  // Start must succeed before Documents() is read, and the prompts must be set before any command
  // can browse.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(program.Start({"nuvel"}, nullptr));
    docs = program.Documents();
    docs->SetPrompts(&prompts);
    in = fs::path(dir.path().toStdString()) / "in";
    out = fs::path(dir.path().toStdString()) / "out";
    fs::create_directories(in);
    fs::create_directories(out);
  }
  // Clearing the modified flag first keeps close() from asking about unsaved changes.
  void TearDown() override {
    for (TMDIChild* c : docs->Children()) {
      c->HebDoc().SetModified(false);
      c->close();
    }
    ProgramFolderTest::TearDown();
  }
  // Runs the command with the dialog answered by `fill`.
  void Run(std::function<void(TWizrdFrm&)> fill) {
    // A fresh MainCommands per run; the lambda calls fill on the dialog and then returns true.
    MainCommands commands({}, nullptr);
    AttachConversionWizard(commands, *docs, {[fill](TWizrdFrm& w) {
                             fill(w);
                             return true;
                           }});
    commands.Run("ConversionWizard1");
  }
  // Runs the command over the sources the browse gives, into the folder it
  // gives, from Windows text to Nuvel DOS.
  void RunSourcesIntoNuvelDos() {
    Run([](TWizrdFrm& w) {
      w.Next_Btn->click();
      Choose(w.RadioGroup1, 2);  // Custom: Windows (CP1255), Nuvel Windows line ends
      w.Next_Btn->click();
      // This second Next passes page 6, the custom table at its default, to reach page 2.
      w.Next_Btn->click();
      ASSERT_EQ(w.Page(), 2);
      // BitBtn1 browses for the sources and BitBtn2 for the destination folder, both answered by
      // BrowsePrompts.
      w.BitBtn1->click();
      w.BitBtn2->click();
      w.Next_Btn->click();
      Choose(w.RadDest_Type, 3);  // Nuvel DOS
      w.Next_Btn->click();
    });
  }
  // Binary mode keeps the "\r\n" bytes unchanged.
  static void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

  QTemporaryDir dir;
  test::RecordingMessageSink sink;
  BrowsePrompts prompts;
  Program program;
  DocumentWindows* docs = nullptr;
  fs::path in, out;
};

// Both files convert, so the last message counts "2 of 2", and the sources stay byte for byte as
// written.
TEST_F(WizardCommand, SeveralFilesIntoAFolderLeaveTheSourcesAsTheyWere) {
  const std::string hebrew = "\xF9\xEC\xE5\xED\r\n";
  Write(in / "a.txt", hebrew);
  Write(in / "b.txt", hebrew);
  prompts.sources = {(in / "a.txt").string(), (in / "b.txt").string()};
  prompts.folder = out.string();
  RunSourcesIntoNuvelDos();
  EXPECT_TRUE(fs::exists(out / "a.nvs"));
  EXPECT_TRUE(fs::exists(out / "b.nvs"));
  EXPECT_EQ(test::ReadWholeFile(in / "a.txt"), hebrew);
  EXPECT_TRUE(docs->Children().empty()) << "nothing is left open";
  ASSERT_FALSE(sink.requests.empty());
  EXPECT_NE(sink.requests.back().text.find("2 of 2"), std::string::npos) << sink.requests.back().text;
}

// Cancel at the question about points the destination's form cannot hold:
// that file is listed as not converted, and the count says so.
TEST_F(WizardCommand, AFileWhoseSaveIsCancelledIsListedAsNotConverted) {
  // The pointed file needs the conversion tables to reach the question about points.
  folder.CopyShippedFile("DIDOD.drf");  // the conversion tables
  const std::string hebrew = "\xF9\xEC\xE5\xED\r\n";
  Write(in / "a.txt", hebrew);
  Write(in / "pointed.txt", "\xE1\xCC\xE9\r\n");  // bet with dagesh, yod
  prompts.sources = {(in / "a.txt").string(), (in / "pointed.txt").string()};
  prompts.folder = out.string();
  // The single queued Cancel answers that question for pointed.txt. This gives three messages: the
  // question, the listing of the file as cancelled, and the count "1 of 2".
  sink.answers = {platform::mrCancel};
  RunSourcesIntoNuvelDos();
  EXPECT_TRUE(fs::exists(out / "a.nvs"));
  EXPECT_FALSE(fs::exists(out / "pointed.nvs"));
  std::vector<std::string> told;
  for (const auto& r : sink.requests) told.push_back(r.text);
  ASSERT_EQ(told.size(), 3u) << testing::PrintToString(told);
  EXPECT_NE(told[0].find("cannot hold all the points"), std::string::npos) << told[0];
  EXPECT_NE(told[1].find("pointed.txt"), std::string::npos) << told[1];
  EXPECT_NE(told[1].find("cancelled"), std::string::npos) << told[1];
  EXPECT_NE(told[2].find("1 of 2"), std::string::npos) << told[2];
}

// A blank window is opened first, so the converted file must get its own window: two children,
// found by the source path, with the blank one still empty.
TEST_F(WizardCommand, AnEinsteinFileIsCleanedUpInItsOwnWindowAndLeftInTheEditor) {
  TMDIChild* other = docs->New1Click();
  ASSERT_NE(other, nullptr);
  Write(in / "e.txt", "a\xC9" "b\xDE" "c\r\n");
  prompts.sources = {(in / "e.txt").string()};
  Run([](TWizrdFrm& w) {
    w.Next_Btn->click();
    Choose(w.RadioGroup1, 6);  // Einstein
    w.Next_Btn->click();
    w.BitBtn1->click();
  });
  ASSERT_EQ(docs->Children().size(), 2u);
  TMDIChild* converted = docs->FindChild((in / "e.txt").string());
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(converted->HebDoc().Text().substr(0, 4), "ab-c");
  EXPECT_EQ(other->HebDoc().TextLength(), 0) << "the other window is untouched";
}

TEST_F(WizardCommand, AMissingSourceIsReported) {
  // No Next is clicked. The filler picks choice 3 and names a file that does not exist, so the
  // command only reports that name and opens no window.
  Run([this](TWizrdFrm& w) {
    Choose(w.RadioGroup1, 3);
    w.Label4->setText(QString::fromStdString(in.string() + "/"));
    w.EditSource->setText("gone.txt");
  });
  ASSERT_FALSE(sink.requests.empty());
  EXPECT_NE(sink.requests.back().text.find("gone.txt"), std::string::npos);
  EXPECT_TRUE(docs->Children().empty());
}

}  // namespace
}  // namespace nuvel
