/*
 * Tests the two date-converter dialogs, Tgrgf (Gregorian to Hebrew) and Thebf (Hebrew to
 * Gregorian), each built with a fixed date that stands for today so the results don't depend on
 * the clock. Each test sets the year spin box, month list and day spin box, or clicks a button,
 * and then reads the result labels, which the dialog converts again after each change. The hlbtn
 * button switches the result labels between English and Hebrew, and CopyBtn puts the labels that
 * are shown on the clipboard. The last test sets the global EngPrompts to false for the Hebrew
 * interface and sets it back to true at the end.
 */
#include "tools/calendar_dialogs_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "core/shared_state.h"
#include "platform/message_sink.h"
#include "tests/support/temp_program_folder.h"
#include "ui/interface_texts_qt.h"

namespace nuvel {
namespace {

TEST(CalendarDialogs, GregorianToHebrewOpensOnTodayAndConvertsOnEveryChange) {
  Tgrgf dlg(nullptr, false, QDate(2003, 9, 27));
  EXPECT_EQ(dlg.windowTitle(), "Find Jewish Dates (Gregorian to Hebrew)");
  EXPECT_EQ(dlg.Spinyear->value(), 2003);
  // Month rows count from zero, so row 8 is September.
  EXPECT_EQ(dlg.Listmonth->currentRow(), 8);
  EXPECT_EQ(dlg.Spinday->value(), 27);
  EXPECT_EQ(dlg.Spinyear->minimum(), 1);
  EXPECT_EQ(dlg.Spinyear->maximum(), 2241);
  EXPECT_EQ(dlg.Listmonth->count(), 12);
  // Whole month names, and the list wide enough to show them.
  EXPECT_TRUE(dlg.Listmonth->item(8)->text().startsWith("September "));
  // Only the viewport width against the text's advance decides the check; the item rectangle's
  // width is streamed just to explain a failure.
  for (int row = 0; row < dlg.Listmonth->count(); ++row) {
    const QRect item = dlg.Listmonth->visualItemRect(dlg.Listmonth->item(row));
    EXPECT_GE(dlg.Listmonth->viewport()->width(),
              dlg.Listmonth->fontMetrics().horizontalAdvance(dlg.Listmonth->item(row)->text()))
        << item.width();
  }
  EXPECT_EQ(dlg.MonthLabel->text(), "Tishrei");
  EXPECT_EQ(dlg.WeekdayLabel->text(), "Shabbos");
  EXPECT_EQ(dlg.DayLabel->text(), "1");
  EXPECT_EQ(dlg.YearLabel->text(), "5764");

  // Moving the day back one gives the day before Rosh Hashanah, the last day of Elul, which shows
  // that each spin change reconverts at once.
  dlg.Spinday->setValue(26);
  EXPECT_EQ(dlg.MonthLabel->text(), "Elul");
  EXPECT_EQ(dlg.DayLabel->text(), "29");
  dlg.Listmonth->setCurrentRow(1);  // February 26, 2003
  EXPECT_EQ(dlg.MonthLabel->text(), "Adar 1");
  // February has no 31st; the dialog shows 0 for day and year instead of clamping to the last
  // valid day.
  dlg.Spinday->setValue(31);  // no such day
  EXPECT_EQ(dlg.DayLabel->text(), "0");
  EXPECT_EQ(dlg.YearLabel->text(), "0");

  dlg.Listmonth->setCurrentRow(9);
  dlg.Spinday->setValue(3);
  dlg.Spinyear->setValue(2024);  // October 3, 2024: Rosh Hashanah 5785
  // After the click the same date is shown in Hebrew letters; a second click at the end returns to
  // English, and CopyBtn copies whichever form is on screen at that moment.
  dlg.hlbtn->click();
  EXPECT_TRUE(dlg.HebrewDisplay());
  EXPECT_EQ(dlg.MonthLabel->text(), QString::fromUtf8("תשרי"));
  EXPECT_EQ(dlg.WeekdayLabel->text(), QString::fromUtf8("חמישי"));
  EXPECT_EQ(dlg.DayLabel->text(), QString::fromUtf8("א"));
  EXPECT_EQ(dlg.YearLabel->text(), QString::fromUtf8("התשפ״ה "));
  dlg.CopyBtn->click();
  // The year label's trailing space is carried into the copied text unchanged.
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("חמישי א תשרי התשפ״ה "));
  dlg.hlbtn->click();
  dlg.CopyBtn->click();
  EXPECT_EQ(QApplication::clipboard()->text(), "Thursday 1 Tishrei 5785");
}

TEST(CalendarDialogs, HebrewToGregorianOpensOnTodaysHebrewDate) {
  Thebf dlg(nullptr, false, QDate(2024, 3, 24));  // 14 Adar 2, 5784
  EXPECT_EQ(dlg.windowTitle(), "Find Gregorian Date (Hebrew to Gregorian)");
  EXPECT_EQ(dlg.Spinyear->value(), 5784);
  // The month list has 13 rows here, so Adar 2 of a leap year is row 6 (zero-based).
  EXPECT_EQ(dlg.Listmonth->currentRow(), 6);
  EXPECT_EQ(dlg.Spinday->value(), 14);
  EXPECT_EQ(dlg.Spinyear->minimum(), 4500);
  EXPECT_EQ(dlg.Spinyear->maximum(), 6001);
  EXPECT_EQ(dlg.Listmonth->count(), 13);
  EXPECT_EQ(dlg.Listday->count(), 30);
  // The day list holds the thirty days as Hebrew numerals, so row 14 is day 15, but it stays
  // hidden while the English spin box is in use.
  EXPECT_TRUE(dlg.Listday->isHidden());
  EXPECT_EQ(dlg.Listday->item(14)->text(), QString::fromUtf8("טו"));
  EXPECT_EQ(dlg.YearLabel->text(), "2024");
  EXPECT_EQ(dlg.DayLabel->text(), "24");
  EXPECT_EQ(dlg.MonthLabel->text(), "March");
  EXPECT_EQ(dlg.WeekdayLabel->text(), "Sunday");

  // Keeping row 6 (Adar 2) in a common year asks for a date that doesn't exist, so both labels
  // fall back to 0 until a valid month is chosen.
  dlg.Spinyear->setValue(5785);  // a common year has no Adar 2
  EXPECT_EQ(dlg.YearLabel->text(), "0");
  EXPECT_EQ(dlg.DayLabel->text(), "0");
  dlg.Listmonth->setCurrentRow(7);  // Nisan
  dlg.Spinday->setValue(15);
  EXPECT_EQ(dlg.YearLabel->text(), "2025");
  EXPECT_EQ(dlg.DayLabel->text(), "13");
  dlg.CopyBtn->click();
  EXPECT_EQ(QApplication::clipboard()->text(), "Sunday 13 April, 2025");
  dlg.hlbtn->click();
  EXPECT_EQ(dlg.MonthLabel->text(), QString::fromUtf8("אפריל"));
  EXPECT_EQ(dlg.WeekdayLabel->text(), QString::fromUtf8("ראשון"));

  // Today in the common numbering of the converter (Elul of 5763 in September).
  Thebf elul(nullptr, false, QDate(2003, 9, 26));
  EXPECT_EQ(elul.Spinyear->value(), 5763);
  // Elul is the last of the 13 rows even in a common year, because the list always includes Adar
  // 2.
  EXPECT_EQ(elul.Listmonth->currentRow(), 12);
  EXPECT_EQ(elul.Spinday->value(), 29);
}

TEST(CalendarDialogs, ButtonsCloseWithTheirResults) {
  struct Case { bool gregorian; bool find; int result; };
  // The Find button must close the dialog with mrYes and the Finish button with mrCancel, in both
  // dialogs; after the click the dialog must no longer be visible.
  for (const Case& c : {Case{true, true, platform::mrYes}, Case{true, false, platform::mrCancel},
                        Case{false, true, platform::mrYes}, Case{false, false, platform::mrCancel}}) {
    if (c.gregorian) {
      Tgrgf dlg(nullptr, false, QDate(2020, 1, 1));
      dlg.show();
      (c.find ? dlg.FindBtn : dlg.FinishBtn)->click();
      EXPECT_EQ(dlg.result(), c.result);
      EXPECT_FALSE(dlg.isVisible());
    } else {
      Thebf dlg(nullptr, false, QDate(2020, 1, 1));
      dlg.show();
      (c.find ? dlg.FindBtn : dlg.FinishBtn)->click();
      EXPECT_EQ(dlg.result(), c.result);
      EXPECT_FALSE(dlg.isVisible());
    }
  }
}

// In the Hebrew interface both converters show every result in one column,
// at the right, numbers and names alike, and the month's name is shown once
// the window's texts are in place.
TEST(CalendarDialogs, ResultsShareOneColumnInTheHebrewInterface) {
  // The string resource file is copied into a temporary program folder so SetHebCaps has the
  // Hebrew captions to load; EngPrompts is set to true again at the end of the test.
  test::TempProgramFolder folder;
  folder.CopyShippedFile("NuvStr.DLL");
  EngPrompts = false;
  const auto results = [](QWidget& d, std::initializer_list<QLabel*> labels, const char* routine) {
    ASSERT_TRUE(SetHebCaps(&d, routine));
    d.setLayoutDirection(Qt::RightToLeft);
    d.show();
    for (QLabel* l : labels) {
      // Only the horizontal bits and AlignAbsolute are compared, so "right" here means the
      // screen's right edge even though the layout direction is right-to-left.
      EXPECT_EQ(l->alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute), Qt::AlignRight | Qt::AlignAbsolute)
          << l->objectName().toStdString() << " " << l->text().toStdString();
    }
  };
  Thebf h(nullptr, true, QDate(2024, 3, 24));  // 14 Adar 2, 5784: Sunday 24 March 2024
  results(h, {h.YearLabel, h.DayLabel, h.MonthLabel, h.WeekdayLabel}, "SetHebCaps_hebf");
  EXPECT_EQ(h.YearLabel->text(), "2024");
  EXPECT_EQ(h.DayLabel->text(), "24");
  EXPECT_EQ(h.MonthLabel->text(), QString::fromUtf8("\u05DE\u05E8\u05E5"));  // מרץ
  Tgrgf g(nullptr, true, QDate(2024, 3, 24));
  results(g, {g.MonthLabel, g.WeekdayLabel, g.DayLabel, g.YearLabel}, "SetHebCaps_grgf");
  // The month label must hold a converted month name, not a caption that was written into it while
  // the window's texts were set.
  EXPECT_NE(g.MonthLabel->text(), QString::fromUtf8("\u05D7\u05D5\u05D3\u05E9"));  // not the caption חודש
  EngPrompts = true;
}

}  // namespace
}  // namespace nuvel
