// The editor's keys and its command dispatcher, and the caret steps the
// movement commands take.
#include <algorithm>

#include "core/command_processor.h"
#include "editor/custom_editor.h"
#include "platform/virtual_keys.h"

namespace nuvel {

namespace {
// Virtual-key codes, compared against the low byte of the key stroke's virtual key.
constexpr uint16_t kKeyBack = 8;
constexpr uint16_t kKeyTab = 9;
constexpr uint16_t kKeyReturn = 13;
constexpr uint16_t kKeyAlt = 18;
}  // namespace

// ---- Keys ----

bool TNvcCustomEditor::KeyDown(const platform::KeyStroke& key) {
  // With no command processor every key becomes ccNoCommand, so only the Tab and Return fallbacks
  // below can take the key.
  const TNvcCommand command = processor_ != nullptr ? processor_->TranslateKey(key) : ccNoCommand;
  // Only the low byte is kept. It is also passed to DoCommand as the character, and the marker
  // commands take their digit from it.
  const auto vk = static_cast<uint16_t>(key.VirtualKey & 0xFF);
  // The bound command comes first. Tab and Return get their own handling only when DoCommand
  // declines the key.
  if (DoCommand(command, static_cast<uint8_t>(vk))) return true;
  bool taken = false;
  if (vk == kKeyTab && wantTab_) {
    InsertTab();
    taken = true;
  } else if (vk == kKeyReturn && wantEnter_) {
    // Enter splits the paragraph only in insert mode on editable text; otherwise it just moves the
    // caret down.
    NewLine(insertMode_ && !GetReadOnly(), true);
    taken = true;
  }
  // The character of a key that starts a sequence, or of a second key that
  // no table binds after it, is not typed.
  ignoreNextChar_ = command == ccWaitSecondKey || command == ccNoSecondKey || vk == kKeyBack;
  return taken;
}

bool TNvcCustomEditor::SysKeyDown(const platform::KeyStroke& key) {
  const auto vk = static_cast<uint16_t>(key.VirtualKey & 0xFF);
  // Tab and Alt alone are left to the system, as is every Alt key when there is no processor.
  if (vk == kKeyTab || vk == kKeyAlt || processor_ == nullptr) return false;
  platform::TShiftState shift;
  shift.Shift = (key.Shift & platform::kShiftBitShift) != 0;
  shift.Ctrl = (key.Shift & platform::kShiftBitCtrl) != 0;
  // The Alt bit is always set here, so the lookup is always for an Alt combination, whatever the
  // stroke's own shift bits say.
  shift.Alt = true;
  const TNvcCommand command = processor_->TranslateKeyShift(vk, shift);
  // No binding means the key is declined, so the host may handle it.
  if (command == ccNone) return false;
  return DoCommand(command, static_cast<uint8_t>(vk));
}

void TNvcCustomEditor::KeyChar(uint8_t ch) {
  // Control characters below 32 are never typed; Tab and Return reach the text through KeyDown
  // instead.
  if (!ignoreNextChar_ && ch >= 32) DoCommand(ccChar, ch);
}

// ---- Dispatch ----

bool TNvcCustomEditor::DoCommand(TNvcCommand command, uint8_t ch) {
  // A page step is one row less than the visible rows, but at least 1: 25 rows step 24, and a
  // one-row window still steps 1.
  const int32_t r = visibleRows_ > 1 ? visibleRows_ - 1 : 1;
  const int32_t lastRow = topLine_ + visibleRows_ - 1;
  switch (command) {
    case ccBack:
      if (GetReadOnly()) {
        CaretLeft(false);
      } else {
        Backspace();
      }
      break;
    case ccBotOfPage:
      if (!CaretOnScreen()) {
        // An off-screen caret is not moved; the view scrolls so the caret line becomes the bottom
        // row.
        SetTopLine(caretLine_ - (visibleRows_ - 1));
      } else {
        MoveCaret(0, lastRow - caretLine_, false, false, false);
      }
      break;
    case ccCopy:
      if (HasSelection()) CopyToClipboard();
      break;
    case ccCtrlChar: break;
    case ccCut: CutToClipboard(); break;
    case ccDel: DeleteAtCaret(); break;
    case ccDelBol: DeleteToLineStart(); break;
    case ccDelEol: DeleteToLineEnd(); break;
    case ccDelLine: DeleteLine(); break;
    case ccDelWord: DeleteWord(); break;
    case ccDown:
    case ccExtendDown: MoveCaret(0, 1, false, command == ccExtendDown, false); break;
    case ccEnd:
    case ccExtendEnd: CaretToLineEnd(command == ccExtendEnd); break;
    case ccHome:
    case ccExtendHome: MoveCaretTo(caretLine_, 1, command == ccExtendHome); break;
    case ccLeft:
    case ccExtendLeft: CaretLeft(command == ccExtendLeft); break;
    case ccNextPage:
    case ccExtendPgDn: MoveCaret(0, r, false, command == ccExtendPgDn, true); break;
    case ccPrevPage:
    case ccExtendPgUp: MoveCaret(0, -r, false, command == ccExtendPgUp, true); break;
    case ccRight:
    case ccExtendRight: CaretRight(command == ccExtendRight); break;
    case ccUp:
    case ccExtendUp: MoveCaret(0, -1, false, command == ccExtendUp, false); break;
    case ccExtBotOfPage:
      // The extending page-edge commands do nothing while the caret is off screen.
      if (CaretOnScreen()) MoveCaret(0, lastRow - caretLine_, false, true, false);
      break;
    case ccFirstPage:
    case ccExtFirstPage: MoveCaretTo(1, 1, command == ccExtFirstPage); break;
    case ccLastPage:
    case ccExtLastPage: {
      const int32_t last = LineCount();
      // The caret goes one past the last byte of the last line.
      MoveCaretTo(last, static_cast<int32_t>(list_->LineLength(static_cast<uint32_t>(last))) + 1,
                  command == ccExtLastPage);
      break;
    }
    case ccExtTopOfPage:
      if (CaretOnScreen()) MoveCaret(0, topLine_ - caretLine_, false, true, false);
      break;
    case ccWordLeft:
    case ccExtWordLeft: WordLeft(command == ccExtWordLeft); break;
    case ccWordRight:
    case ccExtWordRight: WordRight(command == ccExtWordRight); break;
    case ccIns: SetInsertMode(!insertMode_); break;
    case ccNewLine: NewLine(insertMode_ && !GetReadOnly(), true); break;
    case ccPaste: PasteFromClipboard(); break;
    case ccRedo: Redo(); break;
    case ccUndo: Undo(); break;
    case ccScrollDown: ScrollBy(0, 1); break;
    case ccScrollUp: ScrollBy(0, -1); break;
    case ccTab: InsertTab(); break;
    case ccTopOfPage:
      if (CaretOnScreen()) {
        MoveCaret(0, topLine_ - caretLine_, false, false, false);
      } else {
        SetTopLine(caretLine_);
      }
      break;
    case ccChar:
      if (!GetReadOnly()) InsertChar(ch);
      break;
    default:
      // The marker index comes from the character, so '3' selects marker 3.
      if (command >= ccGotoMarker0 && command <= ccGotoMarker9) {
        GotoMarker(ch - '0');
        break;
      }
      if (command >= ccSetMarker0 && command <= ccSetMarker9) {
        SetMarker(ch - '0');
        break;
      }
      // User commands count as handled and skip the change notification below.
      if (command >= ccUser) {
        DoOnUserCommand(command);
        return true;
      }
      // An unknown command returns false, which lets KeyDown try its Tab and Return fallbacks.
      return false;
  }
  // These commands report a change without checking whether the text changed, for example ccBack
  // in a read-only editor.
  switch (command) {
    case ccBack:
    case ccCut:
    case ccDel:
    case ccDelBol:
    case ccDelEol:
    case ccDelLine:
    case ccDelWord:
    case ccNewLine:
    case ccPaste:
    case ccRedo:
    case ccTab:
    case ccUndo:
    case ccChar: DoOnChange(); break;
    default: break;
  }
  return true;
}

// ---- Caret steps ----

void TNvcCustomEditor::CaretLeft(bool extend) {
  const int32_t p = CaretPos();
  // Positions are 1-based, so p < 2 means the caret is at the start of the paragraph.
  if (p < 2) {
    if (caretLine_ > 1 && wrapAtLeft_) {
      MoveCaretTo(caretLine_ - 1, static_cast<int32_t>(list_->LineLength(static_cast<uint32_t>(caretLine_ - 1))) + 1,
                  extend);
    }
    return;
  }
  MoveCaretToPara(caretPara_, p - 1, extend);
}

void TNvcCustomEditor::CaretRight(bool extend) {
  const int32_t p = CaretPos();
  // Past the paragraph end without scroll-past-end, Right goes to column 1 of the next line.
  if (p > ParaLength(caretPara_) && !scrollPastEnd_) {
    MoveCaretTo(caretLine_ + 1, 1, extend);
    return;
  }
  if (p > ParaLength(caretPara_)) {
    // Past the end the positions are columns of the caret line.
    MoveCaret(1, 0, true, extend, false);
    return;
  }
  MoveCaretToPara(caretPara_, p + 1, extend);
}

void TNvcCustomEditor::WordLeft(bool extend) {
  const int32_t p = CaretPos();
  if (p < 2) {
    if (caretPara_ > 1) {
      MoveCaretTo(caretLine_ - 1, static_cast<int32_t>(list_->LineLength(static_cast<uint32_t>(caretLine_ - 1))) + 1,
                  extend);
    }
    return;
  }
  const auto text = GetPara(caretPara_);
  // j is capped at the paragraph end, so a caret beyond it starts from the last byte. For "ab cd"
  // with p = 6: j = 5, then it drops to 3 at the blank, and the caret lands at position 4.
  auto j = static_cast<size_t>(std::min(p, static_cast<int32_t>(text.size()) + 1) - 1);
  while (j > 0 && IsDelimiter(text[j - 1])) --j;
  while (j > 0 && !IsDelimiter(text[j - 1])) --j;
  MoveCaretToPara(caretPara_, static_cast<int32_t>(j) + 1, extend);
}

void TNvcCustomEditor::WordRight(bool extend) {
  const int32_t p = CaretPos();
  const auto text = GetPara(caretPara_);
  if (p > static_cast<int32_t>(text.size())) {
    MoveCaretTo(caretLine_ + 1, 1, extend);
    return;
  }
  // For "ab cd" with p = 1: the word is skipped to j = 2, then the blank to j = 3, so the caret
  // lands at position 4.
  auto j = static_cast<size_t>(p - 1);
  while (j < text.size() && !IsDelimiter(text[j])) ++j;
  while (j < text.size() && IsDelimiter(text[j])) ++j;
  MoveCaretToPara(caretPara_, static_cast<int32_t>(j) + 1, extend);
}

void TNvcCustomEditor::CaretToLineEnd(bool extend) {
  // The line end is the position just after the caret line's last byte.
  MoveCaretTo(caretLine_, static_cast<int32_t>(list_->LineLength(static_cast<uint32_t>(caretLine_))) + 1, extend);
}

}  // namespace nuvel
