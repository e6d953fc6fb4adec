/*
 * Implements the single-line field model: keys, clicks and clipboard actions change Text (kept in
 * reading order) and CaretCol, and RefreshText then rebuilds DisplayText from them. Shown builds a
 * LogicalLine from Text that maps between reading order and the stored order that is drawn. Left,
 * Right and clicks work in shown cells and keep the cell in shown_, which counts only while the
 * text, column and direction stay as they were left. A selection comes from anchor_ (Shift+Home or
 * Shift+End) or from AllSelected, and typing, Backspace, Tab and Ctrl+N first take it out through
 * DeleteSelection.
 */
#include "editor/heb_edit_line.h"

#include <algorithm>
#include <span>
#include <vector>

#include "core/charset.h"
#include "core/logical_line.h"
#include "core/nikud.h"
#include "core/shared_state.h"
#include "core/text_reversal.h"
#include "editor/clipboard_service.h"
#include "formats/windows1255.h"
#include "platform/virtual_keys.h"

namespace nuvel {
namespace {

constexpr uint8_t kCtrlA = 1;
constexpr uint8_t kCtrlC = 3;
constexpr uint8_t kCtrlF = 6;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kTab = 9;
constexpr uint8_t kEnter = 13;
// Ctrl+N: a line end in a search text.
constexpr uint8_t kCtrlN = 14;
constexpr uint8_t kCtrlR = 18;
constexpr uint8_t kCtrlV = 22;
constexpr uint8_t kCtrlY = 25;
constexpr uint8_t kEsc = 27;
// Ctrl+Backspace, and the text X gives Delete.
constexpr uint8_t kDel = 127;

// In this control's nikud layer "=" types the sin dot (the editor's layer
// gives holam there).
constexpr uint8_t kNikudEqualsByte = kSinDot;

// Views the string's chars as unsigned bytes without copying, so the span is valid only while `s`
// is unchanged.
std::span<const uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

int32_t Length(const std::string& s) { return static_cast<int32_t>(s.size()); }

}  // namespace

LogicalLine THebEditLine::Shown() const { return LogicalLine::OfLogical(EnglishMode, Bytes(Text)); }

void THebEditLine::RefreshText() {
  // The text is kept as typed, in reading order; it shows as the editor
  // shows a line of the field's direction.
  const LogicalLine line = Shown();
  const std::string shown(line.Stored().begin(), line.Stored().end());
  // A negative DisplayWidth counts as 0; English mode draws the stored order as it is,
  // left-aligned.
  DisplayText = EnglishMode ? shown : ReversePadLeft(shown, static_cast<std::size_t>(std::max(DisplayWidth, 0)));
  // The caret may sit one past the last byte: a 5-byte Text allows columns 1 to 6, and a shorter
  // Text pulls the caret back.
  CaretCol = std::clamp(CaretCol, 1, Length(Text) + 1);
}

void THebEditLine::FocusEntered(int clientWidth, int charWidth) {
  // For example, a client width of 260 with 8-pixel characters gives 32 - 2 = 30 columns; a zero
  // character width leaves DisplayWidth as it was.
  if (charWidth > 0) DisplayWidth = std::max(clientWidth / charWidth - 2, 1);
  RefreshText();
}

void THebEditLine::Empty() {
  Text.clear();
  CaretCol = 1;
}

void THebEditLine::Unselect() {
  AllSelected = false;
  anchor_.reset();
}

std::optional<std::pair<std::size_t, std::size_t>> THebEditLine::Selection() const {
  if (Text.empty()) return std::nullopt;
  if (AllSelected) return std::pair<std::size_t, std::size_t>(0, Text.size());
  if (!anchor_) return std::nullopt;
  const auto end = static_cast<int32_t>(Text.size()) + 1;
  // Both ends are clamped to 1..size+1 and turned into a half-open range from 0: anchor 6 and
  // caret 2 on "hello" give [1, 5).
  const int32_t a = std::clamp(*anchor_, 1, end);
  const int32_t b = std::clamp(CaretCol, 1, end);
  if (a == b) return std::nullopt;
  return std::pair<std::size_t, std::size_t>(static_cast<std::size_t>(std::min(a, b) - 1),
                                             static_cast<std::size_t>(std::max(a, b) - 1));
}

bool THebEditLine::DisplayCellSelected(std::size_t index) const {
  const auto selection = Selection();
  if (!selection) return false;
  const LogicalLine line = Shown();
  const std::size_t n = line.size();
  std::size_t stored = index;
  if (!EnglishMode) {
    // DisplayText is the stored text reversed, padded in front to
    // DisplayWidth or cut to its last DisplayWidth cells.
    const auto width = static_cast<std::size_t>(std::max(DisplayWidth, 0));
    // With width 30 and a 5-byte line, indices 0 to 24 are padding; index 25 shows stored byte 4
    // and index 29 shows stored byte 0.
    if (width > n) {
      if (index < width - n) return false;
      stored = n - 1 - (index - (width - n));
    } else {
      // A line longer than the width shows only its first `width` stored bytes, reversed, so index
      // 0 is stored byte width - 1.
      if (index >= width) return false;
      stored = width - 1 - index;
    }
  }
  if (stored >= n) return false;
  const std::size_t logical = line.LogicalOf(stored);
  return logical >= selection->first && logical < selection->second;
}

bool THebEditLine::DeleteSelection() {
  const auto selection = Selection();
  const bool all = AllSelected;
  Unselect();
  // With AllSelected on an empty Text nothing is erased, yet true is returned, so Delete and
  // Backspace do nothing more.
  if (!selection) return all;
  Text.erase(selection->first, selection->second - selection->first);
  CaretCol = static_cast<int32_t>(selection->first) + 1;
  shown_.reset();
  return true;
}

std::optional<std::size_t> THebEditLine::ShownCell() const {
  // Any change of text, column or direction since Left, Right or a click makes the caret fall back
  // to CaretCol.
  if (!shown_ || shown_->col != CaretCol || shown_->text != Text || shown_->english != EnglishMode) return std::nullopt;
  return shown_->cell;
}

std::size_t THebEditLine::CaretCell(const LogicalLine& line) const {
  if (const auto cell = ShownCell()) return std::min(*cell, line.size());
  // Without a remembered cell, the column from 1 becomes a reading-order index and is mapped to
  // its stored place.
  return line.StoredCaret(static_cast<std::size_t>(std::clamp(CaretCol, 1, Length(Text) + 1) - 1));
}

void THebEditLine::PlaceShown(const LogicalLine& line, std::size_t cell) {
  CaretCol = static_cast<int32_t>(line.CaretFor(cell, 0)) + 1;
  // The cell is kept with the column so the next key works from the cell the user sees rather than
  // from CaretCol mapped back.
  shown_ = ShownCaret{cell, CaretCol, Text, EnglishMode};
}

void THebEditLine::DeleteShownNeighbour(bool before) {
  const LogicalLine line = Shown();
  // Callers reach this only after ShownCell() returned a value; shown_ is dropped before erasing
  // because the text changes.
  const std::size_t cell = *ShownCell();
  shown_.reset();
  const auto at = before ? line.ByteBefore(cell) : line.ByteAfter(cell);
  // At the edge of the line there is no neighbour, and nothing is deleted.
  if (!at) return;
  Text.erase(*at, 1);
  CaretCol = static_cast<int32_t>(*at) + 1;
}

void THebEditLine::KeyDown(uint16_t virtualKey, bool shift) {
  // Only the low byte of the virtual-key code is compared.
  const auto vk = static_cast<uint8_t>(virtualKey & 0xFF);
  if (vk == platform::VK_HOME || vk == platform::VK_END) {
    // With AllSelected the anchor goes to the end opposite the key, so Shift+Home selects from
    // column size+1 back to the new caret at 1.
    if (shift) {
      // The selection reaches from where it started (the caret, at the
      // first such key) to the new caret.
      if (!anchor_) anchor_ = AllSelected ? (vk == platform::VK_HOME ? Length(Text) + 1 : 1) : CaretCol;
    } else {
      anchor_.reset();
    }
  } else if (vk == platform::VK_LEFT || vk == platform::VK_RIGHT) {
    // Left and Right drop a Shift selection; AllSelected stays.
    anchor_.reset();
  }
  switch (vk) {
    case platform::VK_LEFT:
    case platform::VK_RIGHT: {
      // One cell across what the field shows: towards the later cells is
      // right in English mode and left in Hebrew mode, where the text
      // shows right to left.
      const LogicalLine line = Shown();
      std::size_t cell = CaretCell(line);
      if ((vk == platform::VK_RIGHT) == EnglishMode) {
        // Moving towards later cells stops at cell DisplayWidth - 1 (29 for a width of 30) and at
        // the line's length.
        if (static_cast<int32_t>(cell) + 1 < DisplayWidth && cell < line.size()) ++cell;
      } else if (cell > 0) {
        --cell;
      }
      PlaceShown(line, cell);
      // Once the caret is moved, typing edits the text instead of replacing it.
      ClearOnType = false;
      break;
    }
    case platform::VK_HOME:
    case platform::VK_END:
      CaretCol = vk == platform::VK_HOME ? 1 : Length(Text) + 1;
      ClearOnType = false;
      shown_.reset();
      if (anchor_) {
        // A selection of the whole text is the whole text selected.
        AllSelected = false;
        const auto selection = Selection();
        AllSelected = selection && selection->first == 0 && selection->second == Text.size();
      }
      break;
    case platform::VK_INSERT: InsertMode = !InsertMode; break;
    case platform::VK_DELETE:
      // Delete tries the selection, then the on-screen neighbour, then the byte at CaretCol; at
      // column size+1 it does nothing.
      if (DeleteSelection()) {
        // The selection was what Delete took.
      } else if (ShownCell()) {
        DeleteShownNeighbour(false);
      } else if (CaretCol >= 1 && CaretCol <= Length(Text)) {
        Text.erase(static_cast<std::size_t>(CaretCol - 1), 1);
      }
      break;
    default: break;
  }
  RefreshText();
}

bool THebEditLine::IsFieldControlKey(uint8_t c) {
  switch (c) {
    case kCtrlA:
    case kCtrlC:
    case kCtrlV:
    case kCtrlY:
    case kCtrlR:
    case kCtrlF:
    case kCtrlN: return true;
    default: return false;
  }
}

uint8_t THebEditLine::TranslateKey(uint8_t c) {
  if (!HebrewKeys) return c;
  // Without the phonetic layer, the nikud layer's "=" is answered here, before the layer
  // translation.
  if (!PhoneticKeys && NikudKeys && c == '=') return kNikudEqualsByte;
  TKeyLayers layers;
  layers.KeyType = NikudKeys ? TKeytype::Nikud : TKeytype::Hebrew;
  layers.Phonetic = PhoneticKeys;
  layers.Nikud = NikudKeys;
  return TranslateTypedChar(c, layers, DageshState);
}

void THebEditLine::PutTyped(uint8_t c) {
  // Where a cursor key put the caret, the character goes where it then
  // shows at the caret.
  if (const auto cell = ShownCell()) CaretCol = static_cast<int32_t>(Shown().CaretFor(*cell, c)) + 1;
  shown_.reset();
  const auto at = static_cast<std::size_t>(std::max(CaretCol, 1) - 1);
  // A caret past the end pads with blanks: Text "ab" with CaretCol 5 gets two blanks, then the
  // byte at index 4.
  if (Text.size() < at) Text.append(at - Text.size(), ' ');
  // Overwrite replaces only inside the text; at its end it inserts.
  if (!InsertMode && at < Text.size())
    Text[at] = static_cast<char>(c);
  else
    Text.insert(Text.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>(c));
  // At MaxLength the caret stays, so each further byte goes in at the same index, before the ones
  // typed there earlier.
  if (CaretCol < MaxLength) ++CaretCol;
}

void THebEditLine::KeyChar(uint8_t c) {
  // Printable covers 32 to 255 except 127.
  const bool printable = c >= 32 && c != kDel;
  const bool clears = printable || c == kBackspace;
  // Tab and Ctrl+N do not replace the text, but every key ends the replace-on-type state.
  if (ClearOnType && clears) Empty();
  ClearOnType = false;
  // What is typed, and Backspace, take the place of the selection; for
  // Backspace that is all it does.
  if ((clears || c == kTab || c == kCtrlN) && DeleteSelection() && c == kBackspace) {
    RefreshText();
    return;
  }
  if (printable) {
    // What the desktop's Hebrew layout types goes in as it is.
    PutTyped(IsHebrewKeyText(c) ? c : TranslateKey(c));
  } else {
    switch (c) {
      case kBackspace:
        if (ShownCell()) {
          DeleteShownNeighbour(true);
        } else if (CaretCol > 1) {
          --CaretCol;
          // With the caret past the text's end, Backspace only moves it back.
          if (CaretCol <= Length(Text)) Text.erase(static_cast<std::size_t>(CaretCol - 1), 1);
        }
        break;
      case kCtrlA:
        anchor_.reset();
        // Ctrl+A on an empty text selects nothing.
        AllSelected = !Text.empty();
        break;
      case kCtrlC: CopyToClipboard(); break;
      case kCtrlV: PasteFromClipboard(); break;
      case kCtrlY: Empty(); break;
      case kCtrlR:
        if (OnHistoryKey) OnHistoryKey();
        break;
      case kCtrlF:
        if (OnFindKey) OnFindKey();
        break;
      case kTab:
      case kCtrlN: PutTyped(c); break;
      // Enter and Esc are the dialog's; other control keys store nothing.
      case kEnter:
      case kEsc:
      default: break;
    }
  }
  RefreshText();
}

int32_t THebEditLine::TextCells() const {
  // Vowel points that share a cell, on the side that the direction gives, are not counted.
  return Length(Text) - static_cast<int32_t>(CountNikud(Bytes(Text), Text.size(), PointSideFor(EnglishMode)));
}

int THebEditLine::CaretX(int clientRight, int cellWidth) const {
  const LogicalLine line = Shown();
  const std::size_t cell = CaretCell(line);
  const std::size_t upto = std::min(cell + 1, line.size());
  const auto points = static_cast<int32_t>(CountNikud(line.Stored(), upto, PointSideFor(EnglishMode)));
  // Points among the stored bytes up to the caret take no cell, so they are subtracted from the
  // cell index.
  const int cells = static_cast<int>(cell) - points;
  if (EnglishMode) return cells * cellWidth + 2;
  // Measured from the right edge: cell 3 with 8-pixel cells and right edge 240 gives 240 - 24 - 2
  // = 214.
  return clientRight - cells * cellWidth - cellWidth / 3;
}

int32_t THebEditLine::ScreenColumnAt(int x, int clientRight, int cellWidth) const {
  if (cellWidth <= 0) return 1;
  // Rounds to the nearest cell boundary; in Hebrew mode x = 230 with right edge 240 and 8-pixel
  // cells gives (10 + 4) / 8 = 1.
  const int32_t col = EnglishMode ? (x + cellWidth / 2) / cellWidth + 1 : (clientRight - x + cellWidth / 2) / cellWidth;
  return std::max(std::min({col, TextCells() + 1, MaxLength}), 1);
}

int32_t THebEditLine::ColumnAt(int x, int clientRight, int cellWidth) const {
  int32_t col = ScreenColumnAt(x, clientRight, cellWidth);
  // The column of a cell as shown to the place in the text as typed.
  const LogicalLine line = Shown();
  // When both orders match, the screen column is already the text column.
  if (line.Stored() != line.Text()) {
    col = static_cast<int32_t>(line.CaretFor(static_cast<std::size_t>(col - 1), 0)) + 1;
    col = std::max(std::min(col, MaxLength), 1);
  }
  return col;
}

void THebEditLine::MouseAt(int x, int clientRight, int cellWidth) {
  CaretCol = ColumnAt(x, clientRight, cellWidth);
  shown_.reset();
  anchor_.reset();
  const LogicalLine line = Shown();
  if (line.Stored() != line.Text()) {
    // The caret stays in the cell clicked, as after Left and Right.
    const auto cell = static_cast<std::size_t>(ScreenColumnAt(x, clientRight, cellWidth) - 1);
    // The clicked cell is kept so the next Left or Right starts from it.
    shown_ = ShownCaret{std::min(cell, line.size()), CaretCol, Text, EnglishMode};
  }
}

void THebEditLine::MouseDoubleClick(int x, int clientRight, int cellWidth) {
  MouseAt(x, clientRight, cellWidth);
  // A second double-click undoes the first one's selection.
  AllSelected = !AllSelected;
  RefreshText();
}

int THebEditLine::DisplayLeft(int clientRight, int cellWidth) const {
  if (EnglishMode) return 0;
  // For example, 30 characters of 8 pixels with the right edge at 260 start at x = 20.
  return clientRight - Length(DisplayText) * cellWidth;
}

void THebEditLine::CopyToClipboard() const {
  const auto selection = Selection();
  if (!selection) return;
  TClipboardService* clipboard = CurrentClipboardService();
  if (!clipboard) return;
  std::vector<uint8_t> text(Text.begin() + static_cast<std::ptrdiff_t>(selection->first),
                            Text.begin() + static_cast<std::ptrdiff_t>(selection->second));
  TClipboardCopy copy;
  // In Unicode mode each byte becomes one UTF-16 unit; otherwise the bytes are converted out and
  // go to the clipboard with their Windows-1255 decoding.
  if (Conversion.mode == kConvUnicode) {
    copy.unicodeOnly = true;
    copy.unicodeText.resize(text.size());
    HebToWideBuffer(text, std::span<char16_t>(copy.unicodeText.data(), copy.unicodeText.size()));
  } else {
    ConvertWholeText(Conversion, true, text);
    copy.unicodeText = DecodeWindows1255(text);
    copy.bytes = std::move(text);
  }
  clipboard->Put(copy);
}

void THebEditLine::PasteFromClipboard() {
  TClipboardService* clipboard = CurrentClipboardService();
  if (!clipboard) return;
  std::optional<std::vector<uint8_t>> text = TextFromClipboard(clipboard->Read(), Conversion);
  if (!text) return;
  // The caret is not moved here; RefreshText clamps it to the new length.
  Text.assign(text->begin(), text->end());
  anchor_.reset();
  RefreshText();
}

}  // namespace nuvel
