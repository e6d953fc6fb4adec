/*
 * A floating keyboard window that never takes focus and types into an editor fetched through
 * target_.editor at each click. What each key shows comes from model_, which holds the layout,
 * shift and dagesh state; after any change ShowFaces relabels every key and re-syncs the toggle
 * buttons. Choosing a layout also switches the editor's modes and reports the new key type, and
 * showing the window adopts the editor's current key type. When a store is given, the window's
 * position is kept through TNvcFormState.
 */
#include "ui/onscreen_keyboard_qt.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/command_numbers.h"
#include "core/form_state_qt.h"
#include "core/message_texts.h"
#include "core/qstring_bytes_qt.h"
#include "editor/heb_text_editor.h"

namespace nuvel {

namespace {

// Rows of the character keys: the digit row, q..], a..', z../
constexpr int kRowStarts[] = {0, 14, 26, 37, kOnScreenKeyCount};

// The byte of a key as its face: through the system's table.
QString FaceOf(uint8_t byte) { return byte == '&' ? QStringLiteral("&&") : FromSystemText(std::string(1, static_cast<char>(byte))); }

}  // namespace

// The tool flags, WA_ShowWithoutActivating and NoFocus on every button keep keyboard focus in the
// editor, so clicks act at its cursor. The direction is forced left-to-right so a right-to-left
// parent does not mirror the key rows.
TKey_Form::TKey_Form(OnScreenKeyboardTarget target, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus), target_(std::move(target)) {
  setObjectName(QStringLiteral("Key_Form"));
  setWindowTitle(QStringLiteral("Nuvel Keyboard"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setLayoutDirection(Qt::LeftToRight);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(2);

  auto* top = new QHBoxLayout;
  for (int f = 1; f <= 12; ++f) {
    QToolButton* b = MakeButton(QStringLiteral("F%1_Button").arg(f), QStringLiteral("F%1").arg(f));
    connect(b, &QToolButton::clicked, this, [this, b] { Send_Cmd(b); });
    top->addWidget(b);
  }
  column->addLayout(top);

  // Row r holds keys kRowStarts[r] up to kRowStarts[r+1]-1; for example, row 1 holds keys 14 to
  // 25, which are 12 keys.
  for (int row = 0; row < 4; ++row) {
    auto* line = new QHBoxLayout;
    line->setSpacing(2);
    if (row == 1) line->addWidget(MakeButton(QStringLiteral("Tab_Button"), QStringLiteral("Tab")));
    if (row == 2) line->addWidget(MakeButton(QStringLiteral("Caps_Button"), QStringLiteral("Caps")));
    if (row == 3) {
      // Both Shift buttons toggle the same model state, and ShowFaces sets both checked states
      // from the model, so they stay in step.
      QToolButton* shift = MakeButton(QStringLiteral("Shift1_Button"), QStringLiteral("Shift"));
      shift->setCheckable(true);
      connect(shift, &QToolButton::clicked, this, [this] { ShiftClick(); });
      line->addWidget(shift);
    }
    for (int k = kRowStarts[row]; k < kRowStarts[row + 1]; ++k) {
      QToolButton* key = MakeButton(FromUtf8(OnScreenKeyName(k)), QString());
      key->setMinimumSize(34, 34);
      // Kept by key number so that ShowFaces can relabel each key without a name lookup.
      keys_[static_cast<size_t>(k)] = key;
      connect(key, &QToolButton::clicked, this, [this, k] { KeyClick(k); });
      line->addWidget(key);
    }
    if (row == 0) {
      QToolButton* back = MakeButton(QStringLiteral("Backspace_Button"), QStringLiteral("<-"));
      connect(back, &QToolButton::clicked, this, [this, back] { Send_Cmd(back); });
      line->addWidget(back);
    }
    if (row == 2) {
      QToolButton* enter = MakeButton(QStringLiteral("Enter_Button"), QStringLiteral("Enter"));
      connect(enter, &QToolButton::clicked, this, [this, enter] { Send_Cmd(enter); });
      line->addWidget(enter);
    }
    if (row == 3) {
      QToolButton* shift = MakeButton(QStringLiteral("Shift2_Button"), QStringLiteral("Shift"));
      shift->setCheckable(true);
      connect(shift, &QToolButton::clicked, this, [this] { ShiftClick(); });
      line->addWidget(shift);
    }
    column->addLayout(line);
  }

  auto* bottom = new QHBoxLayout;
  // The caption is the object name up to its underscore: "Ctrl_Button" shows "Ctrl".
  for (const char* name : {"Ctrl_Button", "Alt_Button", "Esc_Button"})
    bottom->addWidget(MakeButton(QString::fromLatin1(name), QString::fromLatin1(name).section(QLatin1Char('_'), 0, 0)));
  QToolButton* space = MakeButton(QStringLiteral("Space_Button"), QString());
  space->setMinimumWidth(200);
  // Space bypasses the model and sends its byte directly, so the layout and shift do not affect
  // it.
  connect(space, &QToolButton::clicked, this, [this] { Send_Char(' '); });
  bottom->addWidget(space, 1);
  const struct { const char* name; const char* text; } arrows[] = {
      {"LfBtn", "\u2190"}, {"UpBtn", "\u2191"}, {"DnBtn", "\u2193"}, {"RtBtn", "\u2192"}};
  for (const auto& a : arrows) {
    QToolButton* b = MakeButton(QString::fromLatin1(a.name), QString::fromUtf8(a.text));
    connect(b, &QToolButton::clicked, this, [this, b] { Send_Cmd(b); });
    bottom->addWidget(b);
  }
  column->addLayout(bottom);

  auto* modes = new QHBoxLayout;
  const struct { const char* name; const char* text; OnScreenLayout layout; } layouts[] = {
      {"Eng_Keys_Button", "US", OnScreenLayout::US},
      {"Heb_Keys_Button", "Hebrew", OnScreenLayout::Hebrew},
      {"Nikud_Keys_Button", "Nikud", OnScreenLayout::Nikud},
      {"Phon_Keys_Button", "Phonetic", OnScreenLayout::Phonetic}};
  for (const auto& l : layouts) {
    QToolButton* b = MakeButton(QString::fromLatin1(l.name), QString::fromLatin1(l.text));
    const OnScreenLayout layout = l.layout;
    connect(b, &QToolButton::clicked, this, [this, layout] { ChooseLayout(layout); });
    modes->addWidget(b);
  }
  QToolButton* dagesh = MakeButton(QStringLiteral("Degushos"), QStringLiteral("Dagesh"));
  dagesh->setCheckable(true);
  // The model is toggled first; ShowFaces then sets the button's checked state and visibility from
  // the model.
  connect(dagesh, &QToolButton::clicked, this, [this] {
    model_.ToggleDagesh();
    ShowFaces();
  });
  modes->addWidget(dagesh);
  ModeLabel = new QLabel(this);
  ModeLabel->setObjectName(QStringLiteral("ModeLabel"));
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setMinimumWidth(30);
  modes->addStretch(1);
  modes->addWidget(ModeLabel);
  modes->addWidget(Label1);
  column->addLayout(modes);

  // This must come after every button and both labels exist, because ShowFaces looks up the Shift
  // and Degushos buttons by name and uses them without a null check.
  model_.ChooseLayout(OnScreenLayout::US);
  ShowFaces();

  // The place the user moved the window to comes back when it is shown
  // (over where its opener put it) and is kept when it closes.
  if (target_.store != nullptr) {
    // Owned by the window; only the position is stored, never the size, under the given section of
    // target_.store.
    placement_ = new TNvcFormState(this);
    placement_->SetOptions(TNvcFormState::fsPosition | TNvcFormState::fsNoSize);
    placement_->SetStorage(target_.store);
    placement_->SetSection("3.55\\KeyForm");
  }
}

// Nothing is saved when no store was given, because no placement object exists then.
TKey_Form::~TKey_Form() {
  if (placement_ == nullptr) return;
  if (isVisible())
    placement_->FormCloseQuery();
  else
    placement_->FormDestroying();
}

// Parented to the window, which owns it; NoFocus keeps a click from taking focus away from the
// editor.
QToolButton* TKey_Form::MakeButton(const QString& name, const QString& text) {
  auto* b = new QToolButton(this);
  b->setObjectName(name);
  b->setText(text);
  b->setFocusPolicy(Qt::NoFocus);
  b->setMinimumHeight(30);
  return b;
}

// Searches all descendants by object name and returns null when nothing matches.
QToolButton* TKey_Form::Button(const QString& name) const { return findChild<QToolButton*>(name); }

// Hebrew faces are any face set other than US and USShift. Even then, only bytes at or above 0x80
// get the Hebrew font: byte 0x41 on a Hebrew face keeps Arial, so digits and Latin punctuation
// still render.
void TKey_Form::ShowFaces() {
  const bool hebrewFaces = model_.Faces() != KeyFaces::US && model_.Faces() != KeyFaces::USShift;
  const QFont hebrew(QStringLiteral("VoraziRARO Vor"), 17);
  const QFont latin(QStringLiteral("Arial"), 14);
  for (int k = 0; k < kOnScreenKeyCount; ++k) {
    const uint8_t byte = OnScreenKeyByte(model_.Faces(), k);
    QToolButton* key = keys_[static_cast<size_t>(k)];
    key->setText(FaceOf(byte));
    key->setFont(hebrewFaces && byte >= 0x80 ? hebrew : latin);
  }
  Button(QStringLiteral("Shift1_Button"))->setChecked(model_.ShiftDown());
  Button(QStringLiteral("Shift2_Button"))->setChecked(model_.ShiftDown());
  QToolButton* dagesh = Button(QStringLiteral("Degushos"));
  dagesh->setVisible(model_.DageshShown());
  dagesh->setChecked(model_.Dagesh());
  // The layout's name; in the Hebrew interface the Hebrew name its button has.
  uint16_t hebrewName = 41904;
  switch (model_.Layout()) {
    case OnScreenLayout::US: hebrewName = 41904; break;
    case OnScreenLayout::Hebrew: hebrewName = 41905; break;
    case OnScreenLayout::Nikud: hebrewName = 41906; break;
    case OnScreenLayout::Phonetic: hebrewName = 41907; break;
  }
  ModeLabel->setText(FromSystemText(InterfaceText(LayoutLabel(model_.Layout()), hebrewName)));
}

// When the model refuses the layout, nothing is redrawn and the editor is left alone. Otherwise
// each layout sets the editor's OV, PhKy and SEng flags, then the editor's key type is set and the
// change is reported to keyTypeChanged.
void TKey_Form::ChooseLayout(OnScreenLayout layout) {
  if (!model_.ChooseLayout(layout)) return;
  ShowFaces();
  THebTextEditor* ed = target_.editor ? target_.editor() : nullptr;
  if (!ed) return;
  switch (layout) {
    case OnScreenLayout::US:
      ed->SetSEng(!ed->Engm());
      ed->SetPhKy(false);
      break;
    case OnScreenLayout::Hebrew:
      ed->SetSEng(ed->Engm());
      ed->SetOV(false);
      ed->SetPhKy(false);
      break;
    case OnScreenLayout::Nikud:
      ed->SetOV(true);
      ed->SetPhKy(false);
      break;
    case OnScreenLayout::Phonetic:
      ed->SetOV(false);
      ed->SetPhKy(true);
      break;
  }
  ed->SetKeyType(KeyTypeOfLayout(layout));
  if (target_.keyTypeChanged) target_.keyTypeChanged(KeyTypeOfLayout(layout));
}

// Runs on show so that a key type changed in the editor while the keyboard was hidden is
// reflected; it redraws only when the model accepts the layout.
void TKey_Form::FollowEditor() {
  THebTextEditor* ed = target_.editor ? target_.editor() : nullptr;
  if (!ed) return;
  if (model_.ChooseLayout(LayoutOfKeyType(ed->KeyType()))) ShowFaces();
}

// Without an editor, shift is not toggled, but the faces are still redrawn so the button's checked
// state returns to the model's.
void TKey_Form::ShiftClick() {
  THebTextEditor* ed = target_.editor ? target_.editor() : nullptr;
  if (ed) model_.ToggleShift(ed->KeyType());
  ShowFaces();
}

// The model turns the key number into a byte for the key type, using the editor's key type when
// one exists and otherwise the current layout's. Faces are redrawn afterwards because the click
// can change the model's state.
void TKey_Form::KeyClick(int index) {
  THebTextEditor* ed = target_.editor ? target_.editor() : nullptr;
  const uint8_t byte = model_.Click(index, ed ? ed->KeyType() : KeyTypeOfLayout(model_.Layout()));
  Send_Char(byte);
  ShowFaces();
}

// Label1 echoes the last byte sent even when there is no editor to receive it.
void TKey_Form::Send_Char(uint8_t byte) {
  Label1->setText(FaceOf(byte));
  if (THebTextEditor* ed = target_.editor ? target_.editor() : nullptr) ed->DoCommand(ccChar, byte);
}

// Button names not listed here leave the command as ccNone, which is still sent.
void TKey_Form::Send_Cmd(QToolButton* button) {
  const QString name = button->objectName();
  TNvcCommand command = ccNone;
  if (name == QLatin1String("DnBtn")) command = ccDown;
  else if (name == QLatin1String("UpBtn")) command = ccUp;
  else if (name == QLatin1String("LfBtn")) command = ccLeft;
  else if (name == QLatin1String("RtBtn")) command = ccRight;
  else if (name == QLatin1String("Enter_Button")) command = ccNewLine;
  else if (name == QLatin1String("Backspace_Button")) command = ccBack;
  if (THebTextEditor* ed = target_.editor ? target_.editor() : nullptr) ed->DoCommand(command, 0);
}

void TKey_Form::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  FollowEditor();
}

// The closed callback runs before the base close handling.
void TKey_Form::closeEvent(QCloseEvent* e) {
  if (target_.closed) target_.closed();
  QWidget::closeEvent(e);
}

}  // namespace nuvel
