// The key-macro file code comes before Qt, whose "slots" keyword it uses as a name.
#include "core/key_macros.h"
#include "core/ini_location.h"
#include "tools/macro_dialog_qt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>

#include "core/charset.h"
#include "core/message_texts.h"
#include "core/qstring_bytes_qt.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "platform/qt/key_edge_qt.h"
#include "platform/virtual_keys.h"
#include "tools/key_names.h"
#include "ui/message_format.h"

namespace nuvel {

namespace {

using namespace platform;

// Memo text and bytes convert through the system's 8-bit set, one byte per character, so a caret
// position in the memo is the same index in Bytes().
QString MemoString(const std::string& bytes) { return FromSystemBytes(bytes); }
std::string MemoBytes(const QString& s) { return ToSystemBytes(s); }

// These keys, pressed with no modifier, edit the memo instead of being written as key text.
bool IsEditingKey(uint8_t vk) {
  switch (vk) {
    case VK_BACK: case VK_DELETE: case VK_HOME: case VK_END:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: return true;
    default: return false;
  }
}

// The row captions of each group.
QString RowCaption(int group, int row) {
  // Rows 0 to 8 show the digits 1 to 9 and row 9 shows 0, as on the keyboard. Group 3 counts 1 to
  // 10, so its last row reads "Ctrl+Alt+10".
  const int digit = row == 9 ? 0 : row + 1;
  switch (group) {
    case 1: return QStringLiteral("^%1").arg(digit);
    case 2: return QStringLiteral("Alt+%1").arg(digit);
    case 3: return QStringLiteral("Ctrl+Alt+%1").arg(row + 1);
    default:
      // Group 4: rows 0 to 2 read "^+Sh+F1" to "^+Sh+F3", and the rest read "Sh+F4" to "Sh+F10".
      return row < 3 ? QStringLiteral("^+Sh+F%1").arg(row + 1) : QStringLiteral("Sh+F%1").arg(row + 1);
  }
}

}  // namespace

// ---- THotMemo ----

THotMemo::THotMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setTabChangesFocus(false);
  // Catches edits that do not pass through InsertBytes, such as those from the context menu or a
  // drag, so that KeepFitting can undo them.
  connect(document(), &QTextDocument::contentsChanged, this, &THotMemo::KeepFitting);
}

std::string THotMemo::Bytes() const { return MemoBytes(toPlainText()); }

void THotMemo::SetBytes(const std::string& bytes) {
  // Set before the text, so the change this causes matches fitting_ and is kept even when a loaded
  // macro shows more than a macro stores.
  fitting_ = bytes;
  setPlainText(MemoString(bytes));
}

void THotMemo::KeepFitting() {
  const std::string text = Bytes();
  // Text that fits, or that equals the last accepted text, becomes the accepted text.
  if (FitsInMacro(text) || text == fitting_) {
    fitting_ = text;
    return;
  }
  // Put back once the edit under way has ended, which still works on the text.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Checked again, since later edits may have made the text fit.
        if (FitsInMacro(Bytes())) return;
        const int caret = textCursor().position();
        // The change this causes equals fitting_, so KeepFitting accepts it without queueing
        // again.
        setPlainText(MemoString(fitting_));
        // The old caret may lie past the restored text, so it is clamped to the text's length.
        MoveCaret(std::min(caret, static_cast<int>(fitting_.size())), false);
      },
      Qt::QueuedConnection);
}

bool THotMemo::event(QEvent* e) {
  // Every key is the memo's while it has the focus: no shortcut takes one.
  if (e->type() == QEvent::ShortcutOverride) {
    // Accepting the override keeps window shortcuts from taking the key.
    e->accept();
    return true;
  }
  if (e->type() == QEvent::KeyPress) {
    // Key presses go straight to keyPressEvent, skipping the base class's own handling of them in
    // event.
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  return QPlainTextEdit::event(e);
}

void THotMemo::InsertBytes(const std::string& bytes) {
  QTextCursor c = textCursor();
  const std::string text = Bytes();
  const std::string_view all(text);
  // The selected text counts on neither side, since the insertion replaces it.
  const auto from = static_cast<size_t>(c.selectionStart());
  const auto to = static_cast<size_t>(c.selectionEnd());
  const std::string_view fits = FittingInsertion(all.substr(0, from), bytes, all.substr(to));
  // When nothing fits, the memo and its selection stay as they were.
  if (fits.empty()) return;
  // insertText raises contentsChanged, and KeepFitting then accepts the result because it fits.
  c.insertText(MemoString(std::string(fits)));
  setTextCursor(c);
}

void THotMemo::insertFromMimeData(const QMimeData* source) {
  // Pastes and drops go through the same limit; data without text inserts nothing.
  if (source->hasText()) InsertBytes(MemoBytes(source->text()));
}

void THotMemo::MoveCaret(int to, bool deleting) {
  QTextCursor c = textCursor();
  if (deleting) {
    // Taking a character away can make a key name of what was text: the
    // memo would then store more than the macro keeps.
    std::string after = Bytes();
    const int caret = c.position();
    // The span between caret and target is removed whichever comes first, so Backspace and Delete
    // share this path.
    after.erase(static_cast<size_t>(std::min(caret, to)), static_cast<size_t>(std::abs(caret - to)));
    // A deletion that would leave text storing too much does nothing at all.
    if (!FitsInMacro(after)) return;
    c.setPosition(caret);
    c.setPosition(to, QTextCursor::KeepAnchor);
    c.removeSelectedText();
  } else {
    // Moving alone drops any selection.
    c.setPosition(to);
  }
  setTextCursor(c);
}

void THotMemo::keyPressEvent(QKeyEvent* e) {
  const KeyStroke k = KeyStrokeOf(*e);
  // Only the low byte of the virtual key is used.
  const uint8_t vk = static_cast<uint8_t>(k.VirtualKey & 0xFF);
  // Modifier keys pressed alone write nothing.
  if (vk == 0 || vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) return;
  const bool shift = k.Shift & kShiftBitShift, ctrl = k.Shift & kShiftBitCtrl, alt = k.Shift & kShiftBitAlt;
  // After Ctrl+P, any key, editing keys and Ctrl+P itself included, is written as its key text.
  if (literal_) {
    literal_ = false;
    InsertBytes(KeyToText(vk, shift, ctrl, alt));
    return;
  }
  if (ctrl && !alt && vk == 'P') {
    literal_ = true;
    return;
  }
  // Editing keys edit only when pressed with no modifier; with a modifier they go on to be written
  // like other keys.
  if (!ctrl && !alt && !shift && IsEditingKey(vk)) {
    const std::string text = Bytes();
    const int pos = textCursor().position();
    switch (vk) {
      // Backspace and Delete remove a whole known name at once, and Left and Right step over it.
      case VK_BACK: MoveCaret(static_cast<int>(UnitStartBefore(text, static_cast<size_t>(pos))), true); break;
      case VK_DELETE: MoveCaret(static_cast<int>(UnitEndAfter(text, static_cast<size_t>(pos))), true); break;
      case VK_LEFT: MoveCaret(static_cast<int>(UnitStartBefore(text, static_cast<size_t>(pos))), false); break;
      case VK_RIGHT: MoveCaret(static_cast<int>(UnitEndAfter(text, static_cast<size_t>(pos))), false); break;
      default: QPlainTextEdit::keyPressEvent(e); break;  // Home, End, Up, Down
    }
    return;
  }
  // Tab and Enter type characters, but they are written by name as "<Tab>" and "<Enter>".
  const bool typesChar = k.Typed >= 32 && vk != VK_TAB && vk != VK_RETURN;
  if (ctrl || alt || !typesChar) {
    InsertBytes(KeyToText(vk, shift, ctrl, alt));
    return;
  }
  // Plain typed characters go through the keyboard layer set by KeyType and are stored as one
  // byte.
  TKeyLayers layers;
  layers.KeyType = KeyType;
  layers.Nikud = KeyType == TKeytype::Nikud;
  layers.Phonetic = KeyType == TKeytype::Phonetic;
  InsertBytes(std::string(1, static_cast<char>(TranslateTypedChar(k.Typed, layers, dagesh_))));
}

void THotMemo::mouseReleaseEvent(QMouseEvent* e) {
  QPlainTextEdit::mouseReleaseEvent(e);
  QTextCursor c = textCursor();
  if (c.hasSelection()) return;
  // A click inside a known name puts the caret at its "<", while a selection made by dragging is
  // left as it is.
  const size_t at = UnitStartAround(Bytes(), static_cast<size_t>(c.position()));
  if (static_cast<int>(at) != c.position()) MoveCaret(static_cast<int>(at), false);
}

// ---- TMacroDialogN ----

TMacroDialogN::TMacroDialogN(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("MacroDialogN"));
  setWindowTitle(QStringLiteral("Nuvel Macro Editor"));
  auto* grid = new QGridLayout;
  auto* header = new QLabel(QStringLiteral("Description"), this);
  header->setObjectName(QStringLiteral("Descrpt1"));
  grid->addWidget(header, 0, 1);
  // Reads the one-letter keyboard type from the settings; a value of any other length falls back
  // to 'E'.
  const TKeytype keyType = KeytypeFromLetter([] {
    const std::string v = ReadIniString("GENPREFS", "KEYTYPE");
    return v.size() == 1 ? v[0] : 'E';
  }());
  for (int row = 0; row < kRows; ++row) {
    RowLabels[static_cast<size_t>(row)] = new QLabel(this);
    // Key names ("^1", "Alt+1") read left to right in the Hebrew interface too.
    RowLabels[static_cast<size_t>(row)]->setLayoutDirection(Qt::LeftToRight);
    RowLabels[static_cast<size_t>(row)]->setObjectName(QStringLiteral("RowLabel%1").arg(row + 1));
    auto* desc = new QLineEdit(this);
    desc->setObjectName(QStringLiteral("Description%1").arg(row + 1));
    desc->setMaxLength(static_cast<int>(kMacroLength));  // as much as its line in the key file keeps
    Descriptions[static_cast<size_t>(row)] = desc;
    auto* memo = new THotMemo(this);
    memo->setObjectName(QStringLiteral("HotMemo%1").arg(row + 1));
    memo->KeyType = keyType;
    // The memo is two lines high.
    memo->setFixedHeight(memo->fontMetrics().height() * 2);
    memo->setMinimumWidth(417);
    Memos[static_cast<size_t>(row)] = memo;
    grid->addWidget(RowLabels[static_cast<size_t>(row)], row + 1, 0);
    grid->addWidget(desc, row + 1, 1);
    grid->addWidget(memo, row + 1, 2);
  }
  auto* groups = new QGroupBox(QStringLiteral("Key Group"), this);
  groups->setObjectName(QStringLiteral("GroupBox1"));
  auto* groupRow = new QHBoxLayout(groups);
  const char* captions[4] = {"&1-10", "11-&20", "21-&30", "31-&40"};
  QPushButton** buttons[4] = {&Button1, &Button2, &Button3, &Button4};
  for (int g = 0; g < 4; ++g) {
    *buttons[g] = new QPushButton(QString::fromLatin1(captions[g]), groups);
    (*buttons[g])->setObjectName(QStringLiteral("Button%1").arg(g + 1));
    (*buttons[g])->setLayoutDirection(Qt::LeftToRight);  // "1-10", not "10-1"
    (*buttons[g])->setAutoDefault(false);
    groupRow->addWidget(*buttons[g]);
    // g is captured by value, so each button keeps its own group, 1 to 4.
    connect(*buttons[g], &QPushButton::clicked, this, [this, g] { SwitchGroup(g + 1); });
  }
  // Hidden, so the buttons offer only groups 1 to 3.
  Button4->hide();
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  NewFileBtn = new QPushButton(QStringLiteral("Read New File"), this);
  NewFileBtn->setObjectName(QStringLiteral("NewFileBtn"));
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  // None of these buttons becomes the default button through focus.
  for (QPushButton* b : {OKBtn, NewFileBtn, CancelBtn}) b->setAutoDefault(false);
  connect(OKBtn, &QPushButton::clicked, this, &TMacroDialogN::OKBtnClick);
  connect(NewFileBtn, &QPushButton::clicked, this, &TMacroDialogN::NewFileBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(groups);
  bottom->addStretch();
  bottom->addWidget(NewFileBtn);
  bottom->addWidget(OKBtn);
  bottom->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(bottom);

  // Descriptions are read from the current key file, while the memos are filled from MacroKeys.
  LoadMacroKeysForDialog(names_, MacroFilePath(KeyFileName));
  group_ = 1;
  for (int row = 0; row < kRows; ++row) RowLabels[static_cast<size_t>(row)]->setText(RowCaption(1, row));
  ShowMacroGroup(1);
}

void TMacroDialogN::ShowMacroGroup(int group) {
  for (int row = 0; row < kRows; ++row) {
    // Slots count from 1: group 2, row 0 is slot 11.
    const auto slot = static_cast<size_t>(SlotOf(group, row));
    Descriptions[static_cast<size_t>(row)]->setText(FromSystemText(names_[slot]));
    // SetBytes also records this as the accepted text, so a macro longer than the limit still
    // shows whole.
    Memos[static_cast<size_t>(row)]->SetBytes(DisplayAsText(MacroKeys[slot]));
  }
}

void TMacroDialogN::StoreMacroGroup() {
  for (int row = 0; row < kRows; ++row) {
    // The hidden tenth row of the Alt group keeps its slot as it is.
    if (group_ == 2 && row == kRows - 1) continue;
    const auto slot = static_cast<size_t>(SlotOf(group_, row));
    names_[slot] = MemoBytes(Descriptions[static_cast<size_t>(row)]->text());
    // StoreTextAsKeys keeps at most 30 characters of what the memo stores.
    MacroKeys[slot] = StoreTextAsKeys(Memos[static_cast<size_t>(row)]->Bytes());
  }
}

void TMacroDialogN::SwitchGroup(int group) {
  // Must come before group_ changes, because StoreMacroGroup writes to the slots of the current
  // group.
  StoreMacroGroup();
  group_ = group;
  for (int row = 0; row < kRows; ++row) {
    QLabel* label = RowLabels[static_cast<size_t>(row)];
    label->setText(RowCaption(group, row));
    // Group 3's longer captions get no left margin.
    label->setContentsMargins(group == 3 ? 0 : 12, 0, 0, 0);
    // Group 2's last row, slot 20, is hidden, and StoreMacroGroup leaves that slot as it is.
    const bool shown = !(group == 2 && row == kRows - 1);
    label->setVisible(shown);
    Descriptions[static_cast<size_t>(row)]->setVisible(shown);
    Memos[static_cast<size_t>(row)]->setVisible(shown);
  }
  ShowMacroGroup(group);
}

bool TMacroDialogN::Save_Change_Check() {
  const ModalResult r = MessageDlgById(38420, 41120, MsgDlgType::Confirmation, mbYesNoCancel);
  // Cancel keeps the dialog open; No goes on without saving.
  if (r == mrCancel) return false;
  if (r != mrYes) return true;
  std::optional<std::string> saved;
  try {
    // A failed save is reported and handled like Cancel; an empty result skips the notice below.
    saved = SaveMacroKeysAs(AskSaveName, names_);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), MsgDlgType::Error, mbOK);
    return false;
  }
  // Every start reads one key file; macros saved in another wait for Read New File.
  if (saved && !KeyFileReadAtStart(*saved)) {
    MessageDlg(FormatMessage(GetMessageText(43404, 43405),
                             {FileNameInMessage(*saved), FileNameInMessage(UserMacroFilePath(std::string(kStartKeyFileName)))}),
               MsgDlgType::Information, mbOK);
  }
  return true;
}

void TMacroDialogN::OKBtnClick() {
  StoreMacroGroup();
  // The visible group is stored first so its edits are included in what is saved; the dialog
  // closes only when the question is not cancelled.
  if (Save_Change_Check()) accept();
}

void TMacroDialogN::NewFileBtnClick() {
  StoreMacroGroup();
  // Returns when the save question is cancelled or when no open dialog has been set.
  if (!Save_Change_Check() || !AskOpenName) return;
  // The user's own key files are offered first; without any, the factory ones.
  std::error_code ec;
  // The error_code keeps is_directory from throwing; when the user folder is missing, ProgPath is
  // offered instead.
  const std::string userFolder = UserDataFolder();
  const auto chosen =
      AskOpenName("Key Files (*.Key)|*.Key", std::filesystem::is_directory(userFolder, ec) ? userFolder : ProgPath);
  if (!chosen || chosen->empty()) return;
  // The new name is kept even when reading the file below fails.
  KeyFileName = *chosen;
  try {
    LoadMacroKeys(*chosen);
    LoadMacroKeysForDialog(names_, *chosen);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), MsgDlgType::Error, mbOK);
  }
  // Shows the current group from the tables as they stand after the read, whether it worked or
  // failed.
  ShowMacroGroup(group_);
}

}  // namespace nuvel
