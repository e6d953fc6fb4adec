/*
 * Implements the toolkit-free editor view over a paragraph list that several editors can share.
 * Most property setters pass their value to the list, or store it, and then redo metrics, scroll
 * bars or painting through `host_`; the metric work runs only when a window exists. Caret, top and
 * selection are kept as paragraph and position, and screen line and column are looked up again
 * through the list's `LineOf` and `LineToPara`. When the text changes, the list calls each view's
 * notification methods; `AdjustPosition` moves the top, caret and selection, and
 * `BeginUpdate`/`EndUpdate` pairs hold back repaints until the last one ends. `Clear`, `Attach`
 * and `LeaveRing` move an editor from one shared list to another.
 */
#include "editor/custom_editor.h"

#include <algorithm>
#include <cstring>

#include "core/exceptions.h"
#include "editor/wrap_routines.h"
#include "platform/ascii_case.h"

namespace nuvel {

namespace {
// Undo buffer size for the list the constructor makes; `Clear` copies the old list's size instead.
constexpr uint32_t kDefaultUndoSize = 8192;
}  // namespace

// The paragraph list shows its busy cursor through the editor's window.
class TNvcCustomEditor::TBusyAdapter : public TBusyCursorService {
 public:
  explicit TBusyAdapter(TNvcCustomEditor& editor) : editor_(editor) {}
  // Reads `host_` on every call, so the busy cursor goes to whatever host `SetHost` set most
  // recently.
  void SetBusy(bool busy) override { editor_.Host().SetBusyCursor(busy); }

 private:
  TNvcCustomEditor& editor_;
};

// `busy_` is built before the list is made, so the pointer the list receives already points to a
// live adapter.
TNvcCustomEditor::TNvcCustomEditor() : busy_(std::make_unique<TBusyAdapter>(*this)) {
  // The second argument is the word-wrap flag, in the same place where `Clear` passes the old
  // list's `WordWrap()`: a new editor starts without wrapping.
  list_ = std::make_shared<TNvcParaList>(this, false, kDefaultUndoSize);
  list_->SetBusyCursorService(busy_.get());
  CollapseSelection();
}

TNvcCustomEditor::~TNvcCustomEditor() { LeaveRing(); }

// A null host becomes the built-in `nullHost_`, so `host_` is never null and no `host_->` call
// needs a check.
void TNvcCustomEditor::SetHost(TEditorHost* host) { host_ = host != nullptr ? host : &nullHost_; }

void TNvcCustomEditor::WindowCreated() {
  hasHorzBar_ = scrollBars_ == TScrollStyle::ssHorizontal || scrollBars_ == TScrollStyle::ssBoth;
  hasVertBar_ = scrollBars_ == TScrollStyle::ssVertical || scrollBars_ == TScrollStyle::ssBoth;
  UpdateHorzBar();
  UpdateVertBar();
  UpdateMetrics();
  ApplyWrapToWindow();
}

// ---- Properties ----

void TNvcCustomEditor::SetHideSelection(bool v) {
  if (hideSelection_ == v) return;
  hideSelection_ = v;
  host_->InvalidateAll();
}

void TNvcCustomEditor::SetInsertMode(bool v) {
  insertMode_ = v;
  host_->SetCaretInsertMode(v);
  // The caret is placed again only when a window exists to show it.
  if (host_->HasWindow()) PositionCaret(0);
}

void TNvcCustomEditor::SetLeftMargin(int32_t v) {
  // Negative margins are ignored, and so is an unchanged value, which avoids recomputing metrics.
  if (v < 0 || v == leftMargin_) return;
  leftMargin_ = v;
  if (host_->HasWindow()) UpdateMetrics();
}

void TNvcCustomEditor::SetRightMargin(int32_t v) {
  if (v < 0 || v == rightMargin_) return;
  rightMargin_ = v;
  if (host_->HasWindow()) UpdateMetrics();
}

void TNvcCustomEditor::SetParaLengthLimit(int32_t v) {
  // Values outside 1..32767 are ignored without an error.
  if (v < 1 || v > 32767) return;
  list_->SetParaLengthLimit(static_cast<uint32_t>(v));
  UpdateHorzBar();
}

void TNvcCustomEditor::SetParaLimit(int32_t v) {
  if (v <= 0) return;
  list_->SetParaLimit(static_cast<uint32_t>(v));
}

void TNvcCustomEditor::SetByteLimit(int64_t n) {
  if (n < 0) return;
  // Clamped to `kNoLimit` before the cast, so a larger value such as 5,000,000,000 becomes "no
  // limit" and does not wrap around in `uint32_t`.
  list_->SetByteLimit(static_cast<uint32_t>(std::min<int64_t>(n, TNvcParaList::kNoLimit)));
}

void TNvcCustomEditor::SetScrollBars(TScrollStyle v) {
  scrollBars_ = v;
  // Without scroll bars, the "always show" flag cannot hold, so it is cleared.
  if (v == TScrollStyle::ssNone) scrollBarsAlways_ = false;
  // `WindowCreated` works out the bar flags, metrics and wrap-to-window again from the new style.
  if (host_->HasWindow()) WindowCreated();
}

void TNvcCustomEditor::SetScrollBarsAlways(bool v) {
  // Turning on always-shown bars is refused while the style has no bars.
  if (v && scrollBars_ == TScrollStyle::ssNone) return;
  scrollBarsAlways_ = v;
  if (host_->HasWindow()) WindowCreated();
}

void TNvcCustomEditor::SetScrollPastEnd(bool v) {
  scrollPastEnd_ = v;
  // Scrolling past the end and word wrap exclude each other; `SetWordWrap(true)` likewise clears
  // `scrollPastEnd_`.
  if (v && WordWrap()) SetWordWrap(false);
}

void TNvcCustomEditor::SetShowBookmarks(bool v) {
  if (showBookmarks_ == v) return;
  showBookmarks_ = v;
  host_->InvalidateAll();
}

void TNvcCustomEditor::SetTabSize(uint8_t v) {
  if (v == 0) return;
  list_->SetTabSize(v);
}

void TNvcCustomEditor::SetUndoBufferSize(uint32_t v) { list_->SetUndoBufferSize(v); }

void TNvcCustomEditor::SetWordWrap(bool v) {
  if (v) {
    // Word wrap forces wrap-at-left on, and `SetWrapAtLeft` keeps it on for as long as wrapping
    // lasts.
    wrapAtLeft_ = true;
    scrollPastEnd_ = false;
  }
  list_->SetWordWrap(v);
  // Runs after the list has changed, because `ApplyWrapToWindow` reads `WordWrap()` from it.
  ApplyWrapToWindow();
  UpdateHorzBar();
}

void TNvcCustomEditor::SetWrapAtLeft(bool v) { wrapAtLeft_ = v || WordWrap(); }

void TNvcCustomEditor::SetWrapColumn(int32_t v) {
  if (v <= 0) return;
  list_->SetWrapColumn(v);
  UpdateHorzBar();
}

void TNvcCustomEditor::SetWrapToWindow(bool v) {
  wrapToWindow_ = v;
  ApplyWrapToWindow();
}

bool TNvcCustomEditor::IsDelimiter(uint8_t b) const {
  // Searches only `size()` bytes, so byte 0 is not a delimiter unless the string holds one.
  return std::memchr(wordDelimiters_.data(), b, wordDelimiters_.size()) != nullptr;
}

int32_t TNvcCustomEditor::MaxHorzOffset() const {
  // Scrolls at most to the wrap column when wrapping, otherwise to the paragraph length limit, and
  // never past 512: a limit of 32767 gives 512, a wrap column of 78 gives 78.
  const int32_t extent = WordWrap() ? WrapColumn() : static_cast<int32_t>(ParaLengthLimit());
  return std::min(extent, 512);
}

void TNvcCustomEditor::ApplyWrapToWindow() {
  if (!WordWrap() || !wrapToWindow_ || !host_->HasWindow()) return;
  // Leaves two columns free: 80 visible columns wrap at 78. Widths of two columns or fewer, and an
  // unchanged column, are skipped, so the text is not rewrapped for nothing.
  const int32_t column = visibleColumns_ - 2;
  if (column > 0 && column != WrapColumn()) SetWrapColumn(column);
}

// ---- Lines and positions ----

std::span<const uint8_t> TNvcCustomEditor::LineText(int32_t line) const {
  std::span<const uint8_t> text;
  // Lines below 1 give an empty span without asking the list.
  if (line < 1) return text;
  list_->GetLineText(static_cast<uint32_t>(line), text);
  return text;
}

int32_t TNvcCustomEditor::ColumnOfPos(int32_t line, int32_t pos) const {
  // A negative position is raised to 0 before the unsigned cast, so it cannot become a huge value.
  return static_cast<int32_t>(list_->ColumnOfPos(LineText(line), static_cast<uint32_t>(std::max(pos, 0)), PointSide()));
}

int32_t TNvcCustomEditor::PosOfColumn(int32_t line, int32_t col) const {
  return static_cast<int32_t>(list_->PosOfColumn(LineText(line), static_cast<uint32_t>(std::max(col, 0)), PointSide()));
}

void TNvcCustomEditor::FillLineCol(TEditorPosition& p) const {
  uint32_t col = 0;
  p.Line = static_cast<int32_t>(
      list_->LineOf(static_cast<uint32_t>(p.Para), static_cast<uint32_t>(p.Pos), col));
  p.Col = static_cast<int32_t>(col);
}

void TNvcCustomEditor::SetCaretFromPara(int32_t para, int32_t pos) {
  para = std::clamp(para, 1, ParaCount());
  uint32_t col = 0;
  // `LineOf` gives the screen line and the byte column within it. The line's start offset is kept
  // so that `CaretPos()` (offset + column) gives `pos` back: position 85 on a line that starts
  // after byte 80 is column 5 with offset 80.
  caretLine_ = static_cast<int32_t>(list_->LineOf(static_cast<uint32_t>(para), static_cast<uint32_t>(pos), col));
  caretCol_ = static_cast<int32_t>(col);
  caretPara_ = para;
  caretLineOffset_ = pos - caretCol_;
}

void TNvcCustomEditor::SetTopFromPara() {
  topPara_ = std::clamp(topPara_, 1, ParaCount());
  uint32_t col = 0;
  // Snaps the top to the start of the screen line that holds its byte, so after a rewrap
  // `topOffset_` is again a line start.
  const auto line = static_cast<int32_t>(
      list_->LineOf(static_cast<uint32_t>(topPara_), static_cast<uint32_t>(topOffset_ + 1), col));
  uint32_t offset = 0;
  list_->LineToPara(static_cast<uint32_t>(line), offset);
  topOffset_ = static_cast<int32_t>(offset);
  // Goes through `ChangeTopLine`, so the top-line event fires only when the line number actually
  // changed.
  ChangeTopLine(line);
}

int32_t TNvcCustomEditor::CaretScreenCol() const { return ColumnOfPos(caretLine_, caretCol_); }

bool TNvcCustomEditor::CaretOnScreen() const {
  // The rows on screen run from `topLine_` through `topLine_ + visibleRows_ - 1`.
  return caretLine_ >= topLine_ && caretLine_ <= topLine_ + visibleRows_ - 1;
}

std::span<const uint8_t> TNvcCustomEditor::GetPara(int32_t n) const {
  // Out-of-range numbers throw here, unlike `LineText`, which quietly returns an empty span.
  if (n < 1 || n > ParaCount()) throw EInvalidLineOrPara();
  return list_->GetParaNode(static_cast<uint32_t>(n))->Bytes();
}

int32_t TNvcCustomEditor::ParaLength(int32_t n) const {
  if (n < 1 || n > ParaCount()) throw EInvalidLineOrPara();
  return static_cast<int32_t>(list_->ParaLength(static_cast<uint32_t>(n)));
}

int32_t TNvcCustomEditor::LineLength(int32_t n) const {
  if (n < 1 || n > LineCount()) throw EInvalidLineOrPara();
  return static_cast<int32_t>(list_->LineLength(static_cast<uint32_t>(n)));
}

std::span<const uint8_t> TNvcCustomEditor::LineBytes(int32_t n) const {
  if (n < 1 || n > LineCount()) throw EInvalidLineOrPara();
  return LineText(n);
}

std::string TNvcCustomEditor::GetLine(int32_t n, size_t max) const {
  const auto bytes = LineBytes(n);
  std::string out;
  if (!HasTab(bytes)) {
    out.assign(bytes.begin(), bytes.end());
  } else {
    // Guarded against 0 so the modulo below never divides by zero.
    const uint32_t t = std::max<uint32_t>(TabSize(), 1);
    for (uint8_t b : bytes) {
      if (b == 9) {
        // Pads to the next multiple of the tab size measured on the output so far: with tab size
        // 4, "ab\tc" becomes "ab" plus two blanks plus "c".
        out.append(t - out.size() % t, ' ');
      } else {
        out.push_back(static_cast<char>(b));
      }
    }
  }
  // The limit is applied after expansion, so `max` counts expanded bytes.
  if (out.size() > max) out.resize(max);
  return out;
}

std::string TNvcCustomEditor::GetLineRaw(int32_t n, size_t max) const {
  const auto bytes = LineBytes(n);
  // Keeps tabs as they are and copies at most `max` bytes.
  return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(max, bytes.size())));
}

// `npos` means no limit.
std::string TNvcCustomEditor::GetLineString(int32_t n) const { return GetLine(n, std::string::npos); }

int32_t TNvcCustomEditor::GetCaretPosition(int32_t& col) const {
  col = caretCol_;
  return caretLine_;
}

void TNvcCustomEditor::SetCaretPosition(int32_t line, int32_t col) {
  // The column is checked only for being below 1; a column past the line's end goes to
  // `MoveCaretTo` as it is.
  if (line < 1 || line > LineCount() || col < 1) throw EInvalidLineOrPara();
  MoveCaretTo(line, col, false);
}

bool TNvcCustomEditor::GetSelection(int32_t& line1, int32_t& col1, int32_t& line2, int32_t& col2) const {
  if (!HasSelection()) return false;
  line1 = selBegin_.Line;
  col1 = selBegin_.Col;
  line2 = selEnd_.Line;
  col2 = selEnd_.Col;
  return true;
}

void TNvcCustomEditor::SetSelection(int32_t line1, int32_t col1, int32_t line2, int32_t col2, bool caretAtEnd) {
  // On an empty text no selection is made at all.
  if (TextLength() == 0) return;
  const int32_t lines = LineCount();
  line1 = std::clamp(line1, 1, lines);
  line2 = std::clamp(line2, 1, lines);
  // Columns are clamped to 1..length+1, where length+1 is just after the last byte.
  col1 = std::clamp(col1, 1, static_cast<int32_t>(list_->LineLength(static_cast<uint32_t>(line1))) + 1);
  col2 = std::clamp(col2, 1, static_cast<int32_t>(list_->LineLength(static_cast<uint32_t>(line2))) + 1);
  if (caretAtEnd) {
    // The first move collapses the selection onto one end, and the extending move then puts the
    // caret on the other; the order of the two moves decides where the caret ends up.
    MoveCaretTo(line1, col1, false);
    MoveCaretTo(line2, col2, true);
  } else {
    MoveCaretTo(line2, col2, false);
    MoveCaretTo(line1, col1, true);
  }
}

void TNvcCustomEditor::SelectAll(bool caretAtEnd) {
  const int32_t last = LineCount();
  // Column length+1 of the last line reaches past the final byte, so the selection covers the
  // whole text.
  SetSelection(1, 1, last, static_cast<int32_t>(list_->LineLength(static_cast<uint32_t>(last))) + 1, caretAtEnd);
}

void TNvcCustomEditor::SelectRange(int32_t para1, int32_t pos1, int32_t para2, int32_t pos2, bool caretAtEnd) {
  // Paragraph positions go through without clamping here; otherwise the same two-step move as
  // `SetSelection`.
  if (caretAtEnd) {
    MoveCaretToPara(para1, pos1, false);
    MoveCaretToPara(para2, pos2, true);
  } else {
    MoveCaretToPara(para2, pos2, false);
    MoveCaretToPara(para1, pos1, true);
  }
}

bool TNvcCustomEditor::SelectionEquals(std::string_view s, bool matchCase) const {
  // Only a selection within one paragraph can match, and an empty string never matches.
  if (s.empty() || !HasSelection() || selBegin_.Para != selEnd_.Para) return false;
  if (static_cast<size_t>(selEnd_.Pos - selBegin_.Pos) != s.size()) return false;
  const auto para = list_->GetParaNode(static_cast<uint32_t>(selBegin_.Para))->Bytes();
  // `selEnd_.Pos - 1` is the index just past the selected bytes and must not go beyond the
  // paragraph.
  if (static_cast<size_t>(selEnd_.Pos - 1) > para.size()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    uint8_t a = para[static_cast<size_t>(selBegin_.Pos - 1) + i];
    auto b = static_cast<uint8_t>(s[i]);
    if (!matchCase) {
      // The comparison folds case for ASCII letters only; other bytes must match exactly.
      a = platform::AsciiUpper(a);
      b = platform::AsciiUpper(b);
    }
    if (a != b) return false;
  }
  return true;
}

void TNvcCustomEditor::LineToPara(int32_t& line, int32_t& col) const {
  if (line < 1 || line > LineCount()) throw EInvalidLineOrPara();
  uint32_t offset = 0;
  // The screen line becomes its paragraph, and the column grows by the line's start offset: column
  // 5 of a line starting after byte 80 becomes position 85.
  const auto para = static_cast<int32_t>(list_->LineToPara(static_cast<uint32_t>(line), offset));
  line = para;
  col += static_cast<int32_t>(offset);
}

void TNvcCustomEditor::ParaToLine(int32_t& para, int32_t& pos) const {
  if (para < 1 || para > ParaCount()) throw EInvalidLineOrPara();
  uint32_t col = 0;
  // The reverse of `LineToPara`: paragraph and position become screen line and byte column.
  para = static_cast<int32_t>(list_->LineOf(static_cast<uint32_t>(para), static_cast<uint32_t>(pos), col));
  pos = static_cast<int32_t>(col);
}

// Scrolls by the difference from the present top, so the move goes through `ScrollBy`.
void TNvcCustomEditor::SetTopLine(int32_t n) { ScrollBy(0, n - topLine_); }

void TNvcCustomEditor::ChangeTopLine(int32_t n) {
  if (n == topLine_) return;
  topLine_ = n;
  DoOnTopLineChanged(n);
}

void TNvcCustomEditor::BeginUpdate() {
  // Nested calls count up; only the outermost one turns redrawing off.
  if (updateDepth_++ == 0) host_->SetRedraw(false);
}

void TNvcCustomEditor::EndUpdate() {
  // An `EndUpdate` without a matching `BeginUpdate` is ignored, so the depth never goes below 0.
  if (updateDepth_ == 0) return;
  if (--updateDepth_ == 0) {
    host_->SetRedraw(true);
    // The scroll bar and the window were left as they were while the text
    // changed; they follow it once now.
    UpdateVertBar();
    host_->InvalidateAll();
  }
}

void TNvcCustomEditor::SetModified(bool v) {
  list_->SetModified(v);
  // The modified flag belongs to the shared list, so every editor view of it repaints, not only
  // this one.
  for (TParaListView* view : list_->Views()) {
    if (auto* editor = dynamic_cast<TNvcCustomEditor*>(view)) editor->Host().InvalidateAll();
  }
}

// A read-only editor reports no undo and no redo, whatever the list holds.
bool TNvcCustomEditor::CanUndo() const { return !GetReadOnly() && list_->CanUndo(); }
bool TNvcCustomEditor::CanRedo() const { return !GetReadOnly() && list_->CanRedo(); }

void TNvcCustomEditor::Refresh(bool now) {
  if (!host_->HasWindow()) return;
  // A horizontal offset left beyond the present maximum, for example after the wrap column shrank,
  // starts again from column 0.
  if (horzOffset_ > MaxHorzOffset()) horzOffset_ = 0;
  UpdateHorzBar();
  UpdateVertBar();
  UpdateMetrics();
  ApplyWrapToWindow();
  host_->InvalidateAll();
  if (now) host_->UpdateWindow();
}

// ---- Markers ----

void TNvcCustomEditor::GotoMarker(int n) {
  // Markers are numbered 0..9; any other number is ignored.
  if (n < 0 || n > 9) return;
  const TParaPos m = list_->Marker(n);
  // Paragraph 0 means the marker is unset, which is what `ClearMarker` stores.
  if (m.Para == 0) return;
  MoveCaretToPara(static_cast<int32_t>(m.Para), static_cast<int32_t>(m.Pos), false);
}

void TNvcCustomEditor::SetMarker(int n) {
  if (n < 0 || n > 9) return;
  // Stores the caret's paragraph and position, with no line or column lookup.
  list_->SetMarkerRaw(n, static_cast<uint32_t>(caretPara_), static_cast<uint32_t>(CaretPos()));
  host_->InvalidateAll();
}

void TNvcCustomEditor::SetMarkerAt(int n, int32_t line, int32_t col) {
  if (n < 0 || n >= 10) return;
  // Here a bad line or column throws, while a bad marker number is ignored.
  if (line < 1 || line > LineCount() || col < 1) throw EInvalidLineOrCol();
  list_->SetMarker(n, static_cast<uint32_t>(line), static_cast<uint32_t>(col));
  host_->InvalidateAll();
}

void TNvcCustomEditor::ClearMarker(int n) {
  if (n < 0 || n > 9) return;
  list_->SetMarkerRaw(n, 0, 0);
  host_->InvalidateAll();
}

int32_t TNvcCustomEditor::GetMarkerPosition(int n, int32_t& col) {
  // Returns -1 both for a bad number and for an unset marker; otherwise the line, with the column
  // in `col`.
  if (n < 0 || n >= 10) return -1;
  const TParaPos m = list_->Marker(n);
  if (m.Para == 0) return -1;
  uint32_t c = 0;
  const auto line = static_cast<int32_t>(list_->LineOf(m.Para, m.Pos, c));
  col = static_cast<int32_t>(c);
  return line;
}

// ---- Events ----

void TNvcCustomEditor::DoOnChange() {
  if (OnChange) OnChange(*this);
}

void TNvcCustomEditor::DoOnError(uint16_t errorCode) {
  // Code 0 is success and reports nothing.
  if (errorCode == 0) return;
  if (OnError) {
    OnError(*this, errorCode);
    return;
  }
  // Without an `OnError` handler, every nonzero code becomes an exception.
  throw MakeEditorError(errorCode);
}

void TNvcCustomEditor::DoOnShowStatus(int32_t line, int32_t col) {
  if (OnShowStatus) OnShowStatus(*this, line, col);
}

void TNvcCustomEditor::DoOnTopLineChanged(int32_t line) {
  if (OnTopLineChanged) OnTopLineChanged(*this, line);
}

void TNvcCustomEditor::DoOnUserCommand(TNvcCommand command) {
  if (OnUserCommand) OnUserCommand(*this, command);
}

// ---- The text ----

uint16_t TNvcCustomEditor::AppendPara(std::string_view text) {
  return AppendPara(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

uint16_t TNvcCustomEditor::AppendPara(std::span<const uint8_t> text) {
  // An empty span may have no data at all, which memchr must not be given.
  if (const void* zero = text.empty() ? nullptr : std::memchr(text.data(), 0, text.size())) {
    text = text.first(static_cast<size_t>(static_cast<const uint8_t*>(zero) - text.data()));
  }
  // Checks room for one more paragraph and the text's bytes plus 2 before anything is appended, so
  // a text that does not fit leaves the list unchanged.
  uint16_t rc = list_->CheckLimits(0, 1, static_cast<int64_t>(text.size()) + 2);
  if (rc != kEditorOk) return rc;
  const int32_t linesBefore = LineCount();
  const size_t limit = ParaLengthLimit();
  // An empty text is one empty paragraph.
  do {
    size_t piece = text.size();
    if (piece > limit) {
      // Cuts at the word start `WordStartBefore` finds below the limit; when that is 0 the cut
      // falls at the limit itself, so with limit 10 a 25-byte word that never yields a word start
      // goes as pieces of 10, 10 and 5.
      piece = WordStartBefore(text, static_cast<uint32_t>(limit));
      if (piece == 0) piece = limit;
    }
    rc = list_->AppendPara(text.first(piece), trimWhiteSpace_);
    if (rc != kEditorOk) break;
    text = text.subspan(piece);
    // Limits are checked again before each further paragraph; a failure stops the loop, and the
    // pieces already appended stay.
    if (!text.empty()) rc = list_->CheckLimits(0, 1, static_cast<int64_t>(text.size()) + 2);
  } while (rc == kEditorOk && !text.empty());
  // The bar and the window are updated only when the text has just grown beyond one screen.
  if (linesBefore <= visibleRows_ && LineCount() > visibleRows_) {
    UpdateVertBar();
    host_->InvalidateAll();
  }
  return rc;
}

uint16_t TNvcCustomEditor::InsertString(std::string_view s) {
  return InsertText(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

uint16_t TNvcCustomEditor::InsertText(std::span<const uint8_t> text) {
  // A read-only editor ignores the insert and reports success.
  if (GetReadOnly()) return kEditorOk;
  return InsertAtCaret(text);
}

void TNvcCustomEditor::ReorderParas(std::span<const uint32_t> order) {
  list_->ReorderParasForLoad(order);
  // Every editor sharing the list goes back to the start of the text, since old positions no
  // longer match the new order.
  for (TParaListView* view : list_->Views()) {
    if (auto* e = dynamic_cast<TNvcCustomEditor*>(view)) {
      e->ResetViewState();
      e->Refresh(true);
    }
  }
}

void TNvcCustomEditor::LoadString(std::string_view s) {
  LoadText(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

void TNvcCustomEditor::LoadText(std::span<const uint8_t> text) {
  // `Clear` gives this editor a fresh list, so other views keep the old text.
  Clear(false);
  // An empty span may have no data at all, which memchr must not be given.
  if (const void* zero = text.empty() ? nullptr : std::memchr(text.data(), 0, text.size())) {
    text = text.first(static_cast<size_t>(static_cast<const uint8_t*>(zero) - text.data()));
  }
  // Every line but the last becomes a paragraph before the last one; the
  // last line goes into the last paragraph.
  uint16_t rc = kEditorOk;
  while (rc == kEditorOk) {
    const size_t lineEnd = FindLineEnd(text);
    // Stops at the last line: one that no line end closes. A text ending in LF still appends its
    // last line as a paragraph.
    if (lineEnd == text.size() && (text.empty() || text.back() != 10)) break;
    auto line = text.first(lineEnd);
    while (!line.empty() && (line.back() == 10 || line.back() == 13)) line = line.first(line.size() - 1);
    rc = AppendPara(line);
    text = text.subspan(lineEnd);
  }
  if (rc == kEditorOk && !text.empty()) {
    while (!text.empty() && text.back() == 13) text = text.first(text.size() - 1);
    // The rest goes into the last paragraph at position 1, without its trailing CRs.
    rc = list_->InsertText(nullptr, static_cast<uint32_t>(ParaCount()), text, 1);
  }
  // A loaded text has no undo history and counts as unmodified.
  list_->UndoBuffer().Clear();
  list_->SetModified(false);
  ResetViewState();
  Refresh(true);
  // The error is reported after the view has been reset and refreshed, so an exception from
  // `DoOnError` leaves a consistent view.
  DoOnError(rc);
}

void TNvcCustomEditor::DeleteSelection() {
  if (HasSelection()) DeleteAtCaret();
}

int32_t TNvcCustomEditor::GetText(std::span<uint8_t> buffer) const {
  if (buffer.empty()) return 0;
  // One byte is kept back for the terminating zero.
  const size_t limit = buffer.size() - 1;
  size_t count = 0;
  const int32_t paras = ParaCount();
  for (int32_t n = 1; n <= paras && count < limit; ++n) {
    const auto bytes = list_->GetParaNode(static_cast<uint32_t>(n))->Bytes();
    const size_t take = std::min(bytes.size(), limit - count);
    std::memcpy(buffer.data() + count, bytes.data(), take);
    count += take;
    if (n == paras) break;
    // A line end only between paragraphs, and only whole.
    if (take < bytes.size() || count + 2 > limit) break;
    buffer[count++] = 13;
    buffer[count++] = 10;
  }
  buffer[count] = 0;
  return static_cast<int32_t>(count);
}

std::string TNvcCustomEditor::Text() const {
  std::string out;
  // The size is only reserved, so a negative byte count is treated as 0.
  out.reserve(static_cast<size_t>(std::max<int64_t>(TextLength(), 0)));
  const int32_t paras = ParaCount();
  for (int32_t n = 1; n <= paras; ++n) {
    const auto bytes = list_->GetParaNode(static_cast<uint32_t>(n))->Bytes();
    out.append(bytes.begin(), bytes.end());
    if (n < paras) out.append("\r\n");
  }
  return out;
}

// ---- Views and the shared text ----

void TNvcCustomEditor::LeaveRing() {
  // After the first call `list_` is null, so calling it again, as the destructor does, changes
  // nothing.
  if (!list_) return;
  list_->DetachView(this);
  list_.reset();
}

void TNvcCustomEditor::ResetViewState() {
  caretLine_ = caretCol_ = caretPara_ = 1;
  caretLineOffset_ = 0;
  topLine_ = topPara_ = 1;
  topOffset_ = 0;
  horzOffset_ = 0;
  selBegin_ = selEnd_ = TEditorPosition{};
  selMoving_ = {1, 1};
  CollapseSelection();
}

void TNvcCustomEditor::Attach(TNvcCustomEditor* other) {
  if (other == nullptr || other == this) return;
  // The shared pointer is copied before `LeaveRing` resets ours, so the list stays alive even when
  // both editors already share it.
  std::shared_ptr<TNvcParaList> shared = other->list_;
  LeaveRing();
  list_ = std::move(shared);
  list_->AttachView(this);
  // The list gets this editor's busy-cursor adapter.
  list_->SetBusyCursorService(busy_.get());
  ResetViewState();
  Refresh(true);
}

void TNvcCustomEditor::Clear(bool refresh) {
  // `old` stays valid until `LeaveRing` below drops our share, so every setting is read before
  // that call.
  TNvcParaList& old = *list_;
  auto fresh = std::make_shared<TNvcParaList>(this, old.WordWrap(), old.UndoBuffer().BufferSize());
  fresh->SetByteLimit(old.ByteLimit());
  fresh->SetParaLimit(old.ParaLimit());
  fresh->SetParaLengthLimit(old.ParaLengthLimit());
  fresh->SetWrapColumn(old.WrapColumn());
  fresh->SetTabSize(old.TabSize());
  fresh->SetWrapRuns(old.WrapRuns());
  fresh->SetConversion(old.Conversion());
  // Text, markers and undo history are not carried over; only the settings copied above are.
  LeaveRing();
  list_ = std::move(fresh);
  list_->SetBusyCursorService(busy_.get());
  ResetViewState();
  if (refresh) Refresh(true);
}

// ---- View notifications ----

namespace {
// Moves one position (p, q) as a change of the text moves it; `list` holds
// the text as the change left it.
void AdjustPosition(TNvcParaList& list, int change, int32_t para, int32_t pos, int32_t count, int32_t& p,
                    int32_t& q) {
  switch (change) {
    case 0:  // text inserted
      // Text inserted at or before the point moves it right: 3 bytes at 5 move 7 to 10, and 4
      // stays.
      if (p == para && q >= pos) q += count;
      break;
    case 1:  // text deleted
      // A point inside the deleted bytes goes to their start, and one after them moves left:
      // deleting 3 at 5 moves 6 to 5 and 9 to 6.
      if (p == para && q >= pos) q = q >= pos + count ? q - count : pos;
      break;
    case 2:  // paragraph inserted (split at pos with count bytes of indent)
      if (p > para) {
        ++p;
      } else if (p == para && q >= pos) {
        ++p;
        // A point at or after the split goes to the new paragraph, after its indent: a split at 10
        // with 2 indent bytes moves 12 to 2 + (12 - 9) = 5.
        q = q + count - (pos - 1);
      } else if (p == para) {
        // Enter also trims the blanks before the split point: a position
        // among them goes to the new end of the paragraph, as it would for
        // any deleted bytes.
        q = std::min(q, static_cast<int32_t>(list.ParaLength(static_cast<uint32_t>(para))) + 1);
      }
      break;
    case 3: {  // paragraph deleted
      if (p == para) {
        // A point in the deleted paragraph goes to position 1 of the paragraph that now has that
        // number.
        q = 1;
      } else if (p > para) {
        --p;
      }
      // The last paragraph went: nothing took its place, so a position in it
      // goes to the end of the text. Position 1 of the paragraph above would
      // put it before text that lay before it and turn a selection around.
      const auto paraCount = static_cast<int32_t>(list.ParaCount());
      if (p > paraCount) {
        p = paraCount;
        q = static_cast<int32_t>(list.ParaLength(static_cast<uint32_t>(paraCount))) + 1;
      }
      break;
    }
    case 4:  // paragraph para + 1 joined to para at pos
      if (p == para + 1) {
        p = para;
        // The joined paragraph's bytes follow `pos - 1` bytes: joined at 8, position 3 becomes 10.
        q = q + pos - 1;
      } else if (p > para + 1) {
        --p;
      }
      break;
  }
  // No change leaves a point below paragraph 1 or position 1.
  p = std::max(p, 1);
  q = std::max(q, 1);
}
}  // namespace

void TNvcCustomEditor::ViewChanged(Change change, int32_t para, int32_t pos, bool isOwn, int32_t count) {
  // Text changed inside a paragraph below the top, the caret and the
  // selection moves none of them (a Replace All changes paragraph after
  // paragraph there): only the window follows, as at the end below.
  if ((change == Change::TextInserted || change == Change::TextDeleted) &&
      para > std::max({topPara_, caretPara_, selBegin_.Para, selEnd_.Para, static_cast<int32_t>(selMoving_.Para)})) {
    if (!isOwn) WindowFollowsChange();
    return;
  }
  const int kind = static_cast<int>(change);
  // The top follows the text it shows.
  const int32_t topPos = topOffset_ + 1;
  // Text inserted exactly at the top's first byte does not move the top, so the new text shows at
  // the top; any other change at or above the top's paragraph moves it.
  bool moveTop = change == Change::TextInserted ? (para < topPara_ || (para == topPara_ && pos < topPos))
                                                : para <= topPara_;
  // An Enter made by this view exactly at the top leaves the top where it was.
  if (isOwn && change == Change::ParaInserted && para == topPara_ && pos == topPos) moveTop = false;
  if (moveTop) {
    int32_t p = topPara_;
    int32_t q = topPos;
    AdjustPosition(*list_, kind, para, pos, count, p, q);
    topPara_ = p;
    topOffset_ = q - 1;
  }
  // Snaps the top to a line start whenever the change could have rewrapped its paragraph.
  if (para <= topPara_ || moveTop) SetTopFromPara();

  // For this view's own change the caret and selection are left to the operation that made it, and
  // nothing is repainted here.
  if (isOwn) return;
  // Found before positions move: a paragraph deletion that took the whole selection collapses it
  // below.
  const bool selectionInPara = HasSelection() && selBegin_.Para == para && selEnd_.Para == para;
  // Text changed inside a paragraph after the caret's and the selection's
  // moves none of their lines: they are not looked up again (a Replace All
  // changes paragraph after paragraph below the caret).
  const bool below = (change == Change::TextInserted || change == Change::TextDeleted) &&
                     para > std::max({caretPara_, selBegin_.Para, selEnd_.Para});
  int32_t cp = caretPara_;
  int32_t cq = CaretPos();
  AdjustPosition(*list_, kind, para, pos, count, cp, cq);
  // For a change below the caret, the caret's line is not looked up again.
  if (!below) SetCaretFromPara(cp, cq);
  AdjustPosition(*list_, kind, para, pos, count, selBegin_.Para, selBegin_.Pos);
  AdjustPosition(*list_, kind, para, pos, count, selEnd_.Para, selEnd_.Pos);
  auto mp = static_cast<int32_t>(selMoving_.Para);
  auto mq = static_cast<int32_t>(selMoving_.Pos);
  AdjustPosition(*list_, kind, para, pos, count, mp, mq);
  selMoving_ = {static_cast<uint32_t>(mp), static_cast<uint32_t>(mq)};
  if (change == Change::ParaDeleted && selectionInPara) {
    CollapseSelection();
  } else if (!below) {
    FillLineCol(selBegin_);
    FillLineCol(selEnd_);
  }
  WindowFollowsChange();
}

void TNvcCustomEditor::WindowFollowsChange() {
  // Within an update (many changes in a row) the scroll bar and the window
  // follow once, at its end.
  if (updateDepth_ > 0) return;
  UpdateVertBar();
  host_->InvalidateAll();
}

void TNvcCustomEditor::TextInserted(uint32_t para, uint32_t pos, bool isOwn, uint32_t count) {
  ViewChanged(Change::TextInserted, static_cast<int32_t>(para), static_cast<int32_t>(pos), isOwn,
              static_cast<int32_t>(count));
}

void TNvcCustomEditor::TextDeleted(uint32_t para, uint32_t pos, bool isOwn, uint32_t count) {
  ViewChanged(Change::TextDeleted, static_cast<int32_t>(para), static_cast<int32_t>(pos), isOwn,
              static_cast<int32_t>(count));
}

void TNvcCustomEditor::ParaInserted(uint32_t para, uint32_t pos, bool isOwn, uint32_t count) {
  ViewChanged(Change::ParaInserted, static_cast<int32_t>(para), static_cast<int32_t>(pos), isOwn,
              static_cast<int32_t>(count));
}

void TNvcCustomEditor::ParaDeleted(uint32_t para, bool isOwn) {
  // A paragraph deletion has no position or count; both go through as 0.
  ViewChanged(Change::ParaDeleted, static_cast<int32_t>(para), 0, isOwn, 0);
}

void TNvcCustomEditor::ParaJoined(uint32_t para, uint32_t pos, bool isOwn) {
  ViewChanged(Change::ParaJoined, static_cast<int32_t>(para), static_cast<int32_t>(pos), isOwn, 0);
}

void TNvcCustomEditor::Resynchronize() {
  int32_t pos = CaretPos();
  // With wrapping, a position past the paragraph's end is pulled back to length + 1.
  if (WordWrap()) pos = std::min(pos, ParaLength(std::clamp(caretPara_, 1, ParaCount())) + 1);
  SetCaretFromPara(caretPara_, pos);
  SetTopFromPara();
  FillLineCol(selBegin_);
  FillLineCol(selEnd_);
  // Unlike `Refresh`, which resets an offset that is too large to 0, this keeps as much of it as
  // the new maximum allows.
  if (horzOffset_ > MaxHorzOffset()) horzOffset_ = MaxHorzOffset();
  Refresh(true);
}

}  // namespace nuvel
