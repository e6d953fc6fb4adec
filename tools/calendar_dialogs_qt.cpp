/*
 * Two dialogs convert a date, entered as a year spin box, a month list and a day spin box, from
 * one calendar to the other, and fill four result labels on every input change. The helpers here
 * build the inputs, result rows and buttons and lay both dialogs out the same way. ConnectControls
 * wires each input to Convert and makes Find close with mrYes and Finished close with mrCancel.
 * Each dialog keeps an English-or-Hebrew flag that its switch button toggles before converting
 * again. The calendar functions return system-charset bytes, which CalendarText turns into
 * QStrings.
 */
#include "tools/calendar_dialogs_qt.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "core/qstring_bytes_qt.h"
#include "core/charset.h"
#include "core/message_texts.h"
#include "platform/message_sink.h"
#include "tools/calendar_texts.h"
#include "tools/hebrew_calendar.h"

namespace nuvel {

namespace {

// The calendar's texts as Qt strings; the units mark of a Hebrew year is the
// gershayim.
QString CalendarText(const std::string& bytes) {
  // Each U+00A8 in the converted text is replaced by U+05F4.
  QString text = FromSystemText(bytes);
  text.replace(QChar(0x00A8), QChar(0x05F4));
  return text;
}

// The switch button's caption from the string library, or a plain one
// naming the display it switches to.
QString SwitchCaption(uint32_t engId, uint32_t hebId, bool toHebrew) {
  // The pair of message ids selects the library text. An empty text falls back to the plain
  // English word.
  const std::string text = GetMessageText(engId, hebId);
  if (!text.empty()) return CalendarText(text);
  return toHebrew ? QStringLiteral("Hebrew") : QStringLiteral("English");
}

// A caption (named `captionName`) and the label of a result beside it.
QLabel* AddOutput(QGridLayout* grid, int row, const QString& caption, const char* captionName, const char* name) {
  // The caption goes in column 0 and the result label in column 1, and the result can be selected
  // with the mouse.
  auto* captionLabel = new QLabel(caption);
  captionLabel->setObjectName(QString::fromLatin1(captionName));
  grid->addWidget(captionLabel, row, 0);
  auto* label = new QLabel;
  label->setObjectName(QString::fromLatin1(name));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grid->addWidget(label, row, 1);
  return label;
}

QSpinBox* MakeSpin(const char* name, int low, int high) {
  auto* spin = new QSpinBox;
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(low, high);
  return spin;
}

QPushButton* MakeButton(const QString& caption, const char* name) {
  auto* b = new QPushButton(caption);
  b->setObjectName(QString::fromLatin1(name));
  // With autoDefault off, pressing Enter in the dialog does not press whichever of these buttons
  // has focus.
  b->setAutoDefault(false);
  return b;
}

// Lays a converter out: its three inputs in a row, the results in `grid`
// below them and the buttons at the foot.
template <class Dialog>
void LayOut(Dialog* dialog, QGridLayout* grid) {
  // Works for both dialog classes because each has public members with these exact names.
  auto* inputs = new QHBoxLayout;
  inputs->addWidget(dialog->Spinyear);
  inputs->addWidget(dialog->Listmonth);
  inputs->addWidget(dialog->Spinday);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {dialog->hlbtn, dialog->CopyBtn, dialog->FindBtn, dialog->FinishBtn}) buttons->addWidget(b);

  auto* layout = new QVBoxLayout(dialog);
  layout->addLayout(inputs);
  layout->addLayout(grid);
  layout->addLayout(buttons);
}

// A converter converts on every change of an input; Find closes it asking
// for the other converter, Finished just closes it.
template <class Dialog>
void ConnectControls(Dialog* dialog) {
  // Conversion runs on every value change, so each new input value immediately rewrites the
  // results.
  QObject::connect(dialog->Spinyear, &QSpinBox::valueChanged, dialog, &Dialog::Convert);
  QObject::connect(dialog->Spinday, &QSpinBox::valueChanged, dialog, &Dialog::Convert);
  QObject::connect(dialog->Listmonth, &QListWidget::currentRowChanged, dialog, &Dialog::Convert);
  QObject::connect(dialog->FindBtn, &QPushButton::clicked, dialog, [dialog] { dialog->done(platform::mrYes); });
  QObject::connect(dialog->FinishBtn, &QPushButton::clicked, dialog, [dialog] { dialog->done(platform::mrCancel); });
}

// The results stand at the start of their column, the side the window's
// direction reads from, whether they are numbers or names: a number alone
// would otherwise go to the left edge in a right-to-left window.
void AlignResults(const QWidget* dialog, std::initializer_list<QLabel*> labels) {
  // AlignAbsolute keeps Left and Right as literal sides, so Qt does not mirror the chosen side a
  // second time.
  const Qt::Alignment side = dialog->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft;
  for (QLabel* label : labels) label->setAlignment(side | Qt::AlignAbsolute | Qt::AlignVCenter);
}

}  // namespace

// The year spin allows 1 to 2241, and today's year is clamped into that range. The day spin allows
// 1 to 31 for any month.
Tgrgf::Tgrgf(QWidget* parent, bool hebrewDisplay, const QDate& today) : QDialog(parent), hebrew_(hebrewDisplay) {
  setObjectName(QStringLiteral("grgf"));
  setWindowTitle(QStringLiteral("Find Jewish Dates (Gregorian to Hebrew)"));
  Spinyear = MakeSpin("Spinyear", 1, 2241);
  Spinday = MakeSpin("Spinday", 1, 31);
  Listmonth = new QListWidget;
  Listmonth->setObjectName(QStringLiteral("Listmonth"));
  for (int m = 1; m <= 12; ++m) Listmonth->addItem(CalendarText(GregorianMonthListEntry(m)));

  auto* grid = new QGridLayout;
  MonthLabel = AddOutput(grid, 0, QStringLiteral("Month:"), "LabelM", "MonthLabel");
  WeekdayLabel = AddOutput(grid, 1, QStringLiteral("Day of week:"), "LabelDt", "WeekdayLabel");
  DayLabel = AddOutput(grid, 2, QStringLiteral("Day:"), "LabelDa", "DayLabel");
  YearLabel = AddOutput(grid, 3, QStringLiteral("Year:"), "LabelY", "YearLabel");

  hlbtn = MakeButton(QString(), "hlbtn");
  CopyBtn = MakeButton(QStringLiteral("&Copy"), "CopyBtn");
  FindBtn = MakeButton(QStringLiteral("Find &Gregorian Dates"), "HtoG");
  FinishBtn = MakeButton(QStringLiteral("&Finished"), "CancelBtn");
  LayOut(this, grid);

  // The start values are set before ConnectControls, so they convert once, at the end, rather than
  // once per set.
  Spinyear->setValue(std::clamp(today.year(), 1, 2241));
  Listmonth->setCurrentRow(today.month() - 1);
  Spinday->setValue(today.day());
  ConnectControls(this);
  connect(hlbtn, &QPushButton::clicked, this, [this] {
    hebrew_ = !hebrew_;
    Convert();
  });
  connect(CopyBtn, &QPushButton::clicked, this, &Tgrgf::CopyResult);
  Convert();
}

void Tgrgf::Convert() {
  const HebrewDateTexts t =
      GregorianToHebrewTexts(Spinyear->value(), Listmonth->currentRow() + 1, Spinday->value(), hebrew_);
  MonthLabel->setText(CalendarText(t.month));
  WeekdayLabel->setText(CalendarText(t.weekday));
  DayLabel->setText(CalendarText(t.day));
  YearLabel->setText(CalendarText(t.year));
  AlignResults(this, {MonthLabel, WeekdayLabel, DayLabel, YearLabel});
  // The switch caption names the display the button would switch to, not the current one.
  hlbtn->setText(hebrew_ ? SwitchCaption(38602, 41818, false) : SwitchCaption(38601, 41817, true));
}

void Tgrgf::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Convert();
}

void Tgrgf::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::LayoutDirectionChange) Convert();
}

// The texts are recomputed from the inputs, not read from the labels, and are copied in the
// calendar's own copy format.
void Tgrgf::CopyResult() {
  const HebrewDateTexts t =
      GregorianToHebrewTexts(Spinyear->value(), Listmonth->currentRow() + 1, Spinday->value(), hebrew_);
  QApplication::clipboard()->setText(CalendarText(t.CopyText()));
}

Thebf::Thebf(QWidget* parent, bool hebrewDisplay, const QDate& today) : QDialog(parent), hebrew_(hebrewDisplay) {
  setObjectName(QStringLiteral("hebf"));
  setWindowTitle(QStringLiteral("Find Gregorian Date (Hebrew to Gregorian)"));
  // The year spin allows 4500 to 6001. The month list always has 13 entries, and the hidden
  // Listday holds the numerals for days 1 to 30.
  Spinyear = MakeSpin("Spinyear", 4500, 6001);
  Spinday = MakeSpin("Spinday", 1, 31);
  Listmonth = new QListWidget;
  Listmonth->setObjectName(QStringLiteral("Listmonth"));
  for (int m = 1; m <= 13; ++m) Listmonth->addItem(CalendarText(HebrewMonthListEntry(m)));
  Listday = new QListWidget(this);
  Listday->setObjectName(QStringLiteral("Listday"));
  for (int d = 1; d <= 30; ++d) Listday->addItem(CalendarText(HebrewDayNumeral(d)));
  Listday->hide();

  auto* grid = new QGridLayout;
  YearLabel = AddOutput(grid, 0, QStringLiteral("Year:"), "LabelY", "YearLabel");
  DayLabel = AddOutput(grid, 1, QStringLiteral("Day:"), "LabelDa", "DayLabel");
  MonthLabel = AddOutput(grid, 2, QStringLiteral("Month:"), "LabelM", "MonthLabel");
  WeekdayLabel = AddOutput(grid, 3, QStringLiteral("Day of week:"), "LabelDt", "WeekdayLabel");

  hlbtn = MakeButton(QString(), "hlbtn");
  CopyBtn = MakeButton(QStringLiteral("Copy"), "CopyBtn");
  FindBtn = MakeButton(QStringLiteral("Find Jewish Dates"), "GtoH");
  FinishBtn = MakeButton(QStringLiteral("Finished"), "CancelBtn");
  LayOut(this, grid);

  // Today's Hebrew date, its month in the 13-month numbering of the list.
  const HebrewDate h = GregorianToHebrew(today.year(), today.month(), today.day());
  if (h.valid) {
    Spinyear->setValue(h.year);
    // In a non-leap year, months from 7 on move down one entry in the 13-entry list. Example:
    // non-leap month 7 becomes row 7, while leap month 7 stays at row 6. If there is no valid
    // date, the year and day stay at their minimums and the first month is selected.
    Listmonth->setCurrentRow((!h.leap && h.month >= 7 ? h.month + 1 : h.month) - 1);
    Spinday->setValue(h.day);
  } else {
    Listmonth->setCurrentRow(0);
  }
  ConnectControls(this);
  connect(hlbtn, &QPushButton::clicked, this, [this] {
    hebrew_ = !hebrew_;
    Convert();
  });
  connect(CopyBtn, &QPushButton::clicked, this, &Thebf::CopyResult);
  Convert();
}

// The selected row plus one is the month in the 13-month numbering of the list.
void Thebf::Convert() {
  const GregorianDateTexts t =
      HebrewToGregorianTexts(Spinyear->value(), Listmonth->currentRow() + 1, Spinday->value(), hebrew_);
  YearLabel->setText(CalendarText(t.year));
  DayLabel->setText(CalendarText(t.day));
  MonthLabel->setText(CalendarText(t.month));
  WeekdayLabel->setText(CalendarText(t.weekday));
  AlignResults(this, {YearLabel, DayLabel, MonthLabel, WeekdayLabel});
  hlbtn->setText(hebrew_ ? SwitchCaption(38601, 41817, false) : SwitchCaption(38602, 41818, true));
}

void Thebf::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Convert();
}

void Thebf::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::LayoutDirectionChange) Convert();
}

void Thebf::CopyResult() {
  const GregorianDateTexts t =
      HebrewToGregorianTexts(Spinyear->value(), Listmonth->currentRow() + 1, Spinday->value(), hebrew_);
  QApplication::clipboard()->setText(CalendarText(t.CopyText()));
}

}  // namespace nuvel
