/*
 * Keeps a text as a doubly linked chain of paragraph nodes, held in a node table by handle and
 * mirrored by a paragraph index that finds nodes and screen lines by position. Link and Unlink
 * splice nodes into and out of the chain, and each keeps the index, the paragraph, line and byte
 * counts and the lookup cache in step. Lookups go through a one-paragraph cache (node, paragraph,
 * screen line, line within the paragraph) that steps to neighbours along the links and jumps
 * through the index otherwise. Changes reach the attached views through Notify and the twelve
 * markers through MoveMarkers. Settings that affect wrapping rewrap every paragraph, recount the
 * index and resynchronize the views.
 */
#include "editor/para_list.h"

#include <algorithm>
#include <new>

#include "core/nikud.h"
#include "editor/wrap_routines.h"

namespace nuvel {

namespace {
// Empty line text is a zero-length span over this array, so its pointer always points at real
// storage.
const uint8_t kNoBytes[1] = {0};

// Shows the busy cursor for the lifetime of the guard.
class TBusyGuard {
 public:
  // A null service leaves the cursor alone; RewrapAll passes null for small texts.
  explicit TBusyGuard(TBusyCursorService* service) : service_(service) {
    if (service_ != nullptr) service_->SetBusy(true);
  }
  ~TBusyGuard() {
    if (service_ != nullptr) service_->SetBusy(false);
  }
  TBusyGuard(const TBusyGuard&) = delete;
  TBusyGuard& operator=(const TBusyGuard&) = delete;

 private:
  TBusyCursorService* service_;
};
}  // namespace

TNvcParaList::TNvcParaList(TParaListView* owner, bool wordWrap, uint32_t undoBufferSize,
                           TNvcUndoBuffer::TAllocHook undoAllocHook)
    : undoAllocHook_(undoAllocHook), wordWrap_(wordWrap) {
  // The undo buffer works over the same node table as the chain.
  undo_ = std::make_unique<TNvcUndoBuffer>(undoBufferSize, &nodes_, undoAllocHook_);
  if (owner != nullptr) views_.push_back(owner);
  // A list starts with one paragraph: a fresh node linked as paragraph 1, adding no separator
  // bytes.
  Link(nodes_.New(), 1);
}

TNvcParaList::~TNvcParaList() {
  undo_.reset();  // frees the nodes its records own; the table frees the rest
}

// ---- Views ----

void TNvcParaList::AttachView(TParaListView* view) {
  // Null and already attached views are ignored, so each view is told of a change once.
  if (view == nullptr || std::find(views_.begin(), views_.end(), view) != views_.end()) return;
  views_.push_back(view);
}

bool TNvcParaList::DetachView(TParaListView* view) {
  auto it = std::find(views_.begin(), views_.end(), view);
  if (it != views_.end()) views_.erase(it);
  // True once no view is left.
  return views_.empty();
}

void TNvcParaList::UpdateViews() {
  // A copy is walked, so views attached or detached during Resynchronize do not disturb the loop.
  const std::vector<TParaListView*> ring = views_;
  for (TParaListView* v : ring) v->Resynchronize();
}

void TNvcParaList::Notify(TParaListView* view, Change change, uint32_t para, uint32_t pos, uint32_t count) {
  // While markers are inactive, views are not told either.
  if (!markersActive_ || views_.empty()) return;
  // Each view learns whether it made the change itself; paragraph deletion passes neither position
  // nor count.
  const auto tell = [&](TParaListView* v) {
    const bool own = v == view;
    switch (change) {
      case Change::TextInserted: v->TextInserted(para, pos, own, count); break;
      case Change::TextDeleted: v->TextDeleted(para, pos, own, count); break;
      case Change::ParaInserted: v->ParaInserted(para, pos, own, count); break;
      case Change::ParaDeleted: v->ParaDeleted(para, own); break;
      case Change::ParaJoined: v->ParaJoined(para, pos, own); break;
    }
  };
  // One view, the common case, is told without a copy of the list of views.
  if (views_.size() == 1) {
    tell(views_.front());
    return;
  }
  const std::vector<TParaListView*> ring = views_;
  const size_t n = ring.size();
  // An origin not in the list starts at the first view; with views A, B, C and B as origin, the
  // order is C, A, B.
  auto origin = std::find(ring.begin(), ring.end(), view);
  // From the view after the one that made the change, ending with it.
  const size_t start = origin == ring.end() ? 0 : static_cast<size_t>(origin - ring.begin()) + 1;
  for (size_t k = 0; k < n; ++k) tell(ring[(start + k) % n]);
}

// ---- Markers ----

void TNvcParaList::MoveMarkers(Change change, uint32_t para, uint32_t pos, uint32_t count) {
  if (!markersActive_) return;
  for (TParaPos& m : markers_) {
    // Paragraph 0 marks an unset marker, which no change moves.
    if (m.Para == 0) continue;
    switch (change) {
      case Change::TextInserted:
        // A marker at or past the insertion moves by the count: 3 bytes inserted at 5 move a
        // marker at 7 to 10.
        if (m.Para == para && m.Pos >= pos) m.Pos += count;
        break;
      case Change::TextDeleted:
        // Deleting 3 bytes at 5 clears markers at 5 to 7 and moves one at 9 to 6.
        if (m.Para == para && m.Pos >= pos) {
          if (m.Pos >= pos + count) {
            m.Pos -= count;
          } else {
            m = {};
          }
        }
        break;
      case Change::ParaInserted:
        if (m.Para > para) {
          ++m.Para;
        } else if (m.Para == para && m.Pos >= pos) {
          // A marker at or past the split goes to the new paragraph, less the pos - 1 bytes left
          // behind, plus count: pos 5, count 0 and a marker at 7 give position 3.
          m = {para + 1, m.Pos + count - (pos - 1)};
        }
        break;
      case Change::ParaDeleted:
        // A marker in the deleted paragraph is cleared; those after it move up one paragraph.
        if (m.Para == para) {
          m = {};
        } else if (m.Para > para) {
          --m.Para;
        }
        break;
      case Change::ParaJoined:
        // The next paragraph's text starts at pos in this one: with pos 11, its marker at 3
        // becomes 13.
        if (m.Para == para + 1) {
          m = {para, m.Pos + pos - 1};
        } else if (m.Para > para + 1) {
          --m.Para;
        }
        break;
    }
  }
}

// Slots 0 to 9 hold the numbered markers, 10 and 11 the block begin and end; any other n gives an
// unset position.
TParaPos TNvcParaList::Marker(int n) const {
  if (n >= 0 && n <= 9) return markers_[static_cast<size_t>(n)];
  if (n == kBlockBeginMarker) return markers_[10];
  if (n == kBlockEndMarker) return markers_[11];
  return {};
}

void TNvcParaList::SetMarkerRaw(int n, uint32_t para, uint32_t pos) {
  if (n >= 0 && n <= 9) {
    markers_[static_cast<size_t>(n)] = {para, pos};
  } else if (n == kBlockBeginMarker) {
    markers_[10] = {para, pos};
  } else if (n == kBlockEndMarker) {
    markers_[11] = {para, pos};
  }
}

void TNvcParaList::SetMarker(int n, uint32_t line, uint32_t column) {
  if (!((n >= 0 && n <= 9) || n == kBlockBeginMarker || n == kBlockEndMarker)) return;
  uint32_t offset = 0;
  const uint32_t para = LineToPara(line, offset);
  // The position is the screen line's start offset within its paragraph plus column; a line that
  // maps to no paragraph clears the marker to position 0.
  SetMarkerRaw(n, para, para == 0 ? 0 : offset + column);
}

// ---- Lookups ----

void TNvcParaList::ResetCache() {
  // A zero node means nothing is cached; each Link and Unlink call this, as paragraph and line
  // numbers after the change shift.
  cacheNode_ = 0;
  cachePara_ = 0;
  cacheLine_ = 0;
  cacheLineInPara_ = 0;
}

// The cache keeps the screen line of its paragraph when it comes cheaply (a
// step from a known neighbour, the first or the last paragraph); after a
// jump through the index it is left unknown (0) until a caller needs it.
TParaNode* TNvcParaList::GetParaNode(uint32_t para) {
  if (para - 1 >= paraCount_) return nullptr;  // also 0, by wrapping around
  // The cached paragraph or one of its neighbours: one branch tells.
  if (cacheNode_ != 0 && para - cachePara_ + 1 <= 2) {
    if (cacheLine_ != 0) cacheLine_ -= cacheLineInPara_ - 1;
    cacheLineInPara_ = 1;
    // A step forward adds the left paragraph's lines; a step back subtracts the entered one's. The
    // cached paragraph itself falls through unchanged.
    if (para == cachePara_ + 1) {
      if (cacheLine_ != 0) cacheLine_ += nodes_[cacheNode_].LineCount();
      cacheNode_ = nodes_[cacheNode_].Next;
    } else if (para + 1 == cachePara_) {
      cacheNode_ = nodes_[cacheNode_].Prev;
      if (cacheLine_ != 0) cacheLine_ -= nodes_[cacheNode_].LineCount();
    }
    cachePara_ = para;
    return &nodes_[cacheNode_];
  }
  if (para == 1) {
    cacheNode_ = head_;
    cacheLine_ = 1;
  } else if (para == paraCount_) {
    cacheNode_ = tail_;
    cacheLine_ = lineCount_ - nodes_[tail_].LineCount() + 1;
  } else {
    // The index counts from 0 and also starts fetching the paragraph's text.
    cacheNode_ = index_.At(para - 1);
    cacheLine_ = 0;
  }
  cachePara_ = para;
  cacheLineInPara_ = 1;
  return &nodes_[cacheNode_];
}

uint32_t TNvcParaList::CachedFirstLine() {
  if (cacheLine_ == 0) {
    cacheLine_ = static_cast<uint32_t>(index_.LinesBefore(cachePara_ - 1)) + 1;
    cacheLineInPara_ = 1;
  }
  return cacheLine_ - (cacheLineInPara_ - 1);
}

TParaNodeHandle TNvcParaList::HandleOf(uint32_t para) { return GetParaNode(para) != nullptr ? cacheNode_ : 0; }

uint32_t TNvcParaList::FirstLineOf(uint32_t para) {
  // A paragraph out of range gives the line one past the last.
  return GetParaNode(para) != nullptr ? CachedFirstLine() : lineCount_ + 1;
}

TParaNode* TNvcParaList::FindLineText(uint32_t line, std::span<const uint8_t>& text) {
  text = {kNoBytes, 0};
  // Without word wrap every paragraph is one line, so the line number is the paragraph number.
  if (!wordWrap_) {
    TParaNode* node = GetParaNode(line);
    if (node != nullptr) text = node->Bytes();
    return node;
  }
  if (line < 1 || line > lineCount_) return nullptr;
  // Only a step of one line either way moves the cache here, crossing into the next or previous
  // node at a paragraph's edge; any other line this branch takes leaves it as it is.
  if (NearCachedLine(line)) {
    const TParaNode& node = nodes_[cacheNode_];
    if (line == cacheLine_ + 1) {
      if (cacheLineInPara_ < node.LineCount()) {
        ++cacheLineInPara_;
      } else {
        cacheNode_ = node.Next;
        ++cachePara_;
        cacheLineInPara_ = 1;
      }
      ++cacheLine_;
    } else if (line + 1 == cacheLine_) {
      if (cacheLineInPara_ > 1) {
        --cacheLineInPara_;
      } else {
        cacheNode_ = node.Prev;
        --cachePara_;
        cacheLineInPara_ = nodes_[cacheNode_].LineCount();
      }
      --cacheLine_;
    }
  } else {
    uint64_t before = 0;
    TParaNodeHandle h = 0;
    const uint32_t index = index_.FindLine(line - 1, before, &h);
    cacheNode_ = h;
    cachePara_ = index + 1;
    cacheLine_ = line;
    cacheLineInPara_ = line - static_cast<uint32_t>(before);
  }
  TParaNode& node = nodes_[cacheNode_];
  text = node.GetLine(cacheLineInPara_);
  return &node;
}

uint32_t TNvcParaList::LineOf(uint32_t para, uint32_t pos, uint32_t& column) {
  // Clamping keeps the paragraph in range, so the node is never null while a paragraph exists.
  para = std::clamp<uint32_t>(para, 1, paraCount_);
  TParaNode* node = GetParaNode(para);
  const uint32_t lineInPara = node->PosToLine(pos, column);
  return CachedFirstLine() + lineInPara - 1;
}

uint32_t TNvcParaList::LineToPara(uint32_t line, uint32_t& offset) {
  offset = 0;
  if (!wordWrap_) return line;
  std::span<const uint8_t> text;
  TParaNode* node = GetLineText(line, text);
  if (node == nullptr) return 0;
  // Reads the cache as GetLineText leaves it; the offset is where the line starts in its
  // paragraph.
  offset = node->LineStarts()[cacheLineInPara_ - 1];
  return cachePara_;
}

uint32_t TNvcParaList::LineLength(uint32_t line) {
  std::span<const uint8_t> text;
  GetLineText(line, text);
  return static_cast<uint32_t>(text.size());
}

uint32_t TNvcParaList::ParaLength(uint32_t para) {
  TParaNode* node = GetParaNode(para);
  return node != nullptr ? node->Length() : 0;
}

namespace {
// Display width of the first `upto` bytes of `line`: tabs expanded when
// there are any, points taking no cell when they overstrike.
uint32_t DisplayWidth(std::span<const uint8_t> line, size_t upto, uint32_t tabSize, bool overstrike,
                      TPointSide side) {
  const auto bytes = line.first(upto);
  const uint32_t width = HasTab(bytes) ? ExpandedWidth(bytes, tabSize) : static_cast<uint32_t>(bytes.size());
  return width - static_cast<uint32_t>(CountNikud(line, upto, overstrike, side));
}
}  // namespace

uint32_t TNvcParaList::ColumnOfPos(std::span<const uint8_t> line, uint32_t pos, TPointSide side) const {
  // Positions and columns count from 1; positions 0 and 1 are column 1.
  if (pos < 2 || line.empty()) return pos == 0 ? 1 : pos;
  const bool overstrike = NikudOverstrikeFor(line);
  const auto length = static_cast<uint32_t>(line.size());
  if (pos <= length) return DisplayWidth(line, pos - 1, tabSize_, overstrike, side) + 1;
  // Past the end each position is one column: 4 bytes of width 4 and position 7 give column 7.
  return DisplayWidth(line, length, tabSize_, overstrike, side) + pos - length;
}

uint32_t TNvcParaList::PosOfColumn(std::span<const uint8_t> line, uint32_t column, TPointSide side) const {
  if (column < 2 || line.empty()) return column;
  const bool overstrike = NikudOverstrikeFor(line);
  const auto length = static_cast<uint32_t>(line.size());
  // Past the end each column is one position, the points of the last
  // letter left behind.
  const uint32_t endColumn = DisplayWidth(line, length, tabSize_, overstrike, side) + 1;
  // With end column 5 for 4 bytes, column 8 gives position 8.
  if (column >= endColumn) return length + 1 + (column - endColumn);
  if (!HasTab(line)) return static_cast<uint32_t>(ColumnToNikudPos(line, length, column, overstrike, side));
  // With tabs the columns are not bytes: take the last position whose column
  // (as ColumnOfPos gives it) is at most the one asked for.
  const uint32_t t = std::max<uint32_t>(tabSize_, 1);
  // At least 1, so a tab size of 0 divides by nothing.
  uint32_t expanded = 0;  // expanded width of the bytes before the next position
  uint32_t points = 0;
  uint32_t pos = 1;
  while (pos < length) {
    const uint8_t b = line[pos - 1];
    // A tab moves to the next multiple of the tab size: width 3 and a tab with size 8 give 8.
    expanded = b == 9 ? (expanded / t + 1) * t : expanded + 1;
    if (!TakesCell(line, pos - 1, overstrike, side)) ++points;
    // The column of the next position is expanded - points + 1; once it passes the one asked for,
    // pos is the last position at or before it. The scan stops at the line's length.
    if (expanded - points + 1 > column) break;
    ++pos;
  }
  return pos;
}

// ---- Linking ----

// Links node h so that it becomes paragraph `para` (1..ParaCount + 1).
void TNvcParaList::Link(TParaNodeHandle h, uint32_t para) {
  TParaNode& node = nodes_[h];
  para = std::clamp<uint32_t>(para, 1, paraCount_ + 1);
  // Past the last paragraph the node is appended at the tail; otherwise it goes before the node
  // now at `para`.
  if (para > paraCount_) {
    node.Prev = tail_;
    node.Next = 0;
    if (tail_ != 0) {
      nodes_[tail_].Next = h;
    } else {
      head_ = h;
    }
    tail_ = h;
  } else {
    const TParaNodeHandle next = HandleOf(para);
    const TParaNodeHandle prev = nodes_[next].Prev;
    node.Next = next;
    node.Prev = prev;
    nodes_[next].Prev = h;
    if (prev != 0) {
      nodes_[prev].Next = h;
    } else {
      head_ = h;
    }
  }
  // Only a paragraph with bytes gives the index a text place to fetch.
  index_.Insert(para - 1, h, node.LineCount(), node.Length() > 0 ? node.GetText() : nullptr);
  // Paragraphs are counted as 2 bytes apart, the first adding none: paragraphs of 3 and 5 bytes
  // count 10.
  byteCount_ += int64_t{node.Length()} + (paraCount_ > 0 ? 2 : 0);
  ++paraCount_;
  lineCount_ += node.LineCount();
  ResetCache();
}

// The node leaves the chain and the index but stays in the table; its handle goes to the caller.
TParaNodeHandle TNvcParaList::Unlink(uint32_t para) {
  const TParaNodeHandle h = HandleOf(para);
  if (h == 0) return 0;
  TParaNode& node = nodes_[h];
  if (node.Prev != 0) {
    nodes_[node.Prev].Next = node.Next;
  } else {
    head_ = node.Next;
  }
  if (node.Next != 0) {
    nodes_[node.Next].Prev = node.Prev;
  } else {
    tail_ = node.Prev;
  }
  node.Next = node.Prev = 0;
  index_.Erase(para - 1);
  --paraCount_;
  lineCount_ -= node.LineCount();
  byteCount_ -= int64_t{node.Length()} + 2;
  ResetCache();
  return h;
}

// ---- Settings ----

void TNvcParaList::SetModified(bool modified) {
  modified_ = modified;
  if (!modified) undo_->MarkAllModified();
}

void TNvcParaList::SetTabSize(uint8_t tabSize) {
  if (tabSize == tabSize_) return;
  tabSize_ = tabSize;
  // Tabs change display columns even without wrapping, so views are updated either way.
  if (wordWrap_) RewrapAll();
  UpdateViews();
}

void TNvcParaList::SetWordWrap(bool wordWrap) {
  if (wordWrap == wordWrap_) return;
  wordWrap_ = wordWrap;
  RewrapAll();
  UpdateViews();
}

void TNvcParaList::SetWrapColumn(int32_t wrapColumn) {
  if (wrapColumn == wrapColumn_) return;
  wrapColumn_ = wrapColumn;
  if (wordWrap_) {
    RewrapAll();
    UpdateViews();
  }
}

void TNvcParaList::SetWrapRuns(TWrapRuns runs) {
  if (runs == wrapRuns_) return;
  wrapRuns_ = runs;
  if (wordWrap_) {
    RewrapAll();
    UpdateViews();
  }
}

uint32_t TNvcParaList::SetUndoBufferSize(uint32_t size) {
  // The old buffer and the nodes its records hold are freed before the new one is made; the undo
  // history is lost.
  undo_.reset();
  undo_ = std::make_unique<TNvcUndoBuffer>(size, &nodes_, undoAllocHook_);
  return undo_->BufferSize();
}

void TNvcParaList::RewrapAll() {
  // The busy cursor shows only for texts over 10000 bytes.
  TBusyGuard busy(byteCount_ > 10000 ? busyCursor_ : nullptr);
  const int32_t w = EffectiveWrapColumn();
  uint64_t lines = 0;
  for (TParaNodeHandle h = head_; h != 0; h = nodes_[h].Next) {
    nodes_[h].Wrap(w, tabSize_, wrapRuns_);
    lines += nodes_[h].LineCount();
  }
  lineCount_ = static_cast<uint32_t>(lines);
  // The index takes each paragraph's new line count from its node.
  index_.RecountLines([this](TParaNodeHandle h) { return nodes_[h].LineCount(); });
  ResetCache();
  // Leaves the cache on the first paragraph, its first line known as 1.
  GetParaNode(1);
}

uint16_t TNvcParaList::CheckLimits(uint32_t para, uint32_t newParas, int64_t addBytes) {
  if (newParas > 0 || para > paraLimit_) {
    uint64_t allowed = paraLimit_;
    // An empty last paragraph allows one paragraph beyond the limit: limit 100, 100 paragraphs and
    // an empty tail let one more in.
    if (para <= paraLimit_ && paraLimit_ != kNoLimit && nodes_[tail_].Length() == 0) ++allowed;
    if (allowed < uint64_t{paraCount_} + newParas) return kEditorTooManyParas;
  }
  if (byteCount_ + addBytes > int64_t{byteLimit_}) return kEditorTextTooLarge;
  // A paragraph's length is checked only when text goes into an existing paragraph, not when
  // paragraphs are added.
  if (para > 0 && newParas == 0) {
    TParaNode* node = GetParaNode(para);
    if (node != nullptr && int64_t{node->Length()} + addBytes > int64_t{paraLengthLimit_}) return kEditorParaTooLong;
  }
  return kEditorOk;
}

}  // namespace nuvel
