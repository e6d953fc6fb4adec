#include "tools/sort_command.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "core/border_order.h"
#include "core/exceptions.h"
#include "editor/editor_errors.h"
#include "editor/heb_text_editor.h"
#include "editor/para_list.h"
#include "platform/ordered_work.h"
#include "tools/fix_rec_sort.h"
#include "tools/record_compare.h"

namespace nuvel::tools {

int CompareSortRecords(const uint8_t* a, const uint8_t* b, std::size_t length, bool caseSensitive) {
  const std::span<const uint8_t> x(a, length);
  const std::span<const uint8_t> y(b, length);
  return caseSensitive ? CompareBytesFrom(x, y, 1, kSortKeyLength) : CompareCollatedFrom(x, y, 1, kSortKeyLength);
}

void SortKey(std::span<const uint8_t> stored, bool englishDocument, bool caseSensitive, uint8_t* key,
             std::vector<uint8_t>& scratch) {
  // A run stored against the direction may reach into the first 50
  // characters from further on, so the whole unit is turned.
  scratch.assign(stored.begin(), stored.end());
  StorageToLogical(englishDocument, scratch);
  const std::size_t n = std::min(scratch.size(), kSortKeyLength);
  std::memcpy(key, scratch.data(), n);
  std::memset(key + n, ' ', kSortKeyLength - n);
  if (!caseSensitive) CollateInPlace(std::span<uint8_t>(key, kSortKeyLength));
}

namespace {

// The units of the sort: screen lines or paragraphs, counted from 1.
class SortUnits {
 public:
  SortUnits(const THebTextEditor& editor, bool byLines)
      : editor_(editor), byLines_(byLines), tabSize_(std::max<uint32_t>(editor.TabSize(), 1)) {
    count_ = byLines ? editor.LineCount() : editor.ParaCount();
    if (count_ > 0 && Bytes(count_).empty()) --count_;
    count_ = std::max(count_, 0);
  }
  std::size_t Count() const { return static_cast<std::size_t>(count_); }
  // The unit as the document holds it.
  std::span<const uint8_t> Bytes(int32_t n) const { return byLines_ ? editor_.LineBytes(n) : editor_.GetPara(n); }
  // A unit's bytes as its key reads them: a screen line with its tabs
  // expanded, as the editor shows it (in `expanded` then). Needs nothing of
  // the editor, so any thread may ask.
  std::span<const uint8_t> KeyBytes(std::span<const uint8_t> bytes, std::vector<uint8_t>& expanded) const {
    if (!byLines_ || bytes.empty() || std::memchr(bytes.data(), 9, bytes.size()) == nullptr) return bytes;
    expanded.clear();
    for (const uint8_t b : bytes) {
      if (b == 9) {
        expanded.insert(expanded.end(), tabSize_ - expanded.size() % tabSize_, ' ');
      } else {
        expanded.push_back(b);
      }
    }
    return expanded;
  }

 private:
  const THebTextEditor& editor_;
  bool byLines_;
  uint32_t tabSize_;
  int32_t count_ = 0;
};

// Worker threads that make the keys of a large text; with the calling
// thread, which looks the units up, the threads of the sort.
constexpr std::size_t kKeyWorkers = 3;
// A text of fewer units has its keys made on the calling thread alone.
constexpr std::size_t kKeysAheadUnits = 20000;
// Units handed to a worker at a time.
constexpr std::size_t kKeyPartUnits = 8192;

// Makes the records of the units, in their order, as the sort asks for
// them. The units are looked up on the calling thread (the editor's
// lookups are its own) and, in a large text, their keys are made on worker
// threads a part at a time.
class RecordMaker {
 public:
  RecordMaker(const THebTextEditor& editor, const SortUnits& units, bool caseSensitive)
      : units_(units),
        english_(editor.Engm()),
        caseSensitive_(caseSensitive),
        workers_(units.Count() >= kKeysAheadUnits ? platform::OrderedWorkers(kKeyWorkers) : 0),
        window_(2 * workers_ + 2),
        parts_(window_),
        scratch_(workers_ + 1) {}

  // The worker threads besides the calling one.
  std::size_t Workers() const { return workers_; }

  // The next records, as many whole ones as `into` holds; the bytes made.
  std::size_t Fill(std::span<uint8_t> into) {
    const std::size_t records = std::min(into.size() / kSortRecordLength, units_.Count() - next_);
    const std::size_t base = next_;
    std::size_t prepared = 0;
    platform::OrderedWork steps;
    steps.prepare = [&](std::size_t k) {
      if (prepared == records) return false;
      Part& part = parts_[k % window_];
      part.first = prepared;
      part.sources.clear();
      const std::size_t count = std::min(kKeyPartUnits, records - prepared);
      for (std::size_t i = 0; i < count; ++i)
        part.sources.push_back(units_.Bytes(static_cast<int32_t>(base + prepared + i + 1)));
      prepared += count;
      return true;
    };
    steps.work = [&](std::size_t k, std::size_t worker) {
      const Part& part = parts_[k % window_];
      Scratch& s = scratch_[worker];
      uint8_t* record = into.data() + part.first * kSortRecordLength;
      std::size_t unit = base + part.first;
      for (const std::span<const uint8_t> bytes : part.sources) {
        SortKey(units_.KeyBytes(bytes, s.expanded), english_, caseSensitive_, record, s.turned);
        for (std::size_t b = 0; b < 4; ++b) record[kSortKeyLength + b] = static_cast<uint8_t>(unit >> (8 * b));
        record += kSortRecordLength;
        ++unit;
      }
    };
    steps.finish = [](std::size_t) { return true; };
    platform::RunOrderedWork(steps, workers_, window_);
    next_ += records;
    return records * kSortRecordLength;
  }

 private:
  struct Part {
    std::size_t first = 0;  // of the records Fill makes
    std::vector<std::span<const uint8_t>> sources;
  };
  struct Scratch {
    std::vector<uint8_t> expanded, turned;
  };
  const SortUnits& units_;
  bool english_;
  bool caseSensitive_;
  std::size_t workers_;
  std::size_t window_;
  std::vector<Part> parts_;
  std::vector<Scratch> scratch_;
  std::size_t next_ = 0;
};

// The unit number (0-based) a record holds after its key.
uint32_t UnitOf(const uint8_t* record) {
  const uint8_t* n = record + kSortKeyLength;
  return uint32_t{n[0]} | uint32_t{n[1]} << 8 | uint32_t{n[2]} << 16 | uint32_t{n[3]} << 24;
}

// The unit numbers (0-based) in the order of their sorted keys.
std::vector<uint32_t> SortedOrder(const THebTextEditor& editor, const SortUnits& units, bool caseSensitive) {
  const std::size_t count = units.Count();
  std::vector<uint32_t> order;
  order.reserve(count);
  RecordMaker maker(editor, units, caseSensitive);
  TFixRecSort sorter(kSortRecordLength);
  sorter.SetMethod(SortMethod::ThreeWayMerge);
  // The runs are sorted by as many threads as make the keys.
  sorter.SetWorkers(maker.Workers());
  // The keys were made to compare byte by byte.
  sorter.Sort(
      uint64_t{count} * kSortRecordLength, [&maker](std::span<uint8_t> into) { return maker.Fill(into); },
      [&order](std::span<const uint8_t> records) {
        for (std::size_t at = 0; at + kSortRecordLength <= records.size(); at += kSortRecordLength)
          order.push_back(UnitOf(records.data() + at));
      },
      WorkFileName(kSortTempName), LeadingBytes{kSortKeyLength});
  if (order.size() != count) throw EInOutError("The sort lost records");
  return order;
}

// The paragraphs the units become: the first ones take the places of the
// text's paragraphs, the rest (screen lines of wrapped paragraphs) come
// after them. The empty last paragraph stays where it is.
struct TSortPlaces {
  std::size_t replaced = 0;
  std::size_t inserted = 0;
};
TSortPlaces Places(const THebTextEditor& editor, std::size_t units) {
  int32_t paras = editor.ParaCount();
  if (paras > 0 && editor.ParaLength(paras) == 0) --paras;
  const std::size_t replaced = std::min(units, static_cast<std::size_t>(std::max(paras, 0)));
  return {replaced, units - replaced};
}

// Whether the undo history holds the change: the old and the new bytes of
// every paragraph replaced, and a record for each paragraph inserted.
bool UndoHolds(const THebTextEditor& editor, const SortUnits& units, const TSortPlaces& places) {
  constexpr uint64_t kRecord = 16;  // a record's header and the ends of its two texts
  const uint64_t room = editor.ParaList().UndoBuffer().BufferSize();
  uint64_t bytes = places.inserted * (kRecord + 4);
  for (std::size_t p = 1; p <= places.replaced && bytes <= room; ++p) {
    bytes += kRecord + static_cast<uint64_t>(editor.ParaLength(static_cast<int32_t>(p)));
  }
  for (std::size_t u = 1; u <= units.Count() && bytes <= room; ++u) {
    bytes += units.Bytes(static_cast<int32_t>(u)).size();
  }
  return bytes <= room;
}

// The sorted text made by the editor's own edits, one undo step.
void ApplyAsEdits(THebTextEditor& editor, const SortUnits& units, const std::vector<uint32_t>& order,
                  const TSortPlaces& places) {
  std::vector<uint8_t> text;
  std::vector<std::size_t> starts{0};
  for (std::size_t u = 1; u <= units.Count(); ++u) {
    const auto bytes = units.Bytes(static_cast<int32_t>(u));
    text.insert(text.end(), bytes.begin(), bytes.end());
    starts.push_back(text.size());
  }
  auto unit = [&](std::size_t i) {
    const uint32_t u = order[i];
    return std::span<const uint8_t>(text).subspan(starts[u], starts[u + 1] - starts[u]);
  };
  TNvcParaList& list = editor.ParaList();
  if (places.inserted > 0) {
    if (const uint16_t rc = list.CheckLimits(0, static_cast<uint32_t>(places.inserted), 0); rc != kEditorOk)
      throw MakeEditorError(rc);
  }
  TUndoGroup group(list.UndoBuffer());
  for (std::size_t i = 0; i < places.replaced; ++i) {
    const auto p = static_cast<int32_t>(i + 1);
    const auto now = editor.GetPara(p);
    const auto wanted = unit(i);
    if (std::equal(now.begin(), now.end(), wanted.begin(), wanted.end())) continue;
    if (const uint16_t rc = editor.ReplacePara(p, wanted); rc != kEditorOk) throw MakeEditorError(rc);
  }
  for (std::size_t i = places.replaced; i < order.size(); ++i) {
    if (const uint16_t rc = list.InsertParaAfter(&editor, static_cast<uint32_t>(i), unit(i)); rc != kEditorOk)
      throw MakeEditorError(rc);
  }
}

// The sorted text read in as a new text, for a change larger than the undo
// history holds (which it would have dropped anyway).
void ApplyAsNewText(THebTextEditor& editor, const SortUnits& units, const std::vector<uint32_t>& order) {
  const TWorkFile sorted(WorkFileName(kSortOutName));
  {
    TWorkFileWriter writer(sorted.Path());
    std::vector<uint8_t> piece;
    for (const uint32_t u : order) {
      const auto bytes = units.Bytes(static_cast<int32_t>(u + 1));
      piece.insert(piece.end(), bytes.begin(), bytes.end());
      piece.push_back('\r');
      piece.push_back('\n');
      if (piece.size() >= (std::size_t{1} << 20)) {
        writer.Write(piece);
        piece.clear();
      }
    }
    writer.Write(piece);
    writer.Close();
  }
  ReplaceEditorText(editor, sorted.Path(), false);
}

// Whether each unit of the sort is a whole paragraph: paragraphs, or
// screen lines where no paragraph takes more than one.
bool UnitsAreParagraphs(const THebTextEditor& editor, bool byLines) {
  return !byLines || editor.LineCount() == editor.ParaCount();
}

// The sorted text as a new text whose paragraphs are the old ones in their
// new places, for units that are whole paragraphs: the same text the
// sorted lines read in anew give, with no bytes copied.
void ApplyAsNewOrder(THebTextEditor& editor, const std::vector<uint32_t>& order) {
  TNvcParaList& list = editor.ParaList();
  // A text read in from lines ends with an empty paragraph.
  if (list.ParaLength(list.ParaCount()) != 0) {
    if (const uint16_t rc = list.CheckLimits(0, 1, 2); rc != kEditorOk) throw MakeEditorError(rc);
    if (const uint16_t rc = list.InsertParaAfter(&editor, list.ParaCount(), {}); rc != kEditorOk)
      throw MakeEditorError(rc);
  }
  editor.ReorderParas(order);
}

}  // namespace

std::size_t SortThreads() { return 1 + platform::OrderedWorkers(kKeyWorkers); }

TSortRecords SortRecords(const THebTextEditor& editor, bool byLines, bool caseSensitive) {
  const SortUnits units(editor, byLines);
  TSortRecords records;
  records.count = units.Count();
  records.bytes.resize(records.count * kSortRecordLength);
  RecordMaker(editor, units, caseSensitive).Fill(records.bytes);
  return records;
}

void SortText(THebTextEditor& editor, const TSortOptions& options, const TLongRunWindow* window) {
  TEditorRunState state(editor, window);
  const SortUnits units(editor, options.byLines);
  if (units.Count() == 0) return;
  const std::vector<uint32_t> order = SortedOrder(editor, units, options.caseSensitive);
  const TSortPlaces places = Places(editor, units.Count());
  if (UndoHolds(editor, units, places)) {
    ApplyAsEdits(editor, units, order, places);
  } else if (UnitsAreParagraphs(editor, options.byLines)) {
    ApplyAsNewOrder(editor, order);
  } else {
    ApplyAsNewText(editor, units, order);
  }
  state.TextReplaced();
}

}  // namespace nuvel::tools
