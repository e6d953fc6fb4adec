// Undo and redo: the paragraph list replays the undo buffer's records through
// its own operations, with recording off.
#include "editor/para_list.h"

namespace nuvel {

namespace {
// Sets a flag for its lifetime.
class TFlagScope {
 public:
  // Sets the flag now and to false on destruction, not back to its earlier value, so a nested
  // scope on the same flag would clear it early.
  explicit TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~TFlagScope() { flag_ = false; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& flag_;
};
}  // namespace

// Takes paragraph `para` out of the text when it is the record's node; the
// record keeps it.
bool TNvcParaList::RemoveRecordedNode(TParaListView* view, uint32_t para, TParaNodeHandle h) {
  // Refuses when the paragraph at `para` is not the record's node, which shows the text has
  // drifted from the history, or when it is the only paragraph.
  if (paraCount_ <= 1 || HandleOf(para) != h) return false;
  DeletePara(view, para);
  return true;
}

// The modified flag is saved now so that the record EndImage adds can bring it back.
void TNvcParaList::BeginImage(TParaImage& image) {
  image_ = &image;
  imagedPara_ = 0;
  imageWhole_ = true;
  imageModified_ = modified_;
}

void TNvcParaList::EndImage() {
  if (image_ == nullptr) return;
  TParaImage& image = *image_;
  // Cleared first so that collection stops on every path below.
  image_ = nullptr;
  if (!imageWhole_) {
    // The history before these changes no longer matches the text.
    undo_->Clear();
    return;
  }
  if (image.Empty()) return;
  image.Fit();
  const uint32_t first = image.FirstPara();
  // Recorded with the flag BeginImage saved and the image's first paragraph; the caller's image is
  // left moved-from.
  undo_->AddImage(imageModified_, std::move(image), 1, first);
}

bool TNvcParaList::ExchangeImage(TParaListView* view, const TUndoRecord& r) {
  TParaImage* image = undo_->Image(r.Data);
  if (image == nullptr) return false;
  // The paragraphs' texts now, taken whole before any of them changes.
  std::size_t bytes = 0;
  bool present = true;
  // Every paragraph the image names must exist; their current lengths size the snapshot in one
  // reservation.
  image->ForEach([&](uint32_t para, std::span<const uint8_t>) {
    if (para < 1 || para > paraCount_) {
      present = false;
    } else {
      bytes += ParaLength(para);
    }
  });
  TParaImage now;
  if (!present || !now.Reserve(bytes, image->Count())) return false;
  bool ok = true;
  image->ForEach([&](uint32_t para, std::span<const uint8_t>) {
    if (ok) ok = now.Add(para, GetParaNode(para)->Bytes());
  });
  if (!ok) return false;
  image->ForEach([&](uint32_t para, std::span<const uint8_t> text) {
    if (ok) ok = ReplaceText(view, para, text, ParaLength(para), 1) == kEditorOk;
  });
  now.Fit();
  *image = std::move(now);
  return ok;
}

// Replays a record's inverse; false means the text no longer matches the record, and a caret
// record changes no text.
bool TNvcParaList::ApplyUndo(TParaListView* view, const TUndoRecord& r) {
  const auto length = static_cast<uint32_t>(r.Data.size());
  switch (r.Kind) {
    case kUndoCaret:
      return true;
    case kUndoInsert:
      // The inserted bytes must still lie inside the paragraph: with 10 bytes, Pos 9 and length 2
      // pass (11 is not below 11), and bytes 9 and 10 go.
      if (ParaLength(r.Para) + 1 < r.Pos + length) return false;
      DeleteText(view, r.Para, r.Pos, length);
      return true;
    case kUndoParaBefore:
      return RemoveRecordedNode(view, r.Para, r.Node());
    case kUndoParaAfter:
      return RemoveRecordedNode(view, r.Para + 1, r.Node());
    case kUndoDelete:
      return GetParaNode(r.Para) != nullptr && InsertText(view, r.Para, r.Data, r.Pos) == kEditorOk;
    case kUndoParaRemoved:
      // Para may be one past the last paragraph, so a removed final paragraph can be appended
      // again.
      if (!nodes_.IsLive(r.Node()) || r.Para > paraCount_ + 1) return false;
      return LinkNode(view, r.Para, r.Node(), true) == kEditorOk;
    case kUndoReplace:
      return GetParaNode(r.Para) != nullptr &&
             ReplaceText(view, r.Para, r.OldBytes(), static_cast<uint32_t>(r.NewBytes().size()), r.Pos) ==
                 kEditorOk;
    case kUndoParaImage:
      return ExchangeImage(view, r);
    default:
      return false;
  }
}

bool TNvcParaList::ApplyRedo(TParaListView* view, const TUndoRecord& r, TParaPos& caret) {
  const auto length = static_cast<uint32_t>(r.Data.size());
  // The caret starts at the record and moves past inserted bytes, or to the start of the paragraph
  // after a split.
  caret = {r.Para, r.Pos};
  switch (r.Kind) {
    case kUndoCaret:
      return true;
    case kUndoInsert:
      caret.Pos += length;
      return GetParaNode(r.Para) != nullptr && InsertText(view, r.Para, r.Data, r.Pos) == kEditorOk;
    case kUndoParaBefore:
    case kUndoParaAfter: {
      caret = {r.Para + 1, 1};
      const uint32_t at = r.Kind == kUndoParaBefore ? r.Para : r.Para + 1;
      if (!nodes_.IsLive(r.Node()) || at > paraCount_ + 1) return false;
      return LinkNode(view, at, r.Node(), true) == kEditorOk;
    }
    case kUndoDelete:
      if (ParaLength(r.Para) + 1 < r.Pos + length) return false;
      DeleteText(view, r.Para, r.Pos, length);
      return true;
    case kUndoParaRemoved:
      return RemoveRecordedNode(view, r.Para, r.Node());
    case kUndoReplace:
      caret.Pos += static_cast<uint32_t>(r.NewBytes().size());
      return GetParaNode(r.Para) != nullptr &&
             ReplaceText(view, r.Para, r.NewBytes(), static_cast<uint32_t>(r.OldBytes().size()), r.Pos) ==
                 kEditorOk;
    case kUndoParaImage:
      return ExchangeImage(view, r);
    default:
      return false;
  }
}

uint16_t TNvcParaList::Undo(TParaListView* view, TParaPos& caret) {
  if (!undo_->CanUndo()) return kEditorOk;
  TFlagScope scope(inUndo_);
  // Every record of the group is undone in one call; the caret ends at the last record undone, and
  // the modified flag takes that record's saved value.
  const int group = undo_->CurrentGroup();
  bool modified = modified_;
  do {
    TUndoRecord r;
    undo_->PeekUndo(r);
    if (!ApplyUndo(view, r)) {
      // The text no longer matches the history: drop it rather than apply it
      // to the wrong bytes.
      undo_->Clear();
      return kEditorNoMemory;
    }
    undo_->UndoStep(r);
    caret = {r.Para, r.Pos};
    modified = r.Modified;
  } while (undo_->CanUndo() && undo_->CurrentGroup() == group);
  // Written once after the loop, so a failed undo leaves the flag as it was.
  modified_ = modified;
  return kEditorOk;
}

uint16_t TNvcParaList::Redo(TParaListView* view, TParaPos& caret) {
  if (!undo_->CanRedo()) return kEditorOk;
  TFlagScope scope(inUndo_);
  const int group = undo_->NextGroup();
  do {
    TUndoRecord r;
    undo_->PeekRedo(r);
    // The modified flag before this record, handed to RedoStep with the record.
    const bool before = modified_;
    if (!ApplyRedo(view, r, caret)) {
      undo_->Clear();
      return kEditorNoMemory;
    }
    undo_->RedoStep(before, r);
  } while (undo_->CanRedo() && undo_->NextGroup() == group);
  return kEditorOk;
}

}  // namespace nuvel
