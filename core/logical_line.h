#pragma once
// A paragraph as the keys that change text see it: in reading order. A key
// turns the paragraph to logical order (core/border_order.h), acts at the
// logical caret, and the paragraph is turned back; what changed in storage
// comes out as one stretch, so the editor replaces only that. Where typed
// text of the other direction, a number or a blank at the edge of a run
// ends up in the cells follows from the turn alone.
//
// The caret the screen shows is a stored place, and one stored place can
// stand for two logical ones (the end of a run and the start of the next).
// While the writer types, the editor keeps the logical caret beside the
// stored one; CaretFor only chooses one when the caret was put somewhere by
// a cursor key or the mouse.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/border_map.h"

namespace nuvel {

// A change of stored bytes: `count` bytes from `from` become `bytes`.
struct StoredChange {
  std::size_t from = 0;
  std::size_t count = 0;
  std::vector<uint8_t> bytes;
  bool None() const { return count == 0 && bytes.empty(); }
};

// The smallest stretch that turns `before` into `after`.
StoredChange ChangeBetween(std::span<const uint8_t> before, std::span<const uint8_t> after);

class LogicalLine {
 public:
  // A paragraph as stored.
  LogicalLine(bool englishDocument, std::span<const uint8_t> stored);
  // A paragraph given in reading order.
  static LogicalLine OfLogical(bool englishDocument, std::span<const uint8_t> logical);

  const std::vector<uint8_t>& Text() const { return logical_; }  // reading order
  const std::vector<uint8_t>& Stored() const { return stored_; }
  std::size_t size() const { return logical_.size(); }
  // The logical place of the byte stored at `cell`.
  std::size_t LogicalOf(std::size_t cell) const { return map_.LogicalOf(cell); }

  // The logical caret for the caret shown at stored place `caret` (0 to
  // size), for typing `typed` (0: no character, as for Enter or a paste).
  // Where the place stands for two (between two runs, or at a paragraph's
  // end beside a run kept reversed), the one at which `typed` shows where
  // the caret is; else, and for no character, the paragraph's logical end
  // at its ends, and inside the one that parts the two cells beside the
  // caret (Enter there breaks the line between them).
  std::size_t CaretFor(std::size_t caret, uint8_t typed) const;
  // The logical place of the byte Backspace takes at the caret shown at
  // stored place `caret`: of the two cells beside it, the one read just
  // before the caret, the one on the document's starting side first; where
  // neither is (between two runs), the one on that side. None at the
  // paragraph's stored start.
  std::optional<std::size_t> ByteBefore(std::size_t caret) const;
  // The same for Delete: the cell read just after the caret, the one on
  // the document's ending side first, else that one. None at the
  // paragraph's stored end.
  std::optional<std::size_t> ByteAfter(std::size_t caret) const;
  // The stored place the caret is shown at for logical caret `at`: where a
  // further `probe` typed there would show (0: a copy of the byte before
  // the caret), else beside the cell of the byte before it.
  std::size_t StoredCaret(std::size_t at, uint8_t probe = 0) const;
  // The logical start (`end` false) or end of the screen line that holds
  // the stored cells [from, to), and the stored place, from `from` to `to`,
  // at which the caret standing there is shown: where a character typed
  // there would show, else beside the line's first or last byte in
  // reading order. An empty line gives its logical place and `from`.
  std::pair<std::size_t, std::size_t> LineEdge(std::size_t from, std::size_t to, bool end) const;

  // Replaces the logical bytes [from, from + count) by `bytes` and turns
  // the paragraph back: the change of the stored bytes.
  StoredChange Replace(std::size_t from, std::size_t count, std::span<const uint8_t> bytes);
  // Takes the bytes of the stored cells [from, to) (a selection as the
  // screen shows it) out of the text in reading order, the rest keeping
  // their order, and turns the paragraph back: the change of the stored
  // bytes. `at` receives the logical place of the first byte taken, where
  // what replaces the selection goes.
  StoredChange RemoveCells(std::size_t from, std::size_t to, std::size_t& at);
  // The bytes of the stored cells [from, to), in reading order.
  std::vector<uint8_t> TextOfCells(std::size_t from, std::size_t to) const;

 private:
  // Whether the cell at stored place `cell` lies in a run kept reversed.
  bool Reversed(std::size_t cell) const;
  // The two logical places the caret shown at stored place `caret` stands
  // for (equal inside a run); the paragraph's logical end first at its
  // stored ends.
  std::pair<std::size_t, std::size_t> PlacesAt(std::size_t caret) const;
  void Turn();
  LogicalLine() = default;

  bool english_ = true;
  std::vector<uint8_t> logical_;
  std::vector<uint8_t> stored_;
  BorderMap map_;
};

}  // namespace nuvel
