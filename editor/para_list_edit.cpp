// The editing operations of the paragraph list.
#include <algorithm>
#include <new>
#include <vector>

#include "editor/para_list.h"
#include "editor/prefetch.h"
#include "editor/wrap_routines.h"

namespace nuvel {

namespace {
// Holds the markers and view notifications for its lifetime.
class TMarkerHold {
 public:
  // Clears the flag for the hold's lifetime and keeps its earlier state. The destructor restores
  // it on every exit, early error returns included, so a failed split or join never leaves markers
  // and views switched off.
  explicit TMarkerHold(bool& active) : active_(active), was_(active) { active_ = false; }
  ~TMarkerHold() { active_ = was_; }
  TMarkerHold(const TMarkerHold&) = delete;
  TMarkerHold& operator=(const TMarkerHold&) = delete;
  // Restores the flag before scope ends so the operation's one closing MoveMarkers and Notify take
  // effect; the destructor then writes the same value again.
  void Release() { active_ = was_; }

 private:
  // Refers to the list's markersActive_, so a hold must not outlive its list.
  bool& active_;
  bool was_;
};

// Line-end bytes that InsertLines strips from the end of each piece.
constexpr uint8_t kCR = 13;
constexpr uint8_t kLF = 10;
}  // namespace

// Nothing is recorded while undoing or redoing, so replaying a step adds no new history, nor while
// an image is taken, since the image already keeps the paragraph's old text. modified_ goes with
// each record so undo can give back the modified state.
void TNvcParaList::Record(uint8_t kind, std::span<const uint8_t> data, uint32_t pos, uint32_t para) {
  if (!inUndo_ && image_ == nullptr) undo_->Add(kind, modified_, data, pos, para);
}

// Only the paragraph changed last is remembered, so a paragraph's text is kept once only if its
// changes follow one another. A failed Add clears imageWhole_ but still returns true, so that
// change goes unrecorded as well.
bool TNvcParaList::KeepBeforeImage(uint32_t para) {
  if (image_ == nullptr || inUndo_) return false;
  if (para != imagedPara_) {
    if (!image_->Add(para, GetParaNode(para)->Bytes())) imageWhole_ = false;
    imagedPara_ = para;
  }
  return true;
}

void TNvcParaList::NoteLineChange(uint32_t para, TParaNode& node, uint32_t oldLines, const uint8_t* oldText,
                                  uint32_t first, uint32_t last) {
  const uint32_t newLines = node.LineCount();
  const uint32_t firstLine = FirstLineOf(para);
  if (newLines != oldLines) lineCount_ = lineCount_ - oldLines + newLines;
  // The index keeps the line count and where the text lies, which an edit
  // that needed room has moved.
  if (newLines != oldLines || node.GetText() != oldText) {
    // An empty paragraph goes into the index with a null text.
    index_.SetLinesAndText(para - 1, newLines, node.Length() > 0 ? node.GetText() : nullptr);
  }
  firstChangedLine_ = firstLine + first - 1;
  lastChangedLine_ = newLines != oldLines ? kToTheEnd : firstLine + last - 1;
}

uint16_t TNvcParaList::InsertText(TParaListView* view, uint32_t para, std::span<const uint8_t> bytes,
                                  uint32_t pos) {
  TParaNode* node = GetParaNode(para);
  if (node == nullptr) return kEditorOk;
  // Bytes that lie inside the paragraph's own storage could be moved or overwritten by the edit,
  // so a copy is inserted instead; the copy cannot overlap, so the second call goes straight on.
  if (node->Overlaps(bytes)) {
    const std::vector<uint8_t> copy(bytes.begin(), bytes.end());
    return InsertText(view, para, copy, pos);
  }
  // Position 0 is taken as 1.
  pos = std::max<uint32_t>(pos, 1);
  const uint32_t oldLength = node->Length();
  // Inserting past the end fills the gap with blanks: length 5 at pos 9 gives pad 3, filling
  // positions 6 to 8.
  const uint32_t pad = pos - 1 > oldLength ? pos - 1 - oldLength : 0;
  const auto count = static_cast<uint32_t>(bytes.size());
  // Undo and redo skip the limits: they only bring back a text that was there before.
  if (!inUndo_) {
    // The blanks that fill a gap past the end count against the limits too.
    const uint16_t rc = CheckLimits(para, 0, int64_t{count} + pad);
    if (rc != kEditorOk) return rc;
  }
  // An empty insert with no gap changes nothing and leaves the modified flag alone.
  if (count == 0 && pad == 0) return kEditorOk;
  KeepBeforeImage(para);
  // Line count and text address before the edit, compared afterwards by NoteLineChange.
  const uint32_t oldLines = node->LineCount();
  const uint8_t* oldText = node->GetText();
  uint32_t first = 0, last = 0;
  const uint16_t rc = node->InsertText(bytes, pos, EffectiveWrapColumn(), tabSize_, first, last, wrapRuns_);
  // A failed node insert leaves the totals, undo history, markers and views untouched.
  if (rc != kEditorOk) return rc;
  if (pad > 0) {
    // The record takes the blanks and the bytes from the node after the insert, so undo removes
    // both: length 5, pos 9, two bytes gives five bytes recorded at position 6.
    Record(kUndoInsert, node->Bytes().subspan(oldLength, pad + count), oldLength + 1, para);
  } else {
    Record(kUndoInsert, bytes, pos, para);
  }
  byteCount_ += int64_t{count} + pad;
  NoteLineChange(para, *node, oldLines, oldText, first, last);
  MoveMarkers(Change::TextInserted, para, pos, count);
  Notify(view, Change::TextInserted, para, pos, count);
  modified_ = true;
  return kEditorOk;
}

void TNvcParaList::DeleteText(TParaListView* view, uint32_t para, uint32_t pos, uint32_t count) {
  TParaNode* node = GetParaNode(para);
  if (node == nullptr) return;
  pos = std::max<uint32_t>(pos, 1);
  const uint32_t length = node->Length();
  // A position past the end deletes nothing.
  if (pos > length) return;
  // Clamps to the bytes that remain: length 10, pos 8, count 5 deletes 3.
  count = std::min(count, length - (pos - 1));
  if (count == 0) return;
  KeepBeforeImage(para);
  // Recorded before the edit, while the node still holds the bytes being deleted.
  Record(kUndoDelete, node->Bytes().subspan(pos - 1, count), pos, para);
  const uint32_t oldLines = node->LineCount();
  const uint8_t* oldText = node->GetText();
  uint32_t first = 0, last = 0;
  node->DeleteText(pos, count, EffectiveWrapColumn(), tabSize_, first, last, wrapRuns_);
  byteCount_ -= count;
  NoteLineChange(para, *node, oldLines, oldText, first, last);
  MoveMarkers(Change::TextDeleted, para, pos, count);
  Notify(view, Change::TextDeleted, para, pos, count);
  modified_ = true;
}

uint16_t TNvcParaList::ReplaceText(TParaListView* view, uint32_t para, std::span<const uint8_t> newBytes,
                                   uint32_t oldCount, uint32_t pos) {
  TParaNode* node = GetParaNode(para);
  if (node == nullptr) return kEditorOk;
  if (node->Overlaps(newBytes)) {
    const std::vector<uint8_t> copy(newBytes.begin(), newBytes.end());
    return ReplaceText(view, para, copy, oldCount, pos);
  }
  pos = std::max<uint32_t>(pos, 1);
  const uint32_t length = node->Length();
  // Past the end there is nothing to replace, so this is a plain insert, blank padding included.
  if (pos > length) {
    // Nothing there to replace: the new bytes go in after the end.
    return newBytes.empty() ? kEditorOk : InsertText(view, para, newBytes, pos);
  }
  // m is the number of old bytes actually replaced and d the change in length; limits are checked
  // only when the text grows.
  const uint32_t m = std::min(oldCount, length - (pos - 1));
  const auto l = static_cast<uint32_t>(newBytes.size());
  const int64_t d = int64_t{l} - int64_t{m};
  if (!inUndo_ && d > 0) {
    const uint16_t rc = CheckLimits(para, 0, d);
    if (rc != kEditorOk) return rc;
  }
  const bool imaged = KeepBeforeImage(para);
  const auto oldSpan = node->Bytes().subspan(pos - 1, m);
  std::vector<uint8_t>& oldBytes = replaced_;
  // The old bytes are copied out before the node edit can overwrite them; with an image being
  // taken the image holds the whole paragraph, so no copy is needed.
  if (!imaged) oldBytes.assign(oldSpan.begin(), oldSpan.end());
  const uint32_t oldLines = node->LineCount();
  const uint8_t* oldText = node->GetText();
  uint32_t first = 0, last = 0;
  const uint16_t rc = node->ReplaceText(pos, m, newBytes, EffectiveWrapColumn(), tabSize_, first, last, wrapRuns_);
  if (rc != kEditorOk) return rc;
  if (!inUndo_ && !imaged) undo_->AddReplace(modified_, para, newBytes, oldBytes, pos);
  byteCount_ += d;
  NoteLineChange(para, *node, oldLines, oldText, first, last);
  // Markers and views see only the net change. pos 4, m 5, l 2 gives d -3: three bytes deleted at
  // position 6. pos 4, m 2, l 5 gives d 3: three bytes inserted at position 6. With d 0, an insert
  // of zero bytes at pos is reported.
  if (d < 0) {
    // The surplus old bytes went from behind the new ones.
    MoveMarkers(Change::TextDeleted, para, pos + l, static_cast<uint32_t>(-d));
    Notify(view, Change::TextDeleted, para, pos + l, static_cast<uint32_t>(-d));
  } else {
    const uint32_t at = d > 0 ? pos + m : pos;
    MoveMarkers(Change::TextInserted, para, at, static_cast<uint32_t>(d));
    Notify(view, Change::TextInserted, para, at, static_cast<uint32_t>(d));
  }
  modified_ = true;
  return kEditorOk;
}

uint16_t TNvcParaList::LinkNode(TParaListView* view, uint32_t para, TParaNodeHandle h, bool rewrap) {
  // Both callers here pass false, since Create has already wrapped the node.
  if (rewrap) nodes_[h].Wrap(EffectiveWrapColumn(), tabSize_, wrapRuns_);
  // paraCount_ + 1 is allowed, so the node can go after the last paragraph.
  para = std::clamp<uint32_t>(para, 1, paraCount_ + 1);
  Link(h, para);
  firstChangedLine_ = FirstLineOf(para);
  lastChangedLine_ = kToTheEnd;
  MoveMarkers(Change::ParaInserted, para, 1, 0);
  Notify(view, Change::ParaInserted, para, 1, 0);
  modified_ = true;
  return kEditorOk;
}

uint16_t TNvcParaList::InsertParaBefore(TParaListView* view, uint32_t para, std::span<const uint8_t> bytes) {
  if (!inUndo_) {
    // A new paragraph counts its bytes plus two for its break, the same two per break that
    // ReorderParasForLoad adds to byteCount_.
    const uint16_t rc = CheckLimits(0, 1, int64_t{static_cast<int64_t>(bytes.size())} + 2);
    if (rc != kEditorOk) return rc;
  }
  const TParaNodeHandle h = nodes_.New();
  try {
    nodes_[h].Create(bytes, EffectiveWrapColumn(), tabSize_, nullptr, wrapRuns_);
  } catch (const std::bad_alloc&) {
    // A failed Create frees the handle, leaving the list as it was.
    nodes_.Free(h);
    return kEditorNoMemory;
  }
  para = std::clamp<uint32_t>(para, 1, paraCount_ + 1);
  // The record keeps the node's handle, so undo can take out that very node.
  if (!inUndo_) undo_->AddNode(kUndoParaBefore, modified_, h, 1, para);
  return LinkNode(view, para, h, false);
}

uint16_t TNvcParaList::InsertParaAfter(TParaListView* view, uint32_t para, std::span<const uint8_t> bytes) {
  // No limits are checked here; InsertLines checks them before each split it makes.
  const TParaNodeHandle h = nodes_.New();
  try {
    nodes_[h].Create(bytes, EffectiveWrapColumn(), tabSize_, nullptr, wrapRuns_);
  } catch (const std::bad_alloc&) {
    nodes_.Free(h);
    return kEditorNoMemory;
  }
  // The paragraph is clamped to an existing one, and the new node is linked right after it.
  para = std::clamp<uint32_t>(para, 1, paraCount_);
  if (!inUndo_) undo_->AddNode(kUndoParaAfter, modified_, h, 1, para);
  return LinkNode(view, para + 1, h, false);
}

void TNvcParaList::DeletePara(TParaListView* view, uint32_t para) {
  // The lookup leaves the paragraph's handle in cacheNode_, which the next line relies on.
  if (paraCount_ <= 1 || GetParaNode(para) == nullptr) return;  // the text keeps one paragraph
  const TParaNodeHandle h = cacheNode_;
  // AddNode says whether its record now keeps the node.
  const bool kept = !inUndo_ && undo_->AddNode(kUndoParaRemoved, modified_, h, 1, para);
  Unlink(para);
  // Removed nodes stay with the undo record that keeps them, or with the
  // record being undone or redone; otherwise they go now.
  if (!kept && !inUndo_) nodes_.Free(h);
  // The first changed line is that of the paragraph now in the deleted one's place, or of the new
  // last paragraph when the last was deleted.
  firstChangedLine_ = FirstLineOf(std::min(para, paraCount_));
  lastChangedLine_ = kToTheEnd;
  MoveMarkers(Change::ParaDeleted, para, 0, 0);
  Notify(view, Change::ParaDeleted, para, 0, 0);
  modified_ = true;
}

uint16_t TNvcParaList::SplitPara(TParaListView* view, uint32_t para, bool trim, uint32_t& indent,
                                 uint32_t tabSize, uint32_t pos) {
  TParaNode* node = GetParaNode(para);
  if (node == nullptr) return kEditorOk;
  const uint32_t length = node->Length();
  // A split at position 1 just puts an empty paragraph before; indent is then left as it came, and
  // no caret record is made.
  pos = std::clamp<uint32_t>(pos, 1, length + 1);
  if (pos == 1) return InsertParaBefore(view, para, {});

  // The group makes the whole split one undo step. The hold stops the inner insert and delete from
  // moving markers one by one, and the caret records tell undo and redo where to put the caret.
  TUndoGroup group(*undo_);
  TMarkerHold hold(markersActive_);
  Record(kUndoCaret, {}, pos, para);
  uint16_t rc = InsertParaAfter(view, para, node->Bytes().subspan(pos - 1));
  if (rc != kEditorOk) return rc;
  // At pos length + 1 the new paragraph is empty and nothing is deleted.
  if (pos <= length) {
    // With trim, blanks before the split go as well: "ab  cd" split at pos 5 has two blanks, so
    // four bytes are deleted from pos 3.
    const uint32_t blanks = trim ? node->CountBlanksBefore(pos - 1) : 0;
    DeleteText(view, para, pos - blanks, length - pos + 1 + blanks);
  }
  if (indent > 0) {
    std::vector<uint8_t> fill;
    if (tabSize > 0) {
      // indent 10 with tab size 4 gives two tabs and two spaces, and indent comes back as 4, the
      // byte count. A tab size of 0 gives spaces only.
      fill.assign(indent / tabSize, uint8_t{9});
      fill.insert(fill.end(), indent % tabSize, uint8_t{32});
    } else {
      fill.assign(indent, uint8_t{32});
    }
    indent = static_cast<uint32_t>(fill.size());
    // If the fill cannot be inserted the split still stands, with indent 0.
    if (InsertText(view, para + 1, fill, 1) != kEditorOk) indent = 0;
  }
  Record(kUndoCaret, {}, indent + 1, para + 1);
  hold.Release();
  MoveMarkers(Change::ParaInserted, para, pos, indent);
  Notify(view, Change::ParaInserted, para, pos, indent);
  firstChangedLine_ = FirstLineOf(para);
  lastChangedLine_ = kToTheEnd;
  modified_ = true;
  return kEditorOk;
}

uint16_t TNvcParaList::JoinParas(TParaListView* view, uint32_t para, uint32_t pos) {
  TParaNode* node = GetParaNode(para);
  // The last paragraph has nothing to join, and a missing one is ignored.
  if (node == nullptr || para >= paraCount_) return kEditorOk;
  if (pos <= 1) {
    // At position 1 the paragraph itself is deleted, so the next one moves up into its place.
    DeletePara(view, para);
    return kEditorOk;
  }
  TParaNode* next = GetParaNode(para + 1);
  // Net growth: blanks up to pos plus the next paragraph's bytes. Length 5, pos 8, next length 4
  // gives 2 + 4 = 6. A pos inside the text makes it smaller, even negative.
  const int64_t add = int64_t{pos} - 1 - int64_t{node->Length()} + int64_t{next->Length()};
  // A limit failure comes back as kEditorCannotJoin, not as the limit's own code.
  if (!inUndo_ && CheckLimits(para, 0, add) != kEditorOk) return kEditorCannotJoin;

  TUndoGroup group(*undo_);
  TMarkerHold hold(markersActive_);
  const uint16_t rc = InsertText(view, para, next->Bytes(), pos);
  if (rc != kEditorOk) return rc;
  DeletePara(view, para + 1);
  Record(kUndoCaret, {}, pos, para);
  hold.Release();
  MoveMarkers(Change::ParaJoined, para, pos, 0);
  Notify(view, Change::ParaJoined, para, pos, 0);
  firstChangedLine_ = FirstLineOf(para);
  lastChangedLine_ = kToTheEnd;
  modified_ = true;
  return kEditorOk;
}

uint16_t TNvcParaList::DeleteRange(TParaListView* view, uint32_t para1, uint32_t pos1, uint32_t para2,
                                   uint32_t pos2) {
  // The ends are swapped so the first comes before the second.
  if (para2 < para1 || (para1 == para2 && pos2 < pos1)) {
    std::swap(para1, para2);
    std::swap(pos1, pos2);
  }
  pos1 = std::max<uint32_t>(pos1, 1);
  pos2 = std::max<uint32_t>(pos2, 1);
  if (para1 < 1 || para1 > paraCount_) return kEditorOk;
  if (para1 == para2) {
    DeleteText(view, para1, pos1, pos2 - pos1);
    return kEditorOk;
  }
  para2 = std::min(para2, paraCount_ + 1);
  TUndoGroup group(*undo_);
  // When both ends start a paragraph, paragraphs para1 up to para2 - 1 go whole. Each deletion is
  // at para1 because the ones after move up. DeletePara refuses to delete the only paragraph left.
  if (pos1 == 1 && pos2 == 1) {
    for (uint32_t i = para1; i < para2; ++i) DeletePara(view, para1);
    return kEditorOk;
  }
  if (para2 > paraCount_) para2 = paraCount_;
  const uint32_t length1 = ParaLength(para1);
  // Para1's tail from pos1 and para2's head before pos2 are deleted, then the paragraphs between
  // them. Para2, now para1 + 1, is finally joined onto the end of para1.
  if (pos1 <= length1) DeleteText(view, para1, pos1, length1 - pos1 + 1);
  DeleteText(view, para2, 1, pos2 - 1);
  for (uint32_t i = para1 + 1; i < para2; ++i) DeletePara(view, para1 + 1);
  return JoinParas(view, para1, ParaLength(para1) + 1);
}

uint16_t TNvcParaList::InsertLines(TParaListView* view, uint32_t& para, std::span<const uint8_t> bytes,
                                   uint32_t& pos) {
  // Only the bytes before the first zero byte are inserted.
  bytes = bytes.first(static_cast<size_t>(std::find(bytes.begin(), bytes.end(), uint8_t{0}) - bytes.begin()));
  pos = std::max<uint32_t>(pos, 1);
  struct Piece {
    std::span<const uint8_t> bytes;
    bool endsLine;
  };
  std::vector<Piece> pieces;
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = FindLineEnd(bytes.subspan(i));
    size_t keep = n;
    while (keep > 0 && (bytes[i + keep - 1] == kCR || bytes[i + keep - 1] == kLF)) --keep;
    // "ab\r\ncd" gives the pieces "ab", which ends a line, and "cd", which does not.
    pieces.push_back({bytes.subspan(i, keep), keep != n});
    i += n;
  }
  if (pieces.empty()) return kEditorOk;
  if (pieces.size() == 1 && !pieces[0].endsLine) {
    const uint16_t rc = InsertText(view, para, pieces[0].bytes, pos);
    // pos moves on only when the paragraph exists, since InsertText ignores a missing one.
    if (rc == kEditorOk && GetParaNode(para) != nullptr) pos += static_cast<uint32_t>(pieces[0].bytes.size());
    return rc;
  }
  uint32_t column = 0;
  // The caret's screen line is taken before any edit shifts it.
  const uint32_t startLine = LineOf(para, pos, column);
  TUndoGroup group(*undo_);
  uint16_t rc = kEditorOk;
  for (const Piece& piece : pieces) {
    // A whole line inserted at the start of a paragraph becomes a new paragraph before it. para
    // then moves on, so the old paragraph is pushed down with the caret.
    if (piece.endsLine && pos == 1) {
      rc = InsertParaBefore(view, para, piece.bytes);
    } else {
      if (!piece.bytes.empty()) {
        rc = InsertText(view, para, piece.bytes, pos);
        if (rc != kEditorOk) break;
        pos += static_cast<uint32_t>(piece.bytes.size());
      }
      if (piece.endsLine) {
        // A split adds a paragraph: it is held to the limits like any other.
        rc = inUndo_ ? kEditorOk : CheckLimits(0, 1, 2);
        if (rc != kEditorOk) break;
        uint32_t indent = 0;
        rc = SplitPara(view, para, true, indent, tabSize_, pos);
      }
    }
    if (rc != kEditorOk) break;
    if (piece.endsLine) {
      ++para;
      pos = 1;
    }
  }
  firstChangedLine_ = std::max<uint32_t>(startLine, 2) - 1;
  lastChangedLine_ = kToTheEnd;
  return rc;
}

uint16_t TNvcParaList::AppendPara(std::span<const uint8_t> bytes, bool trim) {
  const TParaNodeHandle h = nodes_.New();
  try {
    // Loaded text goes to the arena: most of it is never edited.
    nodes_[h].Create(bytes, EffectiveWrapColumn(), tabSize_, &nodes_.TextArena(), wrapRuns_, true);
  } catch (const std::bad_alloc&) {
    nodes_.Free(h);
    return kEditorNoMemory;
  }
  if (trim) nodes_[h].StripTrailingBlanks();
  // Linked at paraCount_, so the node goes before the last paragraph.
  Link(h, paraCount_);
  // Not recorded: an undo after it would apply to moved paragraphs.
  if (undo_->CanUndo() || undo_->CanRedo()) undo_->Clear();
  return kEditorOk;
}

void TNvcParaList::ReorderParasForLoad(std::span<const uint32_t> order) {
  std::vector<TParaNodeHandle> handles;
  handles.reserve(paraCount_);
  for (TParaNodeHandle h = head_; h != 0; h = nodes_[h].Next) handles.push_back(h);
  const std::size_t moved = std::min(order.size(), handles.size());
  // The undo records and the markers speak of the old places.
  undo_->Clear();
  markers_ = {};
  // The index keeps its entries, given the nodes of their new places, and
  // the nodes are linked in that order as they are given.
  constexpr std::size_t kAhead = 8;  // nodes fetched before they are linked: they lie anywhere
  // New place i takes the node that stood at order[i]. Past the reordered part each node keeps its
  // own place.
  auto placed = [&](std::size_t i) { return i < moved ? handles[order[i]] : handles[i]; };
  TParaNodeHandle previous = 0;
  byteCount_ = 0;
  index_.ReplaceEntries([&](uint32_t i, TParaNodeHandle& h, uint32_t& lines, const void*& text) {
    // The node for eight places ahead is fetched early, before it is linked.
    if (i + kAhead < handles.size()) PrefetchForWrite(&nodes_[placed(i + kAhead)]);
    h = placed(i);
    TParaNode& node = nodes_[h];
    node.Prev = previous;
    node.Next = 0;
    if (previous != 0) {
      nodes_[previous].Next = h;
    } else {
      head_ = h;
    }
    previous = h;
    lines = node.LineCount();
    text = node.Length() > 0 ? node.GetText() : nullptr;
    // Each paragraph adds its length, and each one after the first also adds two for its break:
    // lengths 3, 0, 5 give 3 + 2 + 7 = 12.
    byteCount_ += int64_t{node.Length()} + (i > 0 ? 2 : 0);
  });
  tail_ = previous;
  // Paragraph numbers now name other nodes, so the lookup cache is no longer valid.
  ResetCache();
  modified_ = true;
  firstChangedLine_ = 1;
  lastChangedLine_ = kToTheEnd;
  UpdateViews();
}

uint16_t TNvcParaList::ReplaceParaForLoad(uint32_t para, std::span<const uint8_t> bytes) {
  TParaNode* node = GetParaNode(para);
  if (node == nullptr) return kEditorOk;
  if (node->Overlaps(bytes)) {
    const std::vector<uint8_t> copy(bytes.begin(), bytes.end());
    return ReplaceParaForLoad(para, copy);
  }
  // The new bytes go where the old ones were when they fit (a conversion in
  // composes, a turn keeps the length), and the paragraph is wrapped again.
  const uint32_t oldLines = node->LineCount();
  const int64_t oldLength = node->Length();
  const uint8_t* oldText = node->GetText();
  uint32_t first = 0, last = 0;
  // Replaces the whole paragraph, from position 1 through its length.
  const uint16_t rc = node->ReplaceText(1, node->Length(), bytes, EffectiveWrapColumn(), tabSize_, first, last, wrapRuns_);
  if (rc != kEditorOk) return rc;
  // The byte total follows the change in length. No limits are checked, nothing is recorded and no
  // marker or view hears of it.
  byteCount_ += int64_t{node->Length()} - oldLength;
  NoteLineChange(para, *node, oldLines, oldText, first, last);
  modified_ = true;
  return kEditorOk;
}

}  // namespace nuvel
