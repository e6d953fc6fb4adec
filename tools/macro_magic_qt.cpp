#include "tools/macro_magic_qt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <filesystem>

#include "core/file_messages.h"
#include "core/message_texts.h"
#include "platform/atomic_file.h"
#include "platform/qt/key_edge_qt.h"
#include "platform/qt/x11_journal_qt.h"
#include "platform/virtual_keys.h"
#include "platform/x11_key_codes.h"
#include "ui/message_format.h"

namespace nuvel {

namespace {

using namespace platform;

// The longest pause a desktop playback keeps between two records.
constexpr uint32_t kLongestPause = 1000;
// How often a desktop playback asks whether the keys that asked for it are
// up, and how long it waits for them at most.
constexpr int kKeysUpPoll = 20;
constexpr qint64 kKeysUpWaitLimit = 2000;

bool IsInputEvent(QEvent::Type t) {
  switch (t) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel: return true;
    default: return false;
  }
}

bool IsKeyEvent(QEvent::Type t) {
  return t == QEvent::ShortcutOverride || t == QEvent::KeyPress || t == QEvent::KeyRelease;
}

// Where the keyboard's events go first: the open popup, the focus widget,
// else the active window.
QWidget* KeyTarget() {
  if (QWidget* popup = QApplication::activePopupWidget()) {
    return popup->focusWidget() ? popup->focusWidget() : popup;
  }
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  return QApplication::activeWindow();
}

Qt::KeyboardModifiers ModifiersOf(uint8_t shiftByte) {
  Qt::KeyboardModifiers m;
  if (shiftByte & kShiftBitShift) m |= Qt::ShiftModifier;
  if (shiftByte & kShiftBitCtrl) m |= Qt::ControlModifier;
  if (shiftByte & kShiftBitAlt) m |= Qt::AltModifier;
  return m;
}

// The Qt key of a virtual key that types no character, 0 when none.
int QtKeyOfNamedVirtualKey(uint8_t vk) {
  if (vk >= VK_F1 && vk <= VK_F24) return Qt::Key_F1 + (vk - VK_F1);
  switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_CLEAR: return Qt::Key_Clear;
    case VK_PAUSE: return Qt::Key_Pause;
    case VK_CANCEL: return Qt::Key_Cancel;
    case VK_SNAPSHOT: return Qt::Key_Print;
    case VK_HELP: return Qt::Key_Help;
    case VK_APPS: return Qt::Key_Menu;
    case VK_SHIFT: return Qt::Key_Shift;
    case VK_CONTROL: return Qt::Key_Control;
    case VK_MENU: return Qt::Key_Alt;
    case VK_LWIN: return Qt::Key_Super_L;
    case VK_RWIN: return Qt::Key_Super_R;
    case VK_CAPITAL: return Qt::Key_CapsLock;
    case VK_NUMLOCK: return Qt::Key_NumLock;
    case VK_SCROLL: return Qt::Key_ScrollLock;
    default: return 0;
  }
}

struct PlayedKey {
  int key = 0;
  QString text;
  bool keypad = false;
};

// The key event a US keyboard gives for the virtual key with these modifiers.
PlayedKey QtKeyOf(uint8_t vk, uint8_t shiftByte) {
  PlayedKey k;
  const bool shift = shiftByte & kShiftBitShift;
  const bool ctrl = shiftByte & kShiftBitCtrl;
  if (const char ch = UsCharOfKey(vk, shift)) {
    const char upper = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
    k.key = upper;
    if (vk >= 'A' && vk <= 'Z') k.key = vk;
    if (vk >= '0' && vk <= '9' && !shift) k.key = vk;
    k.keypad = vk >= VK_NUMPAD0 && vk <= VK_DIVIDE;
    k.text = ctrl && vk >= 'A' && vk <= 'Z' ? QString(QChar(vk - 'A' + 1)) : QString(QChar::fromLatin1(ch));
    return k;
  }
  k.key = QtKeyOfNamedVirtualKey(vk);
  switch (vk) {
    case VK_BACK: k.text = QStringLiteral("\b"); break;
    case VK_TAB: k.text = QStringLiteral("\t"); break;
    case VK_RETURN: k.text = QStringLiteral("\r"); break;
    case VK_ESCAPE: k.text = QString(QChar(27)); break;
    default: break;
  }
  if (shift && vk == VK_TAB) k.key = Qt::Key_Backtab;
  return k;
}

Qt::MouseButton QtButtonOf(MouseButton b) {
  switch (b) {
    case MouseButton::Left: return Qt::LeftButton;
    case MouseButton::Right: return Qt::RightButton;
    case MouseButton::Middle: return Qt::MiddleButton;
    case MouseButton::None: break;
  }
  return Qt::NoButton;
}

MouseButton MacroButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::None;
  }
}

}  // namespace

TMacroMagic::TMacroMagic(QObject* parent) : QObject(parent) {
  playTimer_.setSingleShot(true);
  playTimer_.setInterval(0);
  connect(&playTimer_, &QTimer::timeout, this, &TMacroMagic::PlayNext);
  keysUpTimer_.setInterval(kKeysUpPoll);
  connect(&keysUpTimer_, &QTimer::timeout, this, &TMacroMagic::StartWhenKeysAreUp);
}

TMacroMagic::~TMacroMagic() {
  if (qApp) qApp->removeEventFilter(this);
}

void TMacroMagic::SetMacroName(const std::string& name) {
  if (state_ != Ready && state_ != NoName) return;
  if (name.empty() || name == macroName_) return;
  macroName_ = name;
  state_ = Ready;
}

bool TMacroMagic::IsStopKey(const QKeyEvent& key) {
  if (key.key() == Qt::Key_Cancel) return true;
  if (key.nativeVirtualKey() == kXkBreak) return true;
  return key.key() == Qt::Key_Pause && key.modifiers().testFlag(Qt::ControlModifier);
}

uint32_t TMacroMagic::Now() const { return static_cast<uint32_t>(clock_.elapsed()); }

// ---- Recording ----

XJournal* TMacroMagic::Desktop() {
  if (!UseDesktop) return nullptr;
  if (!desktopTried_) {
    desktopTried_ = true;
    desktop_ = std::make_unique<XJournal>();
    if (!desktop_->Available()) desktop_.reset();
  }
  return desktop_.get();
}

void TMacroMagic::StartRecord() {
  if (state_ != Ready) return;
  file_ = MacroFileName(macroName_);
  events_.clear();
  events_.reserve(1024);
  heldModifiers_ = 0;
  heldKey_ = 0;
  lastPress_.reset();
  lastMouseEvent_ = nullptr;
  clock_.start();
  state_ = Recording;
  desktopEnding_ = false;
  desktopKeysDown_.assign(256, false);
  desktopWide_ = false;
  if (XJournal* x = Desktop()) desktopWide_ = x->StartWatching([this](const XJournalEvent& e) { DesktopEvent(e); });
  qApp->installEventFilter(this);
  if (OnRecord) OnRecord();
}

bool TMacroMagic::StopRecord() {
  if (state_ != Recording) return true;
  return WriteAndEnd(true, 0);
}

void TMacroMagic::Append(const MacroEvent& e) {
  if (state_ != Recording || desktopEnding_) return;
  events_.push_back(e);
  if (events_.size() < capacity_) return;
  auto full = [this] {
    if (state_ != Recording) return;
    QApplication::beep();
    WriteAndEnd(false, 0);
    MessageDlg(GetMessageText(43400, 43401), MsgDlgType::Warning, mbOK);
  };
  if (inDesktopReport_) {
    // Within the display's report: the recording ends once it is over.
    desktopEnding_ = true;
    QTimer::singleShot(0, this, full);
    return;
  }
  full();
}

void TMacroMagic::AppendModifierSync(uint8_t wanted) {
  for (const MacroEvent& e : SyncModifiers(heldModifiers_, wanted, Now())) Append(e);
}

bool TMacroMagic::WriteAndEnd(bool trimHeldChord, uint8_t stopKey) {
  qApp->removeEventFilter(this);
  if (desktopWide_) {
    // What the display recorded up to now comes in before the end.
    desktopWide_ = false;
    desktop_->StopWatching();
  }
  desktopEnding_ = false;
  state_ = Ready;
  if (trimHeldChord) TrimStopChord(events_, stopKey ? stopKey : heldKey_, heldModifiers_);
  const std::string path = ExistingMacroFile(file_);
  const AtomicWriteResult r = ReplaceFileContents(path, FormatMacroRecords(events_));
  if (!r.Ok()) {
    MessageDlg(FileMessageText(FileMessage::CannotWrite, {FileNameInMessage(path), FileErrorReason(r.error)}),
               MsgDlgType::Error, mbOK);
  }
  if (OnRecordEnded) OnRecordEnded();
  return r.Ok();
}

void TMacroMagic::RecordKey(QObject* watched, QKeyEvent* key) {
  if (watched != KeyTarget()) return;
  const QEvent::Type type = key->type();
  const KeyStroke stroke = KeyStrokeOf(*key);
  const uint8_t vk = static_cast<uint8_t>(stroke.VirtualKey & 0xFF);
  if (vk == 0) return;
  const bool down = type != QEvent::KeyRelease;
  if (down) {
    // One press reaches the focus more than once: as the shortcut override
    // that asks whether a shortcut may take it, again as the key press, and
    // once more wherever the program asks about the key (a synthetic key
    // press gets an override of Qt's own, the main window asks by the key's
    // place). Each carries the key, its modifiers and its time: a press is
    // kept once.
    const PressSeen press{vk, ShiftByteOf(key->modifiers()), key->timestamp()};
    if (lastPress_ && *lastPress_ == press) return;
    lastPress_ = press;
  } else if (lastPress_ && lastPress_->vk == vk) {
    lastPress_.reset();
  }
  if (const uint8_t bit = ModifierBit(vk)) {
    if (down) {
      if ((heldModifiers_ & bit) && !key->isAutoRepeat()) return;
      heldModifiers_ |= bit;
    } else {
      if (!(heldModifiers_ & bit)) return;
      heldModifiers_ &= static_cast<uint8_t>(~bit);
    }
    Append(KeyRecord(vk, down, false, Now()));
    return;
  }
  if (down) AppendModifierSync(ShiftByteOf(key->modifiers()));
  const bool alt = heldModifiers_ & kShiftBitAlt, ctrl = heldModifiers_ & kShiftBitCtrl;
  const bool system = (alt && !ctrl) || vk == VK_F1 + 9;
  if (down) {
    heldKey_ = vk;
  } else if (heldKey_ == vk) {
    heldKey_ = 0;
  }
  Append(KeyRecord(vk, down, system, Now()));
}

void TMacroMagic::RecordMouse(QObject* watched, QEvent* event) {
  // A mouse event travels from the widget under the pointer to its parents:
  // keep it once, at the first.
  const auto* input = static_cast<QInputEvent*>(event);
  if (event == lastMouseEvent_ && input->timestamp() == lastMouseStamp_ && event->type() == lastMouseType_) return;
  lastMouseEvent_ = event;
  lastMouseStamp_ = input->timestamp();
  lastMouseType_ = event->type();
  (void)watched;
  MacroMouse m;
  if (event->type() == QEvent::Wheel) {
    const auto* w = static_cast<QWheelEvent*>(event);
    const QPoint g = w->globalPosition().toPoint();
    m = {MouseAction::Wheel, MouseButton::None, g.x(), g.y(), w->angleDelta().y()};
    AppendModifierSync(ShiftByteOf(w->modifiers()));
    Append(MouseRecord(m, Now()));
    return;
  }
  const auto* me = static_cast<QMouseEvent*>(event);
  const QPoint g = me->globalPosition().toPoint();
  m.x = g.x();
  m.y = g.y();
  switch (event->type()) {
    case QEvent::MouseMove:
      if (me->buttons() == Qt::NoButton) return;  // only drags matter
      m.action = MouseAction::Move;
      break;
    case QEvent::MouseButtonPress: m.action = MouseAction::Down; break;
    case QEvent::MouseButtonDblClick: m.action = MouseAction::DoubleClick; break;
    default: m.action = MouseAction::Up; break;
  }
  if (m.action != MouseAction::Move) {
    m.button = MacroButtonOf(me->button());
    if (m.button == MouseButton::None) return;
  }
  if (m.action == MouseAction::Down || m.action == MouseAction::DoubleClick) {
    AppendModifierSync(ShiftByteOf(me->modifiers()));
  }
  Append(MouseRecord(m, Now()));
}

bool TMacroMagic::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (!IsInputEvent(type) || !watched->isWidgetType()) return false;
  const bool key = IsKeyEvent(type);
  if (state_ == Recording && desktopWide_) {
    // The display reports every event, the stop key too; the program's own
    // copy of the stop key does nothing more.
    if (key && IsStopKey(*static_cast<QKeyEvent*>(event))) {
      event->accept();
      return true;
    }
    return false;
  }
  if (state_ == Recording) {
    if (key && type != QEvent::KeyRelease && IsStopKey(*static_cast<QKeyEvent*>(event))) {
      const bool ctrl = static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::ControlModifier);
      if (ctrl) heldModifiers_ |= kShiftBitCtrl;
      WriteAndEnd(true, VK_PAUSE);
      event->accept();
      return true;
    }
    if (key) {
      RecordKey(watched, static_cast<QKeyEvent*>(event));
    } else {
      RecordMouse(watched, event);
    }
    return false;
  }
  if (state_ == Playing) {
    // The player's own events are sent while it dispatches; a shortcut
    // override outside that, or any spontaneous input, is the user's.
    if (dispatching_ > 0) return false;
    if (type != QEvent::ShortcutOverride && !event->spontaneous()) return false;
    if (key && type != QEvent::KeyRelease && IsStopKey(*static_cast<QKeyEvent*>(event))) CancelPlay();
    event->accept();  // an accepted override keeps the shortcut from firing
    return true;      // real input waits until the playback is over
  }
  return false;
}

// ---- Playback ----

void TMacroMagic::Play() {
  if (state_ != Ready) return;
  const std::string file = ExistingMacroFile(MacroFileName(macroName_));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    throw ENoSuchMacro(FormatMessage(GetMessageText(38413, 41113), {FileNameInMessage(file)}));
  }
  std::string bytes;
  int error = 0;
  if (!ReadFileBytes(file, bytes, error)) {
    throw EMacroFileDamaged(FileMessageText(FileMessage::CannotRead, {FileNameInMessage(file), FileErrorReason(error)}));
  }
  auto events = ParseMacroRecords(bytes);
  if (!events) {
    throw EMacroFileDamaged(FormatMessage(GetMessageText(43402, 43403), {FileNameInMessage(file)}));
  }
  file_ = file;
  events_ = std::move(*events);
  index_ = 0;
  playModifiers_ = 0;
  playButtons_ = Qt::NoButton;
  mouseTarget_.clear();
  clock_.start();
  state_ = Playing;
  heldModifiers_ = 0;
  desktopKeysDown_.assign(256, false);
  desktopWide_ = false;
  if (XJournal* x = Desktop()) desktopWide_ = x->StartWatching([this](const XJournalEvent& e) { DesktopEvent(e); });
  // The records go into the display and come back as real input, which
  // the filter must let through; the display reports the stop key.
  if (!desktopWide_) qApp->installEventFilter(this);
  if (desktopWide_) {
    // The keys of the shortcut that asked for the playback are still down:
    // the first records would go out with them.
    keysAtPlay_ = desktop_->HeldKeys();
    keysUpWait_.start();
    StartWhenKeysAreUp();
  } else {
    playTimer_.start(0);
  }
  if (OnPlay) OnPlay();
}

void TMacroMagic::StartWhenKeysAreUp() {
  if (state_ != Playing) {
    keysUpTimer_.stop();
    return;
  }
  if (desktop_->AnyHeld(keysAtPlay_) && !keysUpWait_.hasExpired(kKeysUpWaitLimit)) {
    if (!keysUpTimer_.isActive()) keysUpTimer_.start();
    return;
  }
  keysUpTimer_.stop();
  playTimer_.start(0);
}

void TMacroMagic::CancelPlay() {
  if (state_ != Playing) return;
  FinishPlayback(true);
}

void TMacroMagic::FinishPlayback(bool cancelled) {
  playTimer_.stop();
  keysUpTimer_.stop();
  qApp->removeEventFilter(this);
  if (desktopWide_) {
    desktopWide_ = false;
    desktop_->StopWatching();
    // No key the macro pressed stays down.
    for (int vk = 1; vk < 256; ++vk) {
      if (!desktopKeysDown_[static_cast<size_t>(vk)]) continue;
      XJournalEvent up;
      up.kind = XJournalEvent::Kind::KeyUp;
      up.virtualKey = static_cast<uint8_t>(vk);
      desktop_->Send(up);
    }
    desktopKeysDown_.assign(256, false);
  }
  state_ = Ready;
  if (cancelled) {
    if (OnPlayCancelled) OnPlayCancelled();
    return;
  }
  if (OnPlayEnded) OnPlayEnded();
  if (LoopPlayback && state_ == Ready) Play();
}

void TMacroMagic::PlayNext() {
  if (state_ != Playing) return;
  if (index_ >= events_.size()) {
    FinishPlayback(false);
    return;
  }
  const MacroEvent e = events_[index_++];
  if (desktopWide_) {
    PlayDesktopEvent(e);
    if (state_ != Playing) return;
    // The next record after the pause recorded before it, as the window
    // it goes to may need the time (a click that moves the focus).
    if (index_ < events_.size()) {
      const uint32_t next = events_[index_].time;
      playTimer_.start(static_cast<int>(next > e.time ? std::min(next - e.time, kLongestPause) : 0));
    } else {
      playTimer_.start(0);
    }
    return;
  }
  ++dispatching_;
  PlayEvent(e);
  --dispatching_;
  if (state_ == Playing) playTimer_.start(0);
}

void TMacroMagic::PlayDesktopEvent(const MacroEvent& e) {
  XJournalEvent x;
  if (const auto k = KeyOfRecord(e)) {
    x.kind = k->down ? XJournalEvent::Kind::KeyDown : XJournalEvent::Kind::KeyUp;
    x.virtualKey = k->vk;
    desktopKeysDown_[k->vk] = k->down;
    desktop_->Send(x);
    return;
  }
  const auto m = MouseOfRecord(e);
  if (!m) return;
  x.x = m->x;
  x.y = m->y;
  switch (m->button) {
    case MouseButton::Left: x.button = 1; break;
    case MouseButton::Middle: x.button = 2; break;
    case MouseButton::Right: x.button = 3; break;
    case MouseButton::None: break;
  }
  switch (m->action) {
    case MouseAction::Move: x.kind = XJournalEvent::Kind::Motion; break;
    case MouseAction::Down:
    case MouseAction::DoubleClick: x.kind = XJournalEvent::Kind::ButtonDown; break;
    case MouseAction::Up: x.kind = XJournalEvent::Kind::ButtonUp; break;
    case MouseAction::Wheel:
      // A notch is a press and release of button 4 (up) or 5 (down).
      x.button = m->wheel > 0 ? 4 : 5;
      x.kind = XJournalEvent::Kind::ButtonDown;
      desktop_->Send(x);
      x.kind = XJournalEvent::Kind::ButtonUp;
      break;
  }
  if (x.button == 0 && x.kind != XJournalEvent::Kind::Motion) return;
  desktop_->Send(x);
}

void TMacroMagic::DesktopEvent(const XJournalEvent& e) {
  inDesktopReport_ = true;
  using Kind = XJournalEvent::Kind;
  const bool keyEvent = e.kind == Kind::KeyDown || e.kind == Kind::KeyUp;
  const uint8_t vk = e.virtualKey;
  const bool down = e.kind == Kind::KeyDown;
  if (keyEvent && vk != 0) {
    // Once the stop key came, the modifiers stay as the chord held them,
    // so that the chord is cut from the recording's end.
    const uint8_t bit = desktopEnding_ ? 0 : ModifierBit(vk);
    if (bit) heldModifiers_ = down ? static_cast<uint8_t>(heldModifiers_ | bit) : static_cast<uint8_t>(heldModifiers_ & ~bit);
    // Ctrl+Break (Ctrl+Pause), or Break alone, in any window of the desktop.
    const bool stop = down && (e.keysym == kXkBreak || vk == VK_CANCEL ||
                               (vk == VK_PAUSE && (heldModifiers_ & kShiftBitCtrl)));
    if (stop && !desktopEnding_) {
      if (state_ == Recording) {
        Append(KeyRecord(vk, true, false, Now()));  // cut again with the chord at the end
        desktopEnding_ = true;
        QTimer::singleShot(0, this, [this] {
          if (state_ == Recording) WriteAndEnd(true, VK_PAUSE);
        });
      } else if (state_ == Playing) {
        desktopEnding_ = true;
        QTimer::singleShot(0, this, [this] {
          desktopEnding_ = false;
          CancelPlay();
        });
      }
      inDesktopReport_ = false;
      return;
    }
  }
  if (state_ != Recording || desktopEnding_) {
    inDesktopReport_ = false;
    return;
  }
  if (keyEvent) {
    // The release of a key pressed before the recording began (the keys
    // of the command that started it) is not the recording's.
    if (vk != 0 && (down || desktopKeysDown_[vk])) {
      desktopKeysDown_[vk] = down;
      if (!ModifierBit(vk)) {
        if (down) {
          heldKey_ = vk;
        } else if (heldKey_ == vk) {
          heldKey_ = 0;
        }
      }
      const bool alt = heldModifiers_ & kShiftBitAlt, ctrl = heldModifiers_ & kShiftBitCtrl;
      Append(KeyRecord(vk, down, (alt && !ctrl) || vk == VK_F1 + 9, Now()));
    }
    inDesktopReport_ = false;
    return;
  }
  MacroMouse m;
  m.x = e.x;
  m.y = e.y;
  switch (e.button) {
    case 1: m.button = MouseButton::Left; break;
    case 2: m.button = MouseButton::Middle; break;
    case 3: m.button = MouseButton::Right; break;
    default: break;
  }
  bool keep = true;
  switch (e.kind) {
    case Kind::Motion: m.action = MouseAction::Move; m.button = MouseButton::None; break;
    case Kind::ButtonDown:
      if (e.button == 4 || e.button == 5) {
        m.action = MouseAction::Wheel;
        m.wheel = e.button == 4 ? 120 : -120;
      } else {
        m.action = MouseAction::Down;
        keep = m.button != MouseButton::None;
      }
      break;
    case Kind::ButtonUp:
      m.action = MouseAction::Up;
      keep = m.button != MouseButton::None;
      break;
    default: keep = false; break;
  }
  if (keep) Append(MouseRecord(m, Now()));
  inDesktopReport_ = false;
}

void TMacroMagic::PlayEvent(const MacroEvent& e) {
  if (const auto k = KeyOfRecord(e)) {
    PlayKey(*k);
  } else if (const auto m = MouseOfRecord(e)) {
    PlayMouse(*m);
  }
}

void TMacroMagic::PlayKey(const MacroKey& k) {
  if (const uint8_t bit = ModifierBit(k.vk)) {
    playModifiers_ = k.down ? static_cast<uint8_t>(playModifiers_ | bit) : static_cast<uint8_t>(playModifiers_ & ~bit);
  }
  QWidget* target = KeyTarget();
  if (!target) return;
  const PlayedKey pk = QtKeyOf(k.vk, playModifiers_);
  if (pk.key == 0) return;
  Qt::KeyboardModifiers mods = ModifiersOf(playModifiers_);
  if (pk.keypad) mods |= Qt::KeypadModifier;
  // A non-spontaneous key press gets its shortcut override first, so a
  // menu shortcut fires as it did when the key was recorded.
  QKeyEvent ev(k.down ? QEvent::KeyPress : QEvent::KeyRelease, pk.key, mods, pk.text);
  QCoreApplication::sendEvent(target, &ev);
}

void TMacroMagic::PlayMouse(const MacroMouse& m) {
  const QPoint global(m.x, m.y);
  QWidget* target = playButtons_ != Qt::NoButton && mouseTarget_ ? mouseTarget_.data() : QApplication::widgetAt(global);
  if (!target) return;
  const Qt::KeyboardModifiers mods = ModifiersOf(playModifiers_);
  const QPointF local = target->mapFromGlobal(QPointF(global));
  if (m.action == MouseAction::Wheel) {
    QWheelEvent ev(local, QPointF(global), QPoint(), QPoint(0, m.wheel), playButtons_, mods, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &ev);
    return;
  }
  const Qt::MouseButton button = QtButtonOf(m.button);
  QEvent::Type type = QEvent::MouseMove;
  switch (m.action) {
    case MouseAction::Down:
      type = QEvent::MouseButtonPress;
      playButtons_ |= button;
      break;
    case MouseAction::DoubleClick:
      type = QEvent::MouseButtonDblClick;
      playButtons_ |= button;
      break;
    case MouseAction::Up:
      type = QEvent::MouseButtonRelease;
      playButtons_.setFlag(button, false);
      break;
    default: break;
  }
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
    mouseTarget_ = target;
    // A click gives the focus, as a real one does.
    if (target->focusPolicy() & Qt::ClickFocus) {
      target->activateWindow();
      target->setFocus(Qt::MouseFocusReason);
    }
  }
  QMouseEvent ev(type, local, QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : button, playButtons_, mods);
  QCoreApplication::sendEvent(target, &ev);
}

}  // namespace nuvel
