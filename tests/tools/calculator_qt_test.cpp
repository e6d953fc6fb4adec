/*
 * Tests for the calculator widget: its defaults, how key events, mouse clicks and the clipboard
 * drive its keys and memory, how its options lay out the buttons and the tape, how the tape
 * records lines and gives them back, and its color schemes. Each test builds its own
 * TNvcCalculator, so no memory, tape or options carry over between them. Tests that hit-test or
 * paint show and resize the widget first, because button rectangles and tape geometry are used
 * through mouse positions.
 */
#include "tools/calculator_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <vector>

namespace nuvel {
namespace {

// The display text is padded with blanks (a later test checks that it ends in two), so comparisons
// trim it first.
QString Trimmed(const TNvcCalculator& c) { return c.Text().trimmed(); }

TEST(CalculatorControl, StartsClearWithDefaults) {
  TNvcCalculator calc;
  EXPECT_EQ(calc.size(), QSize(200, 140));
  EXPECT_EQ(Trimmed(calc), "0");
  EXPECT_EQ(calc.Decimals(), 2);
  EXPECT_EQ(calc.Options(), TNvcCalculator::coShowItemCount | TNvcCalculator::coShowMemoryButtons);
  EXPECT_EQ(calc.MaxPaperCount(), 9999);
  EXPECT_EQ(calc.TapeSeparatorChar(), '_');
  EXPECT_EQ(calc.Colors().ColorScheme(), cscalcCustom);
  EXPECT_EQ(calc.Colors().Color(TNvcCalcColors::OperatorButtons), QColor(0xFF, 0, 0));
  // The tape list stays null until an option shows the tape, so later tests check for null before
  // using it.
  EXPECT_EQ(calc.TapeList(), nullptr);  // made only when the tape is shown
}

TEST(CalculatorControl, KeyboardDrivesTheKeys) {
  struct Case {
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;  // Qt key codes
    QString display;
    long double memory;
  };
  using K = std::pair<int, Qt::KeyboardModifiers>;
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  // Each case gives keys, the trimmed display and the memory afterwards. By the expected results,
  // "@" takes 9 to 3.00, "r" takes 4 to 0.25, and 50 + 10 % gives 55.00. Ctrl+M stores, Ctrl+P
  // adds (6 twice gives 12), Ctrl+S subtracts (-6), Ctrl+L clears and Ctrl+R recalls. Division by
  // zero shows asterisks.
  const std::vector<Case> cases = {
      {{K{Qt::Key_2, none}, K{Qt::Key_Plus, none}, K{Qt::Key_3, none}, K{Qt::Key_Return, none}}, "5.00", 0},
      {{K{Qt::Key_2, none}, K{Qt::Key_Plus, none}, K{Qt::Key_3, none}, K{Qt::Key_Enter, none}}, "5.00", 0},
      {{K{Qt::Key_1, none}, K{Qt::Key_2, none}, K{Qt::Key_Backspace, none}}, "1", 0},
      {{K{Qt::Key_1, none}, K{Qt::Key_2, none}, K{Qt::Key_Escape, none}}, "0", 0},
      {{K{Qt::Key_1, none}, K{Qt::Key_Delete, none}}, "0", 0},
      {{K{Qt::Key_1, none}, K{Qt::Key_Delete, Qt::ShiftModifier}}, "1", 0},  // Delete counts only without Shift
      {{K{Qt::Key_7, none}, K{Qt::Key_F9, none}}, "-7", 0},
      {{K{Qt::Key_7, none}, K{Qt::Key_F9, Qt::ShiftModifier}}, "7", 0},
      {{K{Qt::Key_9, none}, K{Qt::Key_At, none}}, "3.00", 0},
      {{K{Qt::Key_4, none}, K{Qt::Key_R, none}}, "0.25", 0},
      {{K{Qt::Key_5, none}, K{Qt::Key_0, none}, K{Qt::Key_Plus, none}, K{Qt::Key_1, none}, K{Qt::Key_0, none},
        K{Qt::Key_Percent, none}},
       "55.00", 0},
      {{K{Qt::Key_6, none}, K{Qt::Key_M, ctrl}}, "6", 6},
      {{K{Qt::Key_6, none}, K{Qt::Key_P, ctrl}, K{Qt::Key_P, ctrl}}, "6", 12},
      {{K{Qt::Key_6, none}, K{Qt::Key_S, ctrl}}, "6", -6},
      {{K{Qt::Key_6, none}, K{Qt::Key_M, ctrl}, K{Qt::Key_L, ctrl}}, "6", 0},
      {{K{Qt::Key_6, none}, K{Qt::Key_M, ctrl}, K{Qt::Key_Escape, none}, K{Qt::Key_R, ctrl}}, "6.00", 6},
      {{K{Qt::Key_1, none}, K{Qt::Key_Slash, none}, K{Qt::Key_0, none}, K{Qt::Key_Equal, none}}, "******", 0},
  };
  // A fresh calculator per case starts with memory 0 and a clear display, so each case's
  // expectations stand alone.
  for (const Case& c : cases) {
    TNvcCalculator calc;
    for (const auto& [key, mods] : c.keys) {
      QString text;
      // Only keys without Ctrl carry text, as a keyboard sends them, so the widget has to
      // recognize the Ctrl cases by key code alone.
      if (!(mods & Qt::ControlModifier)) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) text = QChar('0' + (key - Qt::Key_0));
        else if (key == Qt::Key_Plus) text = "+";
        else if (key == Qt::Key_Slash) text = "/";
        else if (key == Qt::Key_Equal) text = "=";
        else if (key == Qt::Key_At) text = "@";
        else if (key == Qt::Key_R) text = "r";
        else if (key == Qt::Key_Percent) text = "%";
      }
      // Return, Enter, Escape, Backspace, Delete and F9 go out with empty text and are matched by
      // key code.
      QKeyEvent press(QEvent::KeyPress, key, mods, text);
      QApplication::sendEvent(&calc, &press);
    }
    EXPECT_EQ(Trimmed(calc), c.display) << c.display.toStdString();
    // Memory is compared exactly; every expected value is a small integer, which a long double
    // holds exactly.
    EXPECT_EQ(calc.Model().Engine().Memory, c.memory) << c.display.toStdString();
  }
}

TEST(CalculatorControl, MouseClicksPressKeysButNotEmptyMemoryKeys) {
  TNvcCalculator calc;
  calc.resize(300, 200);
  calc.show();
  // The spy counts ButtonPressed emissions, so the test can tell which clicks counted as presses.
  QSignalSpy spy(&calc, &TNvcCalculator::ButtonPressed);
  auto click = [&](int button) {
    ASSERT_TRUE(calc.ButtonVisible(button)) << button;
    QTest::mouseClick(&calc, Qt::LeftButton, Qt::NoModifier, calc.ButtonRect(button).center());
  };
  click(cbDigit0 + 4);
  click(cbMultiply);
  click(cbDigit0 + 2);
  click(cbEquals);
  EXPECT_EQ(Trimmed(calc), "8.00");
  EXPECT_EQ(spy.count(), 4);
  // With memory at 0, recall and clear emit nothing: the count stays at 4.
  click(cbMemoryRecall);  // the memory is empty: ignored
  click(cbMemoryClear);
  EXPECT_EQ(spy.count(), 4);
  // Storing 8 emits, and so does the clear that follows, making 6 in all.
  click(cbMemoryStore);
  EXPECT_EQ(calc.Model().Engine().Memory, 8);
  click(cbMemoryClear);
  EXPECT_EQ(calc.Model().Engine().Memory, 0);
  EXPECT_EQ(spy.count(), 6);
  EXPECT_EQ(spy.at(0).at(0).toInt(), cbDigit0 + 4);
  EXPECT_EQ(calc.ShownPressed(), cbNone);

  // A press released over another key presses nothing.
  QTest::mousePress(&calc, Qt::LeftButton, Qt::NoModifier, calc.ButtonRect(cbDigit0 + 1).center());
  EXPECT_EQ(calc.ShownPressed(), cbDigit0 + 1);
  QTest::mouseRelease(&calc, Qt::LeftButton, Qt::NoModifier, calc.ButtonRect(cbDigit0 + 9).center());
  EXPECT_EQ(spy.count(), 6);
  EXPECT_EQ(calc.ShownPressed(), cbNone);
}

TEST(CalculatorControl, LayoutFollowsTheOptions) {
  struct Case {
    int options;
    bool memory, clearTape, tape;
  };
  using C = TNvcCalculator;
  for (const Case& c : {Case{C::coShowItemCount | C::coShowMemoryButtons, true, false, false},
                        Case{0, false, false, false},
                        Case{C::coShowClearTapeButton | C::coShowTape, false, true, true},
                        Case{C::coShowMemoryButtons | C::coShowClearTapeButton | C::coShowTape, true, true, true}}) {
    TNvcCalculator calc;
    calc.resize(320, 260);
    calc.SetOptions(c.options);
    EXPECT_EQ(calc.ButtonVisible(cbMemoryRecall), c.memory);
    EXPECT_EQ(calc.ButtonVisible(cbClearTape), c.clearTape);
    // The tape counts as shown only if the list exists and is not hidden.
    EXPECT_EQ(calc.TapeList() != nullptr && !calc.TapeList()->isHidden(), c.tape);
    std::vector<QRect> shown;
    // Buttons are numbered 1 to kCalcButtonCount. Each visible one must lie inside the widget and
    // must not overlap the display, the tape or any visible button checked before it.
    for (int b = 1; b <= kCalcButtonCount; ++b) {
      if (!calc.ButtonVisible(b)) continue;
      const QRect r = calc.ButtonRect(b);
      EXPECT_TRUE(calc.rect().contains(r)) << b;
      EXPECT_FALSE(r.intersects(calc.DisplayPanel()->geometry())) << b;
      if (calc.TapeList() && !calc.TapeList()->isHidden()) {
        EXPECT_FALSE(r.intersects(calc.TapeList()->geometry())) << b;
      }
      for (const QRect& other : shown) EXPECT_FALSE(r.intersects(other)) << b;
      shown.push_back(r);
    }
    // Rows: Back above 7 above 4 above 1 above 0; "=" ends the last row.
    EXPECT_LT(calc.ButtonRect(cbBack).top(), calc.ButtonRect(cbDigit0 + 7).top());
    EXPECT_LT(calc.ButtonRect(cbDigit0 + 7).top(), calc.ButtonRect(cbDigit0 + 4).top());
    EXPECT_LT(calc.ButtonRect(cbDigit0 + 1).top(), calc.ButtonRect(cbDigit0).top());
    EXPECT_EQ(calc.ButtonRect(cbEquals).top(), calc.ButtonRect(cbDigit0).top());
    EXPECT_GT(calc.ButtonRect(cbEquals).left(), calc.ButtonRect(cbAdd).left());
    if (c.memory) {
      // When shown, the memory buttons form a column to the left of the digits.
      EXPECT_LT(calc.ButtonRect(cbMemoryClear).left(), calc.ButtonRect(cbDigit0 + 7).left());
    }
  }
}

TEST(CalculatorControl, CopyAndPasteThroughTheClipboard) {
  TNvcCalculator calc;
  QApplication::clipboard()->setText("12+3=");
  // The pasted text is taken as keys, so "12+3=" computes 15.00.
  calc.PasteFromClipboard();
  EXPECT_EQ(Trimmed(calc), "15.00");
  calc.CopyToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), calc.Text());
  // Copy gives the untrimmed display text, padding included.
  EXPECT_TRUE(calc.Text().endsWith("15.00  "));  // blanks included

  // Letters and blanks around the expression are skipped, and Ctrl+V pastes like
  // PasteFromClipboard.
  QApplication::clipboard()->setText("abc 6*7= xyz");
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QApplication::sendEvent(&calc, &paste);
  EXPECT_EQ(Trimmed(calc), "42.00");
}

// A product past the digits a long double holds: the display, the tape and
// Copy give it with an exponent, and the next operation goes on from it.
TEST(CalculatorControl, ALargeResultIsCopiedAsShown) {
  TNvcCalculator calc;
  calc.SetOptions(TNvcCalculator::coShowTape);
  // e63 is 1 followed by 63 zeros. Squared it gives 1.00e+126, and dividing by it again gives
  // 1.00e+63.
  const QString e63 = "1" + QString(63, '0');
  QTest::keyClicks(&calc, e63 + "*" + e63 + "=");
  EXPECT_EQ(Trimmed(calc), "1.00e+126");
  ASSERT_NE(calc.TapeList(), nullptr);
  ASSERT_GE(calc.TapeList()->count(), 2);
  // The last tape row is the separator, so the result sits on the row before it.
  EXPECT_TRUE(calc.TapeList()->item(calc.TapeList()->count() - 2)->text().contains("1.00e+126"));
  calc.CopyToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text().trimmed(), "1.00e+126");
  QTest::keyClicks(&calc, "/" + e63 + "=");
  EXPECT_EQ(Trimmed(calc), "1.00e+63");
}

TEST(CalculatorControl, TapeShowsLinesAndGivesThemBack) {
  TNvcCalculator calc;
  calc.resize(300, 300);
  calc.SetOptions(TNvcCalculator::coShowTape | TNvcCalculator::coShowItemCount);
  ASSERT_NE(calc.TapeList(), nullptr);
  // Entering 9 - 12 = gives -3.00.
  for (int b : {cbDigit0 + 9, int{cbSubtract}, cbDigit0 + 1, cbDigit0 + 2, int{cbEquals}}) calc.PressButton(b);
  EXPECT_EQ(Trimmed(calc), "-3.00");
  QListWidget* tape = calc.TapeList();
  // The tape keeps 30 rows; rows not yet written stay blank, and Clear Tape keeps the count at 30.
  ASSERT_EQ(tape->count(), 30);
  // The separator row is TapeSeparatorChar repeated TapeWidth minus 2 times.
  EXPECT_TRUE(tape->item(29)->text().startsWith(QString(calc.Model().TapeWidth() - 2, '_')));
  const QListWidgetItem* total = tape->item(28);
  // The total row directly above the separator ends in "*".
  EXPECT_TRUE(total->text().trimmed().startsWith("-3.00*"));
  EXPECT_EQ(total->foreground().color(), QColor(0xFF, 0, 0));  // negative lines are red
  calc.PressButton(cbClear);
  // A click on a line with a number brings it back to the display.
  int row = -1;
  // If several rows read "12=", the last one is kept.
  for (int i = 0; i < tape->count(); ++i)
    if (tape->item(i)->text().trimmed() == "12=") row = i;
  ASSERT_GE(row, 0);
  calc.show();
  // Scrolling first puts the row's rectangle inside the viewport, so the click lands on it.
  tape->scrollToItem(tape->item(row));
  const QRect line = tape->visualItemRect(tape->item(row));
  QTest::mouseClick(tape->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
  EXPECT_EQ(Trimmed(calc), "12.00");
  // With a paper count of 2, the lines from the third written one on are marked.
  calc.SetMaxPaperCount(2);
  // Blank rows come before the written ones, so the count starts at the first row with text.
  int firstUsed = 0;
  while (tape->item(firstUsed)->text().trimmed().isEmpty()) ++firstUsed;
  // The flag in Qt::UserRole + 1 marks rows past the paper count: the second written row is
  // unmarked and the third is marked.
  EXPECT_FALSE(tape->item(firstUsed + 1)->data(Qt::UserRole + 1).toBool());
  EXPECT_TRUE(tape->item(firstUsed + 2)->data(Qt::UserRole + 1).toBool());
  QImage image(calc.size(), QImage::Format_ARGB32);
  // Rendering runs the tape's painting code on the marked rows.
  calc.render(&image);  // the tape draws through its delegate
  calc.PressButton(cbClearTape);
  EXPECT_EQ(tape->count(), 30);
  // After Clear Tape even the separator row is blank.
  EXPECT_TRUE(tape->item(29)->text().trimmed().isEmpty());
}

TEST(CalculatorControl, TapeHeightFollowsTheCalculatorHeight) {
  TNvcCalculator calc;
  calc.SetOptions(TNvcCalculator::coShowTape);
  calc.resize(300, 300);
  calc.show();
  // The tape height then follows changes in the widget height one for one: from 100, growing by 40
  // gives 140.
  calc.SetTapeHeight(100);
  calc.resize(300, 340);
  EXPECT_EQ(calc.TapeHeight(), 140);
  // Shrinking by 240 would give -100, so the height is held at 30.
  calc.resize(300, 100);
  EXPECT_EQ(calc.TapeHeight(), 30);  // never below 30
}

TEST(CalculatorControl, ColorSchemes) {
  TNvcCalculator calc;
  TNvcCalcColors& colors = calc.Colors();
  colors.SetColorScheme(cscalcDark);
  EXPECT_EQ(colors.ColorScheme(), cscalcDark);
  EXPECT_EQ(colors.Color(TNvcCalcColors::Display), QColor(0, 0, 0));
  EXPECT_EQ(colors.Color(TNvcCalcColors::DisplayTextColor), QColor(0, 0xFF, 0xFF));
  EXPECT_EQ(calc.DisplayPanel()->palette().color(QPalette::Window), QColor(0, 0, 0));
  colors.SetColor(TNvcCalcColors::NumberButtons, QColor(1, 2, 3));
  // Setting any single color switches the scheme to custom.
  EXPECT_EQ(colors.ColorScheme(), cscalcCustom);
  colors.SetColorScheme(cscalcPlain);
  EXPECT_EQ(colors.Color(TNvcCalcColors::DisplayTextColor), QColor(0, 0, 0x80));
  EXPECT_EQ(colors.Color(TNvcCalcColors::NumberButtons), QColor(0, 0, 0xFF));
}

}  // namespace
}  // namespace nuvel
