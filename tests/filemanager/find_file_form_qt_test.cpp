// The Find a File window over a folder tree of the test's own: the files
// listed are exactly the matching ones, a long search runs between the
// window's events and Stop ends it, a result opens on Enter or a double
// click, and the window speaks Hebrew in the Hebrew interface.
#include "filemanager/find_file_form_qt.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/shared_state.h"
#include "tests/support/folder_permissions_hold.h"
#include "tests/support/temp_program_folder.h"

namespace nuvel {
namespace {

namespace fs = std::filesystem;

// "ספר" (book) in UTF-8.
const std::string kSefer = "\xD7\xA1\xD7\xA4\xD7\xA8";

class FindFileWindow : public testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& name : {std::string("a.txt"), std::string("b.doc"), std::string("sub/c.txt"),
                                     "sub/" + kSefer + ".txt", "sub/deep/" + kSefer + ".doc", std::string("open/x.txt")}) {
      fs::create_directories((root / name).parent_path());
      std::ofstream(root / name) << "x";
    }
    TFindFileForm::Hooks hooks;
    hooks.open = [this](const std::string& path) { opened.push_back(path); };
    hooks.chooseFolder = [this](const std::string&) { return std::optional<std::string>(root.string() + "/sub"); };
    form = std::make_unique<TFindFileForm>(std::move(hooks));
    form->show();
  }
  void TearDown() override { EngPrompts = true; }

  // Runs a search to its end and gives the names found below the root.
  std::set<std::string> Search(const std::string& patterns, bool subfolders) {
    form->SetFolder(root.string());
    form->NamedEdit->setText(QString::fromStdString(patterns));
    form->SubfoldersCheck->setChecked(subfolders);
    QSignalSpy ended(form.get(), &TFindFileForm::SearchEnded);
    QTest::mouseClick(form->FindNowBtn, Qt::LeftButton);
    EXPECT_TRUE(ended.count() == 1 || ended.wait(20000));
    std::set<std::string> names;
    for (const std::string& path : form->Results()) names.insert(path.substr(root.string().size() + 1));
    return names;
  }

  test::TempProgramFolder folder;
  fs::path root = fs::path(folder.ConfigFolder()) / "tree";
  std::unique_ptr<TFindFileForm> form;
  std::vector<std::string> opened;
};

TEST_F(FindFileWindow, ListsExactlyTheMatchingFilesWithTheirCount) {
  EXPECT_EQ(Search("*.txt", true),
            (std::set<std::string>{"a.txt", "sub/c.txt", "sub/" + kSefer + ".txt", "open/x.txt"}));
  EXPECT_EQ(form->CountLabel->text(), "4 files found");
  EXPECT_EQ(form->ResultList->topLevelItemCount(), 4);
  EXPECT_EQ(Search("*.txt", false), (std::set<std::string>{"a.txt"}));
  EXPECT_EQ(Search("?" + kSefer.substr(2) + ".*;b.doc", true),
            (std::set<std::string>{"b.doc", "sub/" + kSefer + ".txt", "sub/deep/" + kSefer + ".doc"}));
  // The Hebrew name shows as it reads, its folder beside it.
  bool shown = false;
  for (int i = 0; i < form->ResultList->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = form->ResultList->topLevelItem(i);
    if (item->text(0) == QString::fromUtf8(kSefer + ".doc")) {
      shown = true;
      EXPECT_EQ(item->text(1).toStdString(), root.string() + "/sub/deep");
    }
  }
  EXPECT_TRUE(shown);
  EXPECT_TRUE(form->FindNowBtn->isEnabled());
  EXPECT_FALSE(form->StopBtn->isEnabled());
  // Browse takes another folder.
  QTest::mouseClick(form->BrowseBtn, Qt::LeftButton);
  EXPECT_EQ(form->Folder(), root.string() + "/sub");
}

TEST_F(FindFileWindow, AFolderThatCannotBeReadIsPassedOver) {
  fs::create_directories(root / "locked");
  std::ofstream(root / "locked" / "y.txt") << "y";
  fs::permissions(root / "locked", fs::perms::none);
  std::set<std::string> found;
  {
    test::FolderPermissionsHold hold;
    found = Search("*.txt", true);
  }
  fs::permissions(root / "locked", fs::perms::owner_all);
  EXPECT_EQ(found, (std::set<std::string>{"a.txt", "sub/c.txt", "sub/" + kSefer + ".txt", "open/x.txt"}));
}

TEST_F(FindFileWindow, ALongSearchLeavesTheWindowFreeAndStopEndsIt) {
  // More entries than many steps look at.
  for (int d = 0; d < 40; ++d) {
    const fs::path sub = root / "many" / std::to_string(d);
    fs::create_directories(sub);
    for (int f = 0; f < 60; ++f) std::ofstream(sub / (std::to_string(f) + ".log")) << "";
  }
  form->SetFolder(root.string());
  form->NamedEdit->setText("*.log");
  form->FindNow();
  // The command came back before the search was over.
  EXPECT_TRUE(form->Searching());
  EXPECT_FALSE(form->FindNowBtn->isEnabled());
  EXPECT_TRUE(form->StopBtn->isEnabled());
  QCoreApplication::processEvents();  // one turn of the event loop: one step
  EXPECT_TRUE(form->Searching());
  QTest::mouseClick(form->StopBtn, Qt::LeftButton);
  EXPECT_FALSE(form->Searching());
  const int listed = form->ResultList->topLevelItemCount();
  EXPECT_LT(listed, 2400);
  EXPECT_TRUE(form->CountLabel->text().startsWith("Stopped: ")) << form->CountLabel->text().toStdString();
  QTest::qWait(50);
  EXPECT_EQ(form->ResultList->topLevelItemCount(), listed);  // nothing more came

  QSignalSpy ended(form.get(), &TFindFileForm::SearchEnded);
  form->FindNow();
  ASSERT_TRUE(ended.wait(30000));
  EXPECT_EQ(form->ResultList->topLevelItemCount(), 2400);
  EXPECT_EQ(form->CountLabel->text(), "2400 files found");
}

TEST_F(FindFileWindow, EnterAndDoubleClickOpenTheResult) {
  ASSERT_EQ(Search("*.doc", true).size(), 2u);
  const std::vector<std::string> results = form->Results();
  form->ResultList->setFocus();
  form->ResultList->setCurrentItem(form->ResultList->topLevelItem(1));
  QTest::keyClick(form->ResultList, Qt::Key_Return);
  ASSERT_EQ(opened, (std::vector<std::string>{results[1]}));
  const QRect cell = form->ResultList->visualItemRect(form->ResultList->topLevelItem(0));
  // A double click as the mouse gives it: a click, then the second press.
  QTest::mouseClick(form->ResultList->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(form->ResultList->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(opened, (std::vector<std::string>{results[1], results[0]}));
}

TEST_F(FindFileWindow, SpeaksHebrewInTheHebrewInterface) {
  folder.CopyShippedFile("NuvStr.DLL");
  EngPrompts = false;
  TFindFileForm hebrew({});
  EXPECT_EQ(hebrew.windowTitle(), QString::fromUtf8("חיפוש קובץ"));
  EXPECT_EQ(hebrew.FindNowBtn->text(), QString::fromUtf8("&חפש עכשיו"));
  EXPECT_EQ(hebrew.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(hebrew.NamedEdit->layoutDirection(), Qt::LeftToRight);
}

}  // namespace
}  // namespace nuvel
