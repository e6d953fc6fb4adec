// Dialogs are made wide enough for the title the window manager draws (the
// dialog's own title and the program's name after it): a small dialog, a
// message box, which fixes its own size as it shows, and a Hebrew title.
#include "app/whole_dialog_titles_qt.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace nuvel {
namespace {

// The width of the title's text alone, in the bold title font.
int TitleTextWidth(const QString& shown) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(shown);
}

class WholeDialogTitlesTest : public testing::Test {
 protected:
  void SetUp() override {
    name_ = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Nuvel Text Editor"));
    InstallWholeDialogTitles();
  }
  void TearDown() override { QGuiApplication::setApplicationDisplayName(name_); }

 private:
  QString name_;
};

TEST_F(WholeDialogTitlesTest, ShownTitleIsTheTitleAndTheProgramsName) {
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Spell"));
  EXPECT_EQ(ShownWindowTitle(&dialog), QString::fromUtf8("Spell \xE2\x80\x94 Nuvel Text Editor"));
  dialog.setWindowTitle(QStringLiteral("Nuvel Text Editor"));
  EXPECT_EQ(ShownWindowTitle(&dialog), QStringLiteral("Nuvel Text Editor"));
}

TEST_F(WholeDialogTitlesTest, SmallDialogsAndMessageBoxesTakeTheirTitlesWidth) {
  const QString hebrew = QString::fromUtf8("\xD7\x9E\xD7\xA2\xD7\x91\xD7\xA8 \xD7\x9C\xD7\x90\xD7\x95\xD7\xA1\xD7\xA3 "
                                           "\xD7\x94\xD7\xAA\xD7\x9E\xD7\x9C\xD7\x99\xD7\x9C\xD7\x99\xD7\x9D");
  for (const QString& title : {QStringLiteral("Spell"), hebrew}) {
    QDialog dialog;
    dialog.setWindowTitle(title);
    auto* rows = new QVBoxLayout(&dialog);
    rows->addWidget(new QLabel(QStringLiteral("x"), &dialog));
    dialog.show();
    const int needed = TitleTextWidth(ShownWindowTitle(&dialog));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.width() > needed; }, 5000))
        << title.toStdString() << ": " << dialog.width() << " for " << needed;
    // A title set later widens it again.
    dialog.setWindowTitle(title + title + title);
    const int later = TitleTextWidth(ShownWindowTitle(&dialog));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.width() > later; }, 5000)) << title.toStdString();
  }
  QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), QStringLiteral("x"));
  box.setModal(false);
  box.show();
  const int needed = TitleTextWidth(ShownWindowTitle(&box));
  EXPECT_TRUE(QTest::qWaitFor([&] { return box.width() > needed; }, 5000)) << box.width() << " for " << needed;
}

}  // namespace
}  // namespace nuvel
