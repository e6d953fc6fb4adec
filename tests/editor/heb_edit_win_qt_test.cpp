#include "editor/heb_edit_win_qt.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/program_fonts_qt.h"

namespace nuvel {
namespace {

TEST(HebEditWin, TypesHebrewThroughTheLayersAndPaintsRightAligned) {
  test::LoadProgramFonts();
  QWidget host;
  host.resize(300, 60);
  auto* edit = new THebEditWin(&host);
  edit->setGeometry(0, 0, 300, edit->LineHeight() + 2);
  host.show();
  QApplication::setActiveWindow(&host);
  edit->Line().HebrewKeys = true;
  edit->RefreshText();
  QApplication::processEvents();
  ASSERT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->Line().DisplayWidth, 300 / edit->CharWidth() - 2);
  QTest::keyClicks(edit, "abc");
  EXPECT_EQ(edit->Line().Text, "\xF9\xF0\xE1");
  // The caret stands right of the fourth cell from the right edge.
  const int w = edit->Caret().CellWidth();
  EXPECT_EQ(edit->Caret().PositionX(), 300 - 3 * w - w / 3);

  // Only the right end of the line carries ink.
  QImage shot = edit->grab().toImage();
  const QRgb back = shot.pixel(2, shot.height() / 2);
  auto inkIn = [&](int from, int to) {
    for (int x = from; x < to; ++x)
      for (int y = 0; y < shot.height(); ++y)
        if (shot.pixel(x, y) != back) return true;
    return false;
  };
  EXPECT_FALSE(inkIn(0, 300 - 4 * w));
  EXPECT_TRUE(inkIn(300 - 3 * w, 300 - w / 3 - 2));

  // A click in the second cell from the right puts the caret after it.
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(300 - 2 * w + 1, 3));
  EXPECT_EQ(edit->Line().CaretCol, 2);
}

TEST(HebEditWin, DoubleClickSelectsAllForCopyAndPasteReplacesTheText) {
  QWidget host;
  host.resize(300, 60);
  auto* edit = new THebEditWin(&host);
  edit->setGeometry(0, 0, 300, edit->LineHeight() + 2);
  host.show();
  QApplication::setActiveWindow(&host);
  edit->Line().EnglishMode = true;
  edit->Line().Text = "report.txt";
  edit->RefreshText();
  QApplication::clipboard()->setText(QStringLiteral("before"));
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
  QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(5, 3));
  ASSERT_TRUE(edit->Line().AllSelected);
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("report.txt"));
  QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(edit->Line().Text, "");
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->Line().Text, "report.txt");
}

// Keys as Qt gives them: Ctrl+A and Shift+Home select, Ctrl+I is no Tab,
// and a control byte the field holds (Ctrl+N's line end) is drawn as a
// mark that carries ink, not as an empty box.
TEST(HebEditWin, ControlKeysAndTheirMarks) {
  test::LoadProgramFonts();
  QWidget host;
  host.resize(300, 60);
  auto* edit = new THebEditWin(&host);
  edit->setGeometry(0, 0, 300, edit->LineHeight() + 2);
  host.show();
  QApplication::setActiveWindow(&host);
  edit->Line().EnglishMode = true;
  edit->Line().Text = "old";
  edit->Line().ClearOnType = false;
  edit->RefreshText();
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(edit->Line().AllSelected);
  QTest::keyClicks(edit, "new");
  EXPECT_EQ(edit->Line().Text, "new");
  QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_TRUE(edit->Line().AllSelected);
  QTest::keyClick(edit, Qt::Key_Delete);
  EXPECT_EQ(edit->Line().Text, "");
  QTest::keyClick(edit, Qt::Key_I, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Backspace, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_F5);
  QTest::keyClick(edit, Qt::Key_X, Qt::AltModifier);
  EXPECT_EQ(edit->Line().Text, "");
  QTest::keyClick(edit, Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(edit->Line().Text, "\x0E");
  // Bytes 14 and 15 drawn as "^N" and "^O": two cells that differ, where
  // the font's box for a character it lacks would be the same twice.
  edit->Line().Text = "\x0E\x0F";
  edit->RefreshText();
  QApplication::processEvents();
  const QImage shot = edit->grab().toImage();
  const int w = edit->CharWidth();
  const QRgb back = shot.pixel(shot.width() - 2, shot.height() / 2);
  int ink = 0;
  int differ = 0;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < shot.height(); ++y) {
      if (shot.pixel(x, y) != back) ++ink;
      if (shot.pixel(x, y) != shot.pixel(x + w, y)) ++differ;
    }
  }
  EXPECT_GT(ink, 4);
  EXPECT_GT(differ, 2);
}

}  // namespace
}  // namespace nuvel
