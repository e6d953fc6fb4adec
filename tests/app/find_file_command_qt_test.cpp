// Search | Find a File in the running program: its own window, looking in
// the active document's folder, and a file it finds opens in a document
// window.
#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/find_file_command_qt.h"
#include "app/main_commands_qt.h"
#include "filemanager/find_file_form_qt.h"
#include "filemanager/fm_form_qt.h"
#include "tests/support/program_fixture_qt.h"

namespace nuvel {
namespace {

class FindAFile : public test::ProgramFixture {};

TEST_F(FindAFile, LooksInTheActiveDocumentsFolderAndOpensWhatItFinds) {
  const std::string letter = WriteFile("letter.txt", "dear\r\n");
  const std::string other = WriteFile("other.txt", "found me\r\n");
  WriteFile("other.doc", "no\r\n");
  ASSERT_NE(Open(letter), nullptr);
  TFMForm* fm = program->FileForm1();
  ASSERT_NE(fm, nullptr);
  fm->hide();
  ASSERT_TRUE(form->Commands->Enabled(QStringLiteral("FindaFile1")));
  form->Commands->Run(QStringLiteral("FindaFile1"));
  TFindFileForm* w = FindAFileWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(fm->isVisible());  // the file manager is not what it shows
  EXPECT_EQ(w->Folder(), dir.path().toStdString() + "/");

  w->NamedEdit->setText("oth*.txt");
  QSignalSpy ended(w, &TFindFileForm::SearchEnded);
  w->FindNow();
  ASSERT_TRUE(ended.count() == 1 || ended.wait(10000));
  ASSERT_EQ(w->Results(), (std::vector<std::string>{other}));
  w->OpenResult(0);
  ASSERT_EQ(docs->Children().size(), 2u);
  EXPECT_EQ(docs->ActiveChild()->Caption(), other);
  // Again: its window comes forward, no second one.
  ASSERT_TRUE(docs->ActivateIfOpen(letter));
  ASSERT_EQ(docs->ActiveChild()->Caption(), letter);
  w->OpenResult(0);
  EXPECT_EQ(docs->Children().size(), 2u);
  EXPECT_EQ(docs->ActiveChild()->Caption(), other);

  // The toolbar button runs the same command; with no document it looks in
  // the home folder.
  for (TMDIChild* c : docs->Children()) c->close();
  QApplication::processEvents();
  w->hide();
  auto* button = form->findChild<QAbstractButton*>(QStringLiteral("FindFileButton1"));
  ASSERT_NE(button, nullptr);
  button->click();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Folder(), qgetenv("HOME").toStdString());
}

}  // namespace
}  // namespace nuvel
