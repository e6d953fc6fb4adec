/*
 * Keeps a paragraph in two orders, stored and logical, with the BorderMap that links each stored
 * cell to its logical place. Every edit is made on the logical bytes, Turn rebuilds the stored
 * bytes and the map, and ChangeBetween reduces the result to one stored stretch. Caret questions
 * are answered from the map: Reversed tells whether a cell's run reads against storage, and
 * PlacesAt turns a stored caret into its one or two logical places. CaretFor, ByteBefore,
 * ByteAfter, StoredCaret and LineEdge build on those two, and CaretFor and StoredCaret also
 * trial-insert a byte and compare the turned copy with stored_.
 */
#include "core/logical_line.h"

#include <algorithm>

#include "core/border_classes.h"
#include "core/border_order.h"
#include "core/nikud.h"

namespace nuvel {

// The common prefix and suffix are skipped, and the suffix is capped at shorter - head so the two
// never overlap. Example: before "abc" and after "axc" give head 1 and tail 1, so from 1, count 1,
// bytes "x". An empty before gives count 0 and all of after.
StoredChange ChangeBetween(std::span<const uint8_t> before, std::span<const uint8_t> after) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t head = 0;
  while (head < shorter && before[head] == after[head]) ++head;
  std::size_t tail = 0;
  while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
  StoredChange change;
  change.from = head;
  change.count = before.size() - head - tail;
  change.bytes.assign(after.begin() + static_cast<std::ptrdiff_t>(head),
                      after.end() - static_cast<std::ptrdiff_t>(tail));
  return change;
}

// The map is built from the stored bytes and fills logical_ as it goes, so both orders and the map
// agree from the start.
LogicalLine::LogicalLine(bool englishDocument, std::span<const uint8_t> stored)
    : english_(englishDocument), stored_(stored.begin(), stored.end()) {
  map_ = BorderMap::OfStored(english_, stored_, &logical_);
}

LogicalLine LogicalLine::OfLogical(bool englishDocument, std::span<const uint8_t> logical) {
  LogicalLine line;
  line.english_ = englishDocument;
  line.logical_.assign(logical.begin(), logical.end());
  line.Turn();
  return line;
}

// stored_ and map_ are rebuilt only here, so every edit of logical_ must be followed by this call.
void LogicalLine::Turn() { map_ = BorderMap::OfLogical(english_, logical_, &stored_); }

bool LogicalLine::Reversed(std::size_t cell) const {
  const std::size_t n = size();
  const std::size_t at = map_.LogicalOf(cell);
  // A run counts as reversed when a stored neighbour's logical place steps down by one (the next
  // cell one lower, or the previous one higher). It counts as kept in order when the place steps
  // up. A lone cell has neither and falls to its class below.
  if (cell + 1 < n && map_.LogicalOf(cell + 1) + 1 == at) return true;
  if (cell > 0 && map_.LogicalOf(cell - 1) == at + 1) return true;
  if (cell + 1 < n && map_.LogicalOf(cell + 1) == at + 1) return false;
  if (cell > 0 && map_.LogicalOf(cell - 1) + 1 == at) return false;
  // A run of one byte: kept reversed when it reads against the document.
  const border::Raw raw = border::RawClass(stored_[cell]);
  return english_ ? raw == border::Raw::R : raw == border::Raw::L || raw == border::Raw::EN;
}

std::pair<std::size_t, std::size_t> LogicalLine::PlacesAt(std::size_t caret) const {
  const std::size_t n = size();
  caret = std::min(caret, n);
  if (n == 0) return {0, 0};
  // At the paragraph's ends its logical end and the edge of the run there,
  // inside the ends of the runs on either side.
  std::size_t first = caret == 0 ? 0 : map_.LogicalOf(caret - 1) + (Reversed(caret - 1) ? 0 : 1);
  std::size_t second = caret == n ? n : map_.LogicalOf(caret) + (Reversed(caret) ? 1 : 0);
  // At the stored end the pair is swapped, so n, the logical end, comes first.
  if (caret == n) std::swap(first, second);
  return {first, second};
}

std::size_t LogicalLine::CaretFor(std::size_t caret, uint8_t typed) const {
  const std::size_t n = size();
  caret = std::min(caret, n);
  if (n == 0) return 0;
  const auto [first, second] = PlacesAt(caret);
  // Inside a run both places are the same, so there is nothing to choose.
  if (first == second) return first;
  if (typed != 0) {
    // The one at which the typed byte takes the caret's cell and moves
    // nothing else.
    for (const std::size_t at : {first, second}) {
      // Each candidate is tried on a copy: the typed byte is inserted and the copy turned. It
      // passes when its stored bytes equal stored_ with the new byte added at cell `caret` only,
      // and the first candidate that passes wins.
      std::vector<uint8_t> text = logical_;
      text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), typed);
      std::vector<uint8_t> stored;
      BorderMap::OfLogical(english_, text, &stored);
      if (std::equal(stored_.begin(), stored_.begin() + static_cast<std::ptrdiff_t>(caret), stored.begin()) &&
          std::equal(stored_.begin() + static_cast<std::ptrdiff_t>(caret), stored_.end(),
                     stored.begin() + static_cast<std::ptrdiff_t>(caret) + 1)) {
        return at;
      }
    }
  }
  // With no character, or when neither trial passes, the stored ends take first, which PlacesAt
  // made n at caret n.
  if (caret == 0 || caret == n) return first;
  // Between two runs: the place that leaves the cell before the caret on
  // one side and the cell after it on the other, as the screen shows them.
  const std::size_t before = map_.LogicalOf(caret - 1);
  const std::size_t after = map_.LogicalOf(caret);
  const std::size_t low = std::min(before, after);
  const std::size_t high = std::max(before, after);
  for (const std::size_t at : {first, second}) {
    // The chosen place lies after the lower of the two cells' logical places and at or before the
    // higher. Example: cells at logical 3 and 7 with places 4 and 8: 4 lies in (3, 7] and is
    // returned.
    if (low < at && at <= high) return at;
  }
  return first;
}

std::optional<std::size_t> LogicalLine::ByteBefore(std::size_t caret) const {
  const std::size_t n = size();
  caret = std::min(caret, n);
  if (caret == 0) return std::nullopt;
  const std::pair<std::size_t, std::size_t> places = PlacesAt(caret);
  // A cell is read just before the caret when its logical place plus one is one of the caret's
  // places. The cell before the caret is tried first, then the one at it.
  const auto readBefore = [&](std::size_t cell) {
    const std::size_t at = map_.LogicalOf(cell);
    return at + 1 == places.first || at + 1 == places.second;
  };
  if (readBefore(caret - 1)) return map_.LogicalOf(caret - 1);
  if (caret < n && readBefore(caret)) return map_.LogicalOf(caret);
  // When neither cell borders the caret in reading order, the stored cell before the caret is
  // used.
  return map_.LogicalOf(caret - 1);
}

std::optional<std::size_t> LogicalLine::ByteAfter(std::size_t caret) const {
  const std::size_t n = size();
  // There is no clamping here: a caret at or past the stored end has no byte after it.
  if (caret >= n) return std::nullopt;
  const std::pair<std::size_t, std::size_t> places = PlacesAt(caret);
  // A cell is read just after the caret when its own logical place is one of the caret's places.
  // The cell at the caret is tried before the one ahead of it.
  const auto readAfter = [&](std::size_t cell) {
    const std::size_t at = map_.LogicalOf(cell);
    return at == places.first || at == places.second;
  };
  if (readAfter(caret)) return map_.LogicalOf(caret);
  if (caret > 0 && readAfter(caret - 1)) return map_.LogicalOf(caret - 1);
  return map_.LogicalOf(caret);
}

std::size_t LogicalLine::StoredCaret(std::size_t at, uint8_t probe) const {
  const std::size_t n = size();
  at = std::min(at, n);
  if (probe == 0 && n > 0) {
    // The byte before the caret, its letter where that is a point.
    std::size_t before = at;
    while (before > 0 && IsLetterPoint(logical_[before - 1])) --before;
    // With nothing before the caret, the paragraph's first byte is the probe instead.
    probe = before > 0 ? logical_[before - 1] : logical_[0];
  }
  if (probe != 0) {
    std::vector<uint8_t> text = logical_;
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), probe);
    std::vector<uint8_t> stored;
    // The probe's stored cell is where the caret shows, but only if erasing it gives back stored_
    // exactly, that is, if the probe moved no other byte.
    const BorderMap probed = BorderMap::OfLogical(english_, text, &stored);
    const std::size_t cell = probed.StoredOf(at);
    stored.erase(stored.begin() + static_cast<std::ptrdiff_t>(cell));
    if (stored == stored_) return cell;
  }
  if (at > 0) {
    // As a fallback, the caret goes after the cell of the byte before it, or before that cell when
    // its run is reversed. At logical 0 it goes beside byte 0 on its reading side, and at 0 on an
    // empty paragraph.
    const std::size_t cell = map_.StoredOf(at - 1);
    return Reversed(cell) ? cell : cell + 1;
  }
  if (n > 0) {
    const std::size_t cell = map_.StoredOf(0);
    return Reversed(cell) ? cell + 1 : cell;
  }
  return 0;
}

std::pair<std::size_t, std::size_t> LogicalLine::LineEdge(std::size_t from, std::size_t to, bool end) const {
  const std::size_t n = size();
  to = std::min(to, n);
  from = std::min(from, to);
  // For an empty range, stored place 0 gives logical 0; any other place is chosen by CaretFor with
  // no character. The shown place is `from`.
  if (from == to) return {from == 0 ? 0 : CaretFor(from, 0), from};
  std::size_t first = n;
  std::size_t last = 0;
  for (std::size_t cell = from; cell < to; ++cell) {
    first = std::min(first, map_.LogicalOf(cell));
    last = std::max(last, map_.LogicalOf(cell));
  }
  // The line's logical start is the lowest logical place among its cells, and its end is one past
  // the highest.
  const std::size_t at = end ? last + 1 : first;
  const std::size_t shown = StoredCaret(at);
  // The shown place is kept only when it falls within the line's own stored span [from, to].
  if (shown >= from && shown <= to) return {at, shown};
  // The place a typed character would take lies on the next or the
  // previous screen line: the caret keeps to this one, beside its byte.
  const std::size_t cell = map_.StoredOf(end ? last : first);
  // For the end, the caret goes after the byte in storage unless its run is reversed. For the
  // start, it goes before the byte unless its run is reversed.
  return {at, Reversed(cell) == end ? cell : cell + 1};
}

StoredChange LogicalLine::Replace(std::size_t from, std::size_t count, std::span<const uint8_t> bytes) {
  from = std::min(from, size());
  // Both values are clamped: a size of 5 with from 3 and count 10 removes 2 bytes.
  count = std::min(count, size() - from);
  // The old stored bytes are copied here because ChangeBetween needs them after Turn replaces
  // stored_.
  const std::vector<uint8_t> before = stored_;
  logical_.erase(logical_.begin() + static_cast<std::ptrdiff_t>(from),
                 logical_.begin() + static_cast<std::ptrdiff_t>(from + count));
  logical_.insert(logical_.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin(), bytes.end());
  Turn();
  return ChangeBetween(before, stored_);
}


std::vector<uint8_t> LogicalLine::TextOfCells(std::size_t from, std::size_t to) const {
  const std::size_t n = size();
  to = std::min(to, n);
  std::vector<bool> taken(n, false);
  // Cells are marked by their logical place and then read in logical order, so a selection
  // spanning runs comes out in reading order, not stored order.
  for (std::size_t cell = from; cell < to; ++cell) taken[map_.LogicalOf(cell)] = true;
  std::vector<uint8_t> text;
  for (std::size_t l = 0; l < n; ++l) {
    if (taken[l]) text.push_back(logical_[l]);
  }
  return text;
}

StoredChange LogicalLine::RemoveCells(std::size_t from, std::size_t to, std::size_t& at) {
  const std::size_t n = size();
  to = std::min(to, n);
  at = n;
  std::vector<bool> taken(n, false);
  for (std::size_t cell = from; cell < to; ++cell) {
    const std::size_t l = map_.LogicalOf(cell);
    taken[l] = true;
    // at ends as the lowest logical place taken. With no cells taken it would stay at n, so
    // CaretFor sets it below.
    at = std::min(at, l);
  }
  if (from >= to) at = CaretFor(from, 0);
  const std::vector<uint8_t> before = stored_;
  std::vector<uint8_t> kept;
  kept.reserve(n);
  for (std::size_t l = 0; l < n; ++l) {
    if (!taken[l]) kept.push_back(logical_[l]);
  }
  logical_ = std::move(kept);
  Turn();
  return ChangeBetween(before, stored_);
}

}  // namespace nuvel
