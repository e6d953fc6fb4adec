// Every menu of the main window (the menu bar included), the document's
// pop-up menu and the file manager's menus, in the English and the Hebrew
// interface, with long Reopen and Favorites lists, an e-book with more
// bookmarks than its menus show, a Palm desktop and two file manager
// windows: every shown item has an accelerator letter, and no two shown
// items of one menu share one.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/document_windows_qt.h"
#include "app/main_form_qt.h"
#include "app/mdi_child_qt.h"
#include "app/program_qt.h"
#include "editor/heb_text_editor.h"
#include "core/menu_mru_qt.h"
#include "core/shared_state.h"
#include "filemanager/fm_form_qt.h"
#include "formats/doc_file.h"
#include "formats/palm_desktop.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_program_folder.h"

namespace nuvel {
namespace {

// The item's accelerator: the letter or digit after the first single "&";
// none when it has none (a blank or a sign after it is no key to press).
QChar Accelerator(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return text[i + 1].isLetterOrNumber() ? text[i + 1].toUpper() : QChar();
  }
  return {};
}

// How many single "&" the text holds ("&&" shows an "&").
int Marks(const QString& text) {
  int n = 0;
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') ++n;
    ++i;
  }
  return n;
}

// Checks the shown items of one menu level; `where` names it in the report.
void CheckItems(const QList<QAction*>& actions, const std::string& where, std::vector<std::string>& problems) {
  std::map<QChar, QString> seen;
  for (QAction* a : actions) {
    if (a->isSeparator() || !a->isVisible()) continue;
    const QString text = a->text();
    const QChar key = Accelerator(text);
    if (key.isNull()) {
      problems.push_back(where + ": \"" + text.toStdString() + "\" has no letter");
    } else if (Marks(text) > 1) {
      problems.push_back(where + ": \"" + text.toStdString() + "\" marks more than one letter");
    } else if (auto it = seen.find(key); it != seen.end()) {
      problems.push_back(where + ": \"" + text.toStdString() + "\" and \"" + it->second.toStdString() +
                         "\" share " + QString(key).toStdString());
    } else {
      seen.emplace(key, text);
    }
    if (QMenu* sub = a->menu()) {
      const QString name = text.isEmpty() ? sub->title() : text;
      CheckItems(sub->actions(), where + " > " + name.toStdString(), problems);
    }
  }
}

class MenuLetters : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    saved_ = ProgPath;
    const bool hebrew = GetParam();
    folder.WriteFile("NuvelW.INI", std::string("[StartUp]\r\nEng_Prompts=") + (hebrew ? "Hebrew" : "English") +
                                       "\r\n[FileManager]\r\nNumber=1\r\n");
    folder.CopyShippedFile("NuvStr.DLL");
    // A stand-in Palm desktop with one user, so that the pop-up shows its Palm items.
    const std::filesystem::path desktop = std::filesystem::path(folder.ConfigFolder()) / "palm";
    std::filesystem::create_directories(desktop);
    std::string users(13, '\0');
    users[0] = 1;
    users += std::string("\x0c\x00\x00\x00", 4) + "\x04" "Dana" "\x05" "DanaF";
    std::ofstream(desktop / "users.dat", std::ios::binary) << users;
    ASSERT_TRUE(SetPalmDesktopFolder(desktop.string()));
    ASSERT_TRUE(program.Start({"nuvel"}, nullptr));
    form = program.MainForm();
    form->show();
  }
  void TearDown() override {
    ProgPath = saved_;
    EngPrompts = true;
  }

  test::TempProgramFolder folder;
  test::RecordingMessageSink sink;
  Program program;
  TMainForm* form = nullptr;
  std::string saved_;
};

TEST_P(MenuLetters, EveryItemOfAMenuHasALetterOfItsOwn) {
  // Long lists: the 12th favourite and beyond take letters too.
  auto* favorites = form->findChild<TNvcMenuMRU*>(QStringLiteral("Favorites"));
  auto* reopen = form->findChild<TNvcMenuMRU*>(QStringLiteral("ReopenMRU"));
  ASSERT_NE(favorites, nullptr);
  ASSERT_NE(reopen, nullptr);
  // A name's "&" is no letter.
  for (int i = 20; i >= 1; --i) {
    favorites->MRUAdd(QStringLiteral("/home/writer/favourite%1%2.txt").arg(i).arg(i == 5 ? "R&D" : ""));
    reopen->MRUAdd(QStringLiteral("/home/writer/recent%1%2.txt").arg(i).arg(i == 5 ? " & more" : ""));
  }
  // An e-book of 20 bookmarks: 16 of them and "More" on the Palm menu and
  // in the pop-up; one name holds an "&", which is no letter.
  const std::string book = folder.ConfigFolder() + "book.pdb";
  {
    TDocFile doc = TDocFile::CreateNew(book, true, "Book");
    std::string text;
    for (int i = 0; i < 20; ++i) {
      doc.AddBookmark((i == 3 ? "Tom & Jerry " : "Chapter ") + std::to_string(i), static_cast<int64_t>(text.size()),
                      -1, -1);
      text += "line " + std::to_string(i) + "\r\n";
    }
    doc.Save(text);
  }
  program.Documents()->OpenFile(book, 255, false);
  TMDIChild* child = program.Documents()->ActiveChild();
  ASSERT_NE(child, nullptr);
  ASSERT_NE(child->DocFile, nullptr);
  emit form->Menu(QStringLiteral("Palm1"))->aboutToShow();

  TFMForm* files = program.FileForm1();
  ASSERT_NE(files, nullptr);
  files->Action(QStringLiteral("NewWin"))->trigger();
  ASSERT_NE(program.FileForm2(), nullptr);

  int jumps = 0;
  for (QAction* a : form->Menu(QStringLiteral("Palm1"))->actions())
    jumps += a->objectName().startsWith(QLatin1String("BookmarkMenuJump")) && a->isVisible();
  EXPECT_EQ(jumps, 16);
  EXPECT_TRUE(form->Item(QStringLiteral("MoreBookmarks1"))->isVisible());
  EXPECT_TRUE(form->Menu(QStringLiteral("Window1"))->findChild<QAction*>(QStringLiteral("FileForm2"))->isVisible());

  std::vector<std::string> problems;
  CheckItems(form->menuBar()->actions(), "menu bar", problems);
  CheckItems(form->PopupMenu1->actions(), "main window pop-up", problems);

  // The document's pop-up, with a selection so that every item shows.
  child->HebDoc().SelectAll(true);
  bool popped = false;
  auto before = program.Documents()->OnChildPopup;
  program.Documents()->OnChildPopup = [&](TMDIChild& c, QMenu& menu) {
    if (before) before(c, menu);
    CheckItems(menu.actions(), "document pop-up", problems);
    // In the Hebrew interface every item of the pop-up reads Hebrew.
    if (GetParam()) {
      for (QAction* a : menu.actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        const QString text = a->text();
        const bool latin = std::any_of(text.begin(), text.end(),
                                       [](QChar c) { return c.unicode() < 0x80 && c.isLetter(); });
        EXPECT_FALSE(latin) << a->objectName().toStdString() << ": " << text.toStdString();
      }
    }
    auto* palm = menu.findChild<QAction*>(QStringLiteral("CheckPalm1"));
    EXPECT_TRUE(palm && palm->isVisible()) << "the Palm items show";
    auto* marks = menu.findChild<QMenu*>(QStringLiteral("Bookmark2"));
    EXPECT_TRUE(marks && marks->actions().size() == 17) << "16 bookmarks and More";
    popped = true;
    QTimer::singleShot(0, &menu, &QMenu::close);
  };
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), child->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(child, &event);
  EXPECT_TRUE(popped);
  program.Documents()->OnChildPopup = before;

  CheckItems(files->menuBar()->actions(), "file manager", problems);
  CheckItems(files->PopupMenu1->actions(), "file manager pop-up", problems);

  std::string report;
  for (const std::string& p : problems) report += p + "\n";
  EXPECT_TRUE(problems.empty()) << report;

  // The letters a desktop user knows.
  if (!GetParam()) {
    for (const auto& [name, key] : std::vector<std::pair<const char*, char>>{
             {"Save1", 'S'}, {"SaveAs1", 'A'}, {"Print1", 'P'}, {"Copy1", 'C'}, {"Paste1", 'P'}, {"Replace1", 'R'}}) {
      EXPECT_EQ(Accelerator(form->Item(QString::fromLatin1(name))->text()), QChar(key)) << name;
    }
  }
}

// A document's tab shows its path left to right, "/" first, in the Hebrew
// interface as in the English one.
TEST_P(MenuLetters, ATabShowsItsPathLeftToRight) {
  const std::string name = "/tmp/nuvel-tab/heb.txt";
  const QString text = program.Documents()->TabText(name);
  const QString caption = QString::fromStdString(program.Documents()->TabCaptionOf(name));
  if (GetParam()) {
    EXPECT_EQ(text, QChar(0x2066) + caption + QChar(0x2069));
  } else {
    EXPECT_EQ(text, caption);
  }
}

INSTANTIATE_TEST_SUITE_P(BothInterfaces, MenuLetters, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Hebrew" : "English"; });

}  // namespace
}  // namespace nuvel
