/*
 * Keeps the undo and redo history as packed records in one fixed buffer, each a header followed by
 * its data. The header holds the paragraph, the position, the data length, the size of the record
 * before it, the kind (its top bit the modified flag) and a group number. Undo records lie from
 * offset 0 with current_ at the newest, and the redo records follow straight after it. The redo
 * records' bytes already count as free, so the next new record overwrites them. Edits made while
 * no group is open either merge into the newest record or start a group of their own, and MakeRoom
 * drops whole groups from the oldest end. Paragraph nodes and images named by a record are freed
 * when the record is dropped.
 */
#include "editor/undo_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "editor/para_node_table.h"

namespace nuvel {

namespace {

// Reads and writes the fields of one packed record.
struct TUndoNode {
  // Byte offsets of the header fields, all little-endian: paragraph 0 to 3, position 4 to 7, data
  // length 8 to 9, size of the previous record 10 to 11, kind 12, group 13; the data begins at
  // kUndoHeaderSize.
  static constexpr uint32_t kPara = 0, kPos = 4, kLength = 8, kBack = 10, kKind = 12, kGroup = 13;
  static constexpr uint8_t kSavedBit = 0x80;

  static uint32_t U32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
  }
  static uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
  static void Put32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
  }
  static void Put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
  }

  static uint32_t Length(const uint8_t* r) { return U16(r + kLength); }
  static uint32_t Size(const uint8_t* r) { return Length(r) + kUndoHeaderSize; }
  static uint32_t Back(const uint8_t* r) { return U16(r + kBack); }
  // The low seven bits are the kind; the top bit is the modified flag, which Saved reads and
  // SetSaved and Fill write.
  static uint8_t Kind(const uint8_t* r) { return r[kKind] & 0x7F; }
  static uint8_t Group(const uint8_t* r) { return r[kGroup]; }
  static bool Saved(const uint8_t* r) { return (r[kKind] & kSavedBit) != 0; }
  static void SetSaved(uint8_t* r, bool modified) {
    r[kKind] = static_cast<uint8_t>((r[kKind] & 0x7F) | (modified ? kSavedBit : 0));
  }
  static void Fill(uint8_t* r, uint8_t kind, bool modified, uint8_t group, uint32_t para, uint32_t pos,
                   uint32_t back, std::span<const uint8_t> data) {
    Put32(r + kPara, para);
    Put32(r + kPos, pos);
    Put16(r + kLength, static_cast<uint32_t>(data.size()));
    Put16(r + kBack, back);
    r[kKind] = static_cast<uint8_t>((kind & 0x7F) | (modified ? kSavedBit : 0));
    r[kGroup] = group;
    if (!data.empty()) std::memcpy(r + kUndoHeaderSize, data.data(), data.size());
  }
  // A node or image record holds its 4-byte handle as its data; shorter data gives handle 0, which
  // names nothing.
  static TParaNodeHandle NodeOf(const uint8_t* r) { return Length(r) >= 4 ? U32(r + kUndoHeaderSize) : 0; }
  // Number of old bytes in a replacement record's data.
  static uint32_t OldLength(std::span<const uint8_t> data) {
    // The old bytes end at the first zero byte; with no zero the whole span counts as old. For
    // "ab\0XY\0" this gives 2.
    auto zero = std::find(data.begin(), data.end(), uint8_t{0});
    return static_cast<uint32_t>(zero - data.begin());
  }
};

constexpr uint32_t kMaxRecordSize = 0xFFFF;  // the back size is 16 bits wide

}  // namespace

TParaNodeHandle TUndoRecord::Node() const { return Data.size() >= 4 ? TUndoNode::U32(Data.data()) : 0; }

// Replacement data is the old bytes, a zero, the new bytes and a zero: for "ab\0XY\0" OldBytes is
// "ab" and NewBytes is "XY". NewBytes is empty when nothing follows the first zero.
std::span<const uint8_t> TUndoRecord::OldBytes() const { return Data.first(TUndoNode::OldLength(Data)); }

std::span<const uint8_t> TUndoRecord::NewBytes() const {
  const uint32_t old = TUndoNode::OldLength(Data);
  if (old + 1 >= Data.size()) return {};
  auto rest = Data.subspan(old + 1);
  return rest.first(TUndoNode::OldLength(rest));
}

// Asks for the whole size; when the hook refuses or malloc fails, it tries again with half,
// rounded up (1000, then 500, then 250). Once the size is no larger than the header it becomes 0
// and the buffer stays empty, so MakeRoom refuses every record.
TNvcUndoBuffer::TNvcUndoBuffer(uint32_t size, TParaNodeTable* nodes, TAllocHook allocHook) : nodes_(nodes) {
  while (size > 0) {
    if (allocHook == nullptr || allocHook(size)) buffer_ = static_cast<uint8_t*>(std::malloc(size));
    if (buffer_ != nullptr) break;
    size = size > kUndoHeaderSize ? size - size / 2 : 0;
  }
  bufferSize_ = buffer_ != nullptr ? size : 0;
  freeBytes_ = bufferSize_;
}

TNvcUndoBuffer::~TNvcUndoBuffer() {
  Clear();
  std::free(buffer_);
}

// Groups nest: only the outermost BeginGroup starts a new group number, and wasOpen tells the
// matching EndGroup whether it is the outermost.
void TNvcUndoBuffer::BeginGroup(bool& wasOpen) {
  wasOpen = groupOpen_;
  if (!groupOpen_) {
    groupOpen_ = true;
    ++groupNumber_;
  }
}

// Restores the state BeginGroup saw; closing the outermost group lifts a suspension, so recording
// starts again with the next edit.
void TNvcUndoBuffer::EndGroup(bool wasOpen) {
  groupOpen_ = wasOpen;
  if (!wasOpen) suspended_ = false;
}

// The offset just past the newest undo record. The first redo record lies there and the next new
// record is written there; it is 0 when there are no undo records.
uint32_t TNvcUndoBuffer::UndoEnd() const {
  return undoCount_ == 0 ? 0 : current_ + TUndoNode::Size(buffer_ + current_);
}

// A record dropped from the undo side frees the node of a removed paragraph. One dropped from the
// redo side frees the node of a ParaBefore or ParaAfter record instead. An image record releases
// its image on either side.
void TNvcUndoBuffer::DropRecordNode(uint32_t offset, bool undoable) {
  const uint8_t* r = buffer_ + offset;
  const uint8_t kind = TUndoNode::Kind(r);
  if (kind == kUndoParaImage) {
    const uint32_t handle = TUndoNode::NodeOf(r);
    if (handle >= 1 && handle <= images_.size()) images_[handle - 1].reset();
    return;
  }
  const bool owns = undoable ? kind == kUndoParaRemoved : (kind == kUndoParaBefore || kind == kUndoParaAfter);
  if (owns && nodes_ != nullptr) nodes_->Free(TUndoNode::NodeOf(r));
}

// freeBytes_ is not changed here, because UndoStep already counted these records' bytes as free.
void TNvcUndoBuffer::DiscardRedo() {
  uint32_t offset = UndoEnd();
  for (uint32_t i = 0; i < redoCount_; ++i) {
    DropRecordNode(offset, false);
    offset += TUndoNode::Size(buffer_ + offset);
  }
  redoCount_ = 0;
}

// groupOpen_ and suspended_ are left as they are, so a caller inside a group decides on suspension
// itself.
void TNvcUndoBuffer::Clear() {
  DiscardRedo();
  uint32_t offset = 0;
  for (uint32_t i = 0; i < undoCount_; ++i) {
    DropRecordNode(offset, true);
    offset += TUndoNode::Size(buffer_ + offset);
  }
  undoCount_ = 0;
  current_ = 0;
  freeBytes_ = bufferSize_;
  groupNumber_ = 0;
}

// Returns false when the record may not be stored: either recording is suspended, or the need
// exceeds the whole buffer. The latter clears the history and suspends the rest of an open group,
// whose earlier records are gone.
bool TNvcUndoBuffer::MakeRoom(uint32_t need) {
  if (suspended_) return false;
  if (need > bufferSize_) {
    Clear();
    suspended_ = groupOpen_;
    return false;
  }
  if (freeBytes_ >= need) return true;
  // Frees at least a sixteenth of the buffer at a time so that groups are not dropped for every
  // new record. With a 64 KiB buffer and a 20-byte need, the oldest groups go until 4096 bytes are
  // free.
  const uint32_t target = std::max(bufferSize_ / 16, need);
  uint32_t offset = 0;
  uint32_t dropped = 0;
  while (dropped < undoCount_ && freeBytes_ < target) {
    const uint8_t group = TUndoNode::Group(buffer_ + offset);
    // Only whole groups are dropped, so an undo never stops partway through one.
    while (dropped < undoCount_ && TUndoNode::Group(buffer_ + offset) == group) {
      const uint32_t size = TUndoNode::Size(buffer_ + offset);
      DropRecordNode(offset, true);
      freeBytes_ += size;
      offset += size;
      ++dropped;
    }
  }
  if (dropped < undoCount_) {
    const uint32_t end = UndoEnd();
    // Moves the kept records to the front; the first of them has no record before it, so its back
    // size becomes 0.
    std::memmove(buffer_, buffer_ + offset, end - offset);
    TUndoNode::Put16(buffer_ + TUndoNode::kBack, 0);
    undoCount_ -= dropped;
    current_ -= offset;
    return true;
  }
  undoCount_ = 0;  // every record went; their nodes are already freed
  Clear();
  suspended_ = groupOpen_;
  // Inside a group, the rest of it would undo without its start, so recording is suspended until
  // the outermost EndGroup. Outside a group, the emptied buffer takes the record.
  return !groupOpen_;
}

// MakeRoom must have succeeded first. The record goes at UndoEnd, over any redo bytes, and its
// back field holds the size of the previous newest record so that UndoStep can step back to it.
void TNvcUndoBuffer::Append(uint8_t kind, bool modified, std::span<const uint8_t> data, uint32_t pos,
                            uint32_t para) {
  const uint32_t offset = UndoEnd();
  const uint32_t back = undoCount_ == 0 ? 0 : TUndoNode::Size(buffer_ + current_);
  TUndoNode::Fill(buffer_ + offset, kind, modified, groupNumber_, para, pos, back, data);
  current_ = offset;
  ++undoCount_;
  freeBytes_ -= static_cast<uint32_t>(data.size()) + kUndoHeaderSize;
}

// Extends the record at the cursor when the new edit continues it: typing on
// after it, deleting forwards or backwards at its place, overwriting on.
bool TNvcUndoBuffer::TryMerge(uint8_t kind, std::span<const uint8_t> data, uint32_t pos, uint32_t para,
                              bool& stored) {
  // Returns false to have the caller append a new record, and true when the edit is handled, with
  // stored telling whether it was recorded.
  if (undoCount_ == 0) return false;
  const uint8_t* r = buffer_ + current_;
  if (TUndoNode::Kind(r) != kind || TUndoNode::U32(r + TUndoNode::kPara) != para) return false;
  const uint32_t recPos = TUndoNode::U32(r + TUndoNode::kPos);
  const uint32_t recLength = TUndoNode::Length(r);
  const auto n = static_cast<uint32_t>(data.size());
  enum { kAppend, kPrepend, kReplace } mode;
  uint32_t added = n;
  if (kind == kUndoInsert && recPos + recLength == pos) {
    mode = kAppend;
  } else if (kind == kUndoDelete && recPos == pos) {
    mode = kAppend;
  } else if (kind == kUndoDelete && uint64_t{pos} + n == recPos) {
    mode = kPrepend;
  } else if (kind == kUndoReplace &&
             uint64_t{recPos} + (recLength - 2 - TUndoNode::OldLength({r + kUndoHeaderSize, recLength})) == pos) {
    // Overwriting continues right after the new bytes of the record (for an
    // overwrite, old and new are equally long). Continuing after the old
    // bytes would misplace the merged replacement when the lengths differ.
    mode = kReplace;
    added = n - 2;  // the two zero bytes are there already
  } else {
    return false;
  }
  // The merged record must still fit the 16-bit length field.
  if (uint64_t{recLength} + added + kUndoHeaderSize > kMaxRecordSize) return false;
  // The record is the newest and the redo records are gone, so the free bytes lie right after it
  // and it can grow in place.
  if (!MakeRoom(added)) {
    stored = false;
    return true;
  }
  if (undoCount_ == 0) return false;  // the record went to make room: start a new one

  // Read again rather than reusing r, because MakeRoom may have moved the records to the front.
  uint8_t* rec = buffer_ + current_;
  uint8_t* d = rec + kUndoHeaderSize;
  if (mode == kAppend) {
    std::memcpy(d + recLength, data.data(), n);
  } else if (mode == kPrepend) {
    std::memmove(d + n, d, recLength);
    std::memcpy(d, data.data(), n);
    TUndoNode::Put32(rec + TUndoNode::kPos, pos);
  } else {
    // Merging "ab\0XY\0" with "c\0Z\0": the record's new bytes move up by old2, "c" goes after
    // "ab" and "Z" after "XY", giving "abc\0XYZ\0", 8 bytes.
    const uint32_t old1 = TUndoNode::OldLength({d, recLength});
    const uint32_t new1 = recLength - old1 - 2;
    const uint32_t old2 = TUndoNode::OldLength(data);
    const uint32_t new2 = n - old2 - 2;
    std::memmove(d + old1 + old2 + 1, d + old1 + 1, new1);
    std::memcpy(d + old1, data.data(), old2);
    d[old1 + old2] = 0;
    std::memcpy(d + old1 + old2 + 1 + new1, data.data() + old2 + 1, new2);
    d[old1 + old2 + 1 + new1 + new2] = 0;
  }
  TUndoNode::Put16(rec + TUndoNode::kLength, recLength + added);
  freeBytes_ -= added;
  stored = true;
  return true;
}

// Any new edit first discards the redo records; false means the edit was not recorded. Outside a
// group, an edit that cannot merge starts a group of its own. Inside a group, each edit is
// appended under the group's number and never merged.
bool TNvcUndoBuffer::Add(uint8_t kind, bool modified, std::span<const uint8_t> data, uint32_t pos,
                         uint32_t para) {
  DiscardRedo();
  if (data.size() + kUndoHeaderSize > kMaxRecordSize) {
    // Cannot be recorded: the history before it would no longer match.
    Clear();
    suspended_ = groupOpen_;
    return false;
  }
  if (!groupOpen_) {
    bool stored = false;
    if (TryMerge(kind, data, pos, para, stored)) return stored;
    ++groupNumber_;
  }
  if (!MakeRoom(static_cast<uint32_t>(data.size()) + kUndoHeaderSize)) return false;
  Append(kind, modified, data, pos, para);
  return true;
}

// The handle is stored as the record's 4 data bytes, little-endian.
bool TNvcUndoBuffer::AddNode(uint8_t kind, bool modified, TParaNodeHandle node, uint32_t pos, uint32_t para) {
  uint8_t bytes[4];
  TUndoNode::Put32(bytes, node);
  return Add(kind, modified, bytes, pos, para);
}

// Images are kept in images_ and named by slot index plus 1, so that 0 names none, and the first
// empty slot is reused. If the record is refused, the image is released at once.
bool TNvcUndoBuffer::AddImage(bool modified, TParaImage&& image, uint32_t pos, uint32_t para) {
  auto slot = std::find(images_.begin(), images_.end(), nullptr);
  if (slot == images_.end()) slot = images_.insert(images_.end(), nullptr);
  *slot = std::make_unique<TParaImage>(std::move(image));
  const auto handle = static_cast<uint32_t>(slot - images_.begin()) + 1;
  uint8_t bytes[4];
  TUndoNode::Put32(bytes, handle);
  if (Add(kUndoParaImage, modified, bytes, pos, para)) return true;
  images_[handle - 1].reset();
  return false;
}

// Null for a handle that is 0, past the end, or already released.
TParaImage* TNvcUndoBuffer::Image(std::span<const uint8_t> recordData) {
  if (recordData.size() < 4) return nullptr;
  const uint32_t handle = TUndoNode::U32(recordData.data());
  return handle >= 1 && handle <= images_.size() ? images_[handle - 1].get() : nullptr;
}

std::size_t TNvcUndoBuffer::ImageBytes() const {
  std::size_t bytes = 0;
  for (const auto& image : images_) {
    if (image) bytes += image->Bytes();
  }
  return bytes;
}

bool TNvcUndoBuffer::AddReplace(bool modified, uint32_t para, std::span<const uint8_t> newBytes,
                                std::span<const uint8_t> oldBytes, uint32_t pos) {
  // The data is the old bytes, a zero, the new bytes and a zero. It is built in the member record_
  // so that the vector's capacity carries over between calls.
  std::vector<uint8_t>& data = record_;
  data.clear();
  data.insert(data.end(), oldBytes.begin(), oldBytes.end());
  data.push_back(0);
  data.insert(data.end(), newBytes.begin(), newBytes.end());
  data.push_back(0);
  return Add(kUndoReplace, modified, data, pos, para);
}

// Data points into the buffer, so it holds only until the buffer next changes.
void TNvcUndoBuffer::Read(uint32_t offset, TUndoRecord& record) const {
  const uint8_t* r = buffer_ + offset;
  record.Kind = TUndoNode::Kind(r);
  record.Group = TUndoNode::Group(r);
  record.Modified = TUndoNode::Saved(r);
  record.Para = TUndoNode::U32(r + TUndoNode::kPara);
  record.Pos = TUndoNode::U32(r + TUndoNode::kPos);
  record.Data = {r + kUndoHeaderSize, TUndoNode::Length(r)};
}

bool TNvcUndoBuffer::PeekUndo(TUndoRecord& record) const {
  if (undoCount_ == 0) return false;
  Read(current_, record);
  return true;
}

bool TNvcUndoBuffer::PeekRedo(TUndoRecord& record) const {
  if (redoCount_ == 0) return false;
  Read(UndoEnd(), record);
  return true;
}

// The record stays in place as the first redo record, and its bytes count as free again. With one
// record left, the cursor goes to 0, where the first record always lies.
bool TNvcUndoBuffer::UndoStep(TUndoRecord& record) {
  if (undoCount_ == 0) return false;
  Read(current_, record);
  const uint8_t* r = buffer_ + current_;
  freeBytes_ += TUndoNode::Size(r);
  current_ = undoCount_ > 1 ? current_ - TUndoNode::Back(r) : 0;
  --undoCount_;
  ++redoCount_;
  return true;
}

// The modified flag is rewritten before the read, so the record returned carries the new value.
bool TNvcUndoBuffer::RedoStep(bool modified, TUndoRecord& record) {
  if (redoCount_ == 0) return false;
  const uint32_t offset = UndoEnd();
  TUndoNode::SetSaved(buffer_ + offset, modified);
  Read(offset, record);
  current_ = offset;
  freeBytes_ -= TUndoNode::Size(buffer_ + offset);
  ++undoCount_;
  --redoCount_;
  return true;
}

int TNvcUndoBuffer::CurrentGroup() const {
  return undoCount_ == 0 ? kNoGroup : TUndoNode::Group(buffer_ + current_);
}

int TNvcUndoBuffer::NextGroup() const { return redoCount_ == 0 ? kNoGroup : TUndoNode::Group(buffer_ + UndoEnd()); }

// Undo and redo records lie one after another from offset 0, so one walk covers both.
void TNvcUndoBuffer::MarkAllModified() {
  uint32_t offset = 0;
  for (uint32_t i = 0; i < undoCount_ + redoCount_; ++i) {
    TUndoNode::SetSaved(buffer_ + offset, true);
    offset += TUndoNode::Size(buffer_ + offset);
  }
}

}  // namespace nuvel
