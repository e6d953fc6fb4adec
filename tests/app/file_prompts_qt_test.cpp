// The file dialogs as a user sees them: long names whole in the name column,
// and in Hebrew the filters' Hebrew names with their patterns the right way
// round, sizes, kinds and dates in Hebrew and read left to right, the folder
// and the name with "/" first; a name with a wildcard picks the files shown
// and is never the name chosen.
#include "app/file_prompts_qt.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>

#include <fstream>
#include <memory>

#include "app/dialog_filter.h"
#include "app/qt_translations_qt.h"
#include "core/shared_state.h"

namespace nuvel {
namespace {

TEST(FileDialog, LongNamesShowWholeAndFiltersInTheInterfaceLanguage) {
  QTemporaryDir dir;
  const QStringList names = {"placement-of-the-long-document.txt", "test-file-with-a-number-32766.txt"};
  for (const QString& n : names) std::ofstream(dir.filePath(n).toStdString()) << "x";
  struct Case {
    bool hebrew;
    QString firstFilter;  // as the type list shows it
  };
  const Case cases[] = {
      {false, "Text files (*.txt)"},
      {true, QString::fromUtf8("קובצי טקסט \u2066(*.txt)\u2069")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hebrew ? "Hebrew" : "English");
    // Qt in Hebrew, as the Hebrew interface has it.
    std::unique_ptr<QtHebrewInterface> qtHebrew;
    if (c.hebrew) qtHebrew = std::make_unique<QtHebrewInterface>(nullptr);
    const FilterLanguage language = c.hebrew ? FilterLanguage::Hebrew : FilterLanguage::English;
    QFileDialog dialog(nullptr, "Open", dir.path(),
                       QString::fromStdString(QtFilterString("Text files (*.txt)|*.txt|All files (*.*)|*.*", language)));
    PrepareFileDialog(dialog, c.hebrew);
    dialog.show();
    auto* view = dialog.findChild<QTreeView*>("treeView");
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* model = view->model();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) == names.size(); }, 5000));
    QApplication::processEvents();
    const QModelIndex folder = view->rootIndex();
    const QChar lri(0x2066), pdi(0x2069);
    for (int row = 0; row < model->rowCount(folder); ++row) {
      const QString name = model->index(row, 0, folder).data().toString();
      SCOPED_TRACE(name.toStdString());
      // The name column shows the bare name: the dialog takes the chosen name from it.
      EXPECT_TRUE(names.contains(name));
      // The name, its icon and the cell's margins.
      const int needed = view->fontMetrics().horizontalAdvance(name) + 40;
      EXPECT_GE(view->header()->sectionSize(0), needed);
      // Size, type and date are each one left-to-right run in Hebrew.
      for (int column = 1; column <= 3; ++column) {
        const QString shown = model->index(row, column, folder).data().toString();
        SCOPED_TRACE(shown.toStdString());
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.startsWith(lri) && shown.endsWith(pdi), c.hebrew);
        EXPECT_EQ(shown.contains(lri), c.hebrew);
      }
      // The kind of file ("plain text document") in the interface's language.
      const QString kind = model->index(row, 2, folder).data().toString();
      bool hebrewLetter = false;
      for (QChar ch : kind) hebrewLetter = hebrewLetter || (ch.unicode() >= 0x05D0 && ch.unicode() <= 0x05EA);
      EXPECT_EQ(hebrewLetter, c.hebrew) << kind.toStdString();
    }
    // The folder and the file's name read left to right, "/" first.
    for (const char* part : {"lookInCombo", "fileNameEdit"}) {
      auto* w = dialog.findChild<QWidget*>(part);
      ASSERT_NE(w, nullptr) << part;
      EXPECT_EQ(w->layoutDirection(), Qt::LeftToRight) << part;
    }
    EXPECT_EQ(dialog.layoutDirection(), c.hebrew ? Qt::RightToLeft : Qt::LeftToRight);
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->itemText(0), c.firstFilter);
    // The patterns still choose the files.
    EXPECT_EQ(dialog.nameFilters().front().endsWith("(*.txt)"), true);
  }
}

// The folder looked in reads "/tmp/..." in the Hebrew interface, the
// interface right to left: its box shows the same picture as in English.
TEST(FileDialog, TheFolderLookedInLooksAsInEnglish) {
  QTemporaryDir dir;
  const auto folderPicture = [&](bool hebrew) {
    QApplication::setLayoutDirection(hebrew ? Qt::RightToLeft : Qt::LeftToRight);
    QFileDialog dialog(nullptr, "Open", dir.path());
    PrepareFileDialog(dialog, hebrew);
    dialog.show();
    QApplication::processEvents();
    auto* folder = dialog.findChild<QComboBox*>("lookInCombo");
    EXPECT_NE(folder, nullptr);
    if (!folder) return QImage();
    folder->setFixedWidth(600);
    QApplication::processEvents();
    // The icon and the text; the arrow's side is the same in both.
    return folder->grab(QRect(0, 0, 500, folder->height())).toImage();
  };
  const QImage english = folderPicture(false);
  const QImage hebrew = folderPicture(true);
  QApplication::setLayoutDirection(Qt::LeftToRight);
  ASSERT_FALSE(english.isNull());
  EXPECT_EQ(hebrew, english);
}

// The Save As of a new rule file offers "*.rle": Enter on it shows the rule
// files of the folder and keeps the dialog open; a name then saves.
TEST(FileDialog, AWildcardNameShowsThoseFilesAndIsNeverTheNameChosen) {
  QTemporaryDir dir;
  for (const char* n : {"fixes.rle", "OLD.RLE", "notes.txt"}) std::ofstream(dir.filePath(n).toStdString()) << "x";
  QtFilePrompts prompts(nullptr);
  QStringList shownAfterEnter;
  bool stayedOpen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    auto* view = dialog->findChild<QTreeView*>("treeView");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(edit->text(), "*.rle");
    QTest::keyClick(edit, Qt::Key_Return);
    stayedOpen = dialog->isVisible();
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 2; }, 5000));
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
      shownAfterEnter << view->model()->index(row, 0, view->rootIndex()).data().toString();
    // A wildcard typed with a folder goes there and shows its files.
    edit->setText(dir.path() + "/*.txt");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(edit->text(), "*.txt");
    edit->setText("mended.rle");
    QTest::keyClick(edit, Qt::Key_Return);
  });
  const auto chosen =
      prompts.SaveFileName("Save NewRLE1 As", "SuperFind Rule files(*.RLE)|*.RLE|All files (*.*)|*.*",
                           dir.filePath("*.rle").toStdString());
  EXPECT_TRUE(stayedOpen);
  shownAfterEnter.sort();
  EXPECT_EQ(shownAfterEnter, QStringList({"OLD.RLE", "fixes.rle"}));
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, dir.filePath("mended.rle").toStdString());
}

// The program's English titles of file dialogs have Hebrew ones in the
// Hebrew interface; a title already in the interface's language stays.
TEST(FileDialog, TitlesInTheInterfaceLanguage) {
  const struct {
    const char* title;
    FilterLanguage language;
    const char* shown;
  } cases[] = {
      {"Open", FilterLanguage::Hebrew, "פתיחת קובץ"},
      {"Open", FilterLanguage::English, "Open"},
      {"Save Macro", FilterLanguage::Hebrew, "שמירת מאקרו"},
      {"Destination Folder", FilterLanguage::Hebrew, "תיקיית היעד"},
      {"שמירת \u2066a.txt\u2069 בשם", FilterLanguage::Hebrew, "שמירת \u2066a.txt\u2069 בשם"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileDialogTitle(c.title, c.language), c.shown) << c.title;
}

}  // namespace
}  // namespace nuvel
