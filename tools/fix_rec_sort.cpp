#include "tools/fix_rec_sort.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "core/exceptions.h"
#include "platform/ordered_work.h"

namespace nuvel::tools {

namespace {

namespace fs = std::filesystem;
using Record = const uint8_t*;

std::string NumberText(uint64_t value) {
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

[[noreturn]] void ThrowIo(const std::string& what, const fs::path& path, int code) {
  throw EInOutError("I/O error " + NumberText(uint64_t(code)) + ": " + what + " " + path.string());
}

// A file opened for sequential or positioned whole-block access; every
// failure throws.
class BlockFile {
 public:
  BlockFile(const fs::path& path, const char* mode) : path_(path) {
    errno = 0;
    file_ = std::fopen(path.c_str(), mode);
    if (file_ == nullptr) ThrowIo("cannot open", path, errno);
  }
  ~BlockFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  BlockFile(const BlockFile&) = delete;
  BlockFile& operator=(const BlockFile&) = delete;

  // Reads exactly `count` bytes; a short read is an error, never a shorter result.
  void ReadExact(uint8_t* into, std::size_t count) {
    if (std::fread(into, 1, count, file_) != count) {
      ThrowIo(std::ferror(file_) ? "cannot read" : "unexpected end of", path_, errno != 0 ? errno : EIO);
    }
  }
  void ReadAt(uint64_t offset, uint8_t* into, std::size_t count) {
    if (std::fseek(file_, long(offset), SEEK_SET) != 0) ThrowIo("cannot seek in", path_, errno);
    ReadExact(into, count);
  }
  void Write(const uint8_t* from, std::size_t count) {
    if (count > 0 && std::fwrite(from, 1, count, file_) != count) ThrowIo("cannot write", path_, errno);
  }
  void Flush() {
    if (std::fflush(file_) != 0) ThrowIo("cannot write", path_, errno);
  }
  void Close() {
    std::FILE* f = std::exchange(file_, nullptr);
    if (f != nullptr && std::fclose(f) != 0) ThrowIo("cannot write", path_, errno);
  }

 private:
  fs::path path_;
  std::FILE* file_ = nullptr;
};

// Where sorted records go, a piece of whole records at a time: a file, or
// the caller's hands. Begin comes before the first piece, also when there
// are none, End after the last.
struct RecordOutput {
  std::function<void()> begin;
  std::function<void(std::span<const uint8_t> records)> put;
  std::function<void()> end;
};

// Buffered writing of whole records (the writer side of TmSorIO).
class RecordWriter {
 public:
  RecordWriter(const std::function<void(std::span<const uint8_t>)>& put, uint64_t bufferSize,
               std::size_t recordLength)
      : put_(put), recordLength_(recordLength), buffer_(std::max<uint64_t>(bufferSize, recordLength)) {}

  void Put(Record record) {
    if (used_ + recordLength_ > buffer_.size()) Flush();
    std::memcpy(buffer_.data() + used_, record, recordLength_);
    used_ += recordLength_;
  }
  void Flush() {
    if (used_ > 0) put_(std::span<const uint8_t>(buffer_.data(), used_));
    used_ = 0;
  }

 private:
  const std::function<void(std::span<const uint8_t>)>& put_;
  std::size_t recordLength_;
  std::vector<uint8_t> buffer_;
  std::size_t used_ = 0;
};

// Removes a file when it goes out of scope, unless released.
class RemoveGuard {
 public:
  explicit RemoveGuard(fs::path path) : path_(std::move(path)) {}
  ~RemoveGuard() {
    if (!path_.empty()) {
      std::error_code ignored;
      fs::remove(path_, ignored);
    }
  }
  RemoveGuard(const RemoveGuard&) = delete;
  RemoveGuard& operator=(const RemoveGuard&) = delete;
  void Release() { path_.clear(); }

 private:
  fs::path path_;
};

// Quicksort of record addresses: iterative, with an explicit stack of ranges
// and the middle element as the pivot; short ranges are finished by insertion.
template <class Item, class Compare>
void QuickSort(Item* a, std::size_t n, const Compare& compare) {
  if (n < 2) return;
  struct Range {
    std::ptrdiff_t low, high;
  };
  std::vector<Range> stack;
  stack.push_back({0, std::ptrdiff_t(n) - 1});
  while (!stack.empty()) {
    auto [low, high] = stack.back();
    stack.pop_back();
    while (high - low > 12) {
      const Item pivot = a[low + (high - low) / 2];
      std::ptrdiff_t i = low;
      std::ptrdiff_t j = high;
      while (i <= j) {
        while (compare(a[i], pivot) < 0) ++i;
        while (compare(pivot, a[j]) < 0) --j;
        if (i <= j) std::swap(a[i++], a[j--]);
      }
      // Go on with the smaller side; the larger waits on the stack.
      if (j - low < high - i) {
        if (i < high) stack.push_back({i, high});
        high = j;
      } else {
        if (low < j) stack.push_back({low, j});
        low = i;
      }
    }
    for (std::ptrdiff_t k = low + 1; k <= high; ++k) {
      const Item r = a[k];
      std::ptrdiff_t m = k;
      for (; m > low && compare(r, a[m - 1]) < 0; --m) a[m] = a[m - 1];
      a[m] = r;
    }
  }
}

// A range of the pointer array during a three-way merge pass (TSub3Array).
struct TSub3Array {
  std::size_t current;
  std::size_t last;  // one past the end
  bool Active() const { return current < last; }
};

// One pass of the three-way merge sort over [low, high): consecutive triples
// of ranges of `width` are merged from `from` into `to`. On equal records the
// earlier range wins, so the sort is stable.
template <class Item, class Compare>
void MergePass(const Item* from, Item* to, std::size_t low, std::size_t high, std::size_t width,
               const Compare& compare) {
  for (std::size_t start = low; start < high; start += 3 * width) {
    TSub3Array r[3];
    for (std::size_t k = 0; k < 3; ++k) {
      r[k].current = std::min(high, start + k * width);
      r[k].last = std::min(high, start + (k + 1) * width);
    }
    std::size_t out = start;
    while (r[0].Active() && r[1].Active() && r[2].Active()) {
      std::size_t pick = 0;
      if (compare(from[r[1].current], from[r[0].current]) < 0) pick = 1;
      if (compare(from[r[2].current], from[r[pick].current]) < 0) pick = 2;
      to[out++] = from[r[pick].current++];
    }
    // Two ranges left (in their order), then one.
    TSub3Array* left[2];
    std::size_t count = 0;
    for (auto& range : r) {
      if (range.Active()) left[count++] = &range;
    }
    if (count == 2) {
      TSub3Array& x = *left[0];
      TSub3Array& y = *left[1];
      while (x.Active() && y.Active()) {
        to[out++] = compare(from[y.current], from[x.current]) < 0 ? from[y.current++] : from[x.current++];
      }
    }
    for (auto& range : r) {
      while (range.Active()) to[out++] = from[range.current++];
    }
  }
}

// Runs part(0) to part(count - 1), on the calling thread and up to
// `workers` threads more.
void ForEachPart(std::size_t count, std::size_t workers, const std::function<void(std::size_t)>& part) {
  if (workers == 0 || count < 2) {
    for (std::size_t k = 0; k < count; ++k) part(k);
    return;
  }
  platform::OrderedWork steps;
  steps.prepare = [count](std::size_t k) { return k < count; };
  steps.work = [&part](std::size_t k, std::size_t) { part(k); };
  steps.finish = [](std::size_t) { return true; };
  platform::RunOrderedWork(steps, std::min(workers, count - 1), count);
}

// Stable merge sort of record addresses: passes of width 1, 3, 9, ... merge
// consecutive triples of ranges into the second array, which then changes
// roles with the first. The merges are done in an order that keeps the data
// in cache: blocks of 27 are put in order by insertion (what the passes of
// width 1, 3 and 9 give), and the passes below kChunk are run chunk by chunk;
// the result is the same as pass after pass over the whole array. Chunks,
// and the triples of a pass, are merged apart from one another, so
// `workers` threads besides the calling one share them.
template <class Item, class Compare>
void ThreeWayMergeSort(std::vector<Item>& items, std::vector<Item>& spare, const Compare& compare,
                       std::size_t workers) {
  const std::size_t n = items.size();
  spare.resize(n);
  Item* from = items.data();
  Item* to = spare.data();
  constexpr std::size_t kBlock = 27;
  constexpr std::size_t kChunk = kBlock * 243;
  std::size_t localPasses = 0;
  for (std::size_t width = kBlock; width < kChunk && width < n; width *= 3) ++localPasses;
  ForEachPart((n + kChunk - 1) / kChunk, workers, [&](std::size_t chunk) {
    const std::size_t low = chunk * kChunk;
    const std::size_t high = std::min(n, low + kChunk);
    for (std::size_t start = low; start < high; start += kBlock) {
      const std::size_t end = std::min(high, start + kBlock);
      for (std::size_t k = start + 1; k < end; ++k) {
        const Item r = from[k];
        std::size_t m = k;
        for (; m > start && compare(r, from[m - 1]) < 0; --m) from[m] = from[m - 1];
        from[m] = r;
      }
    }
    Item* f = from;
    Item* t = to;
    for (std::size_t width = kBlock, pass = 0; pass < localPasses; width *= 3, ++pass) {
      MergePass(f, t, low, high, width, compare);
      std::swap(f, t);
    }
  });
  if (localPasses % 2 == 1) std::swap(from, to);
  for (std::size_t width = kChunk; width < n; width *= 3) {
    ForEachPart((n + 3 * width - 1) / (3 * width), workers, [&](std::size_t triple) {
      const std::size_t low = triple * 3 * width;
      MergePass(from, to, low, std::min(n, low + 3 * width), width, compare);
    });
    std::swap(from, to);
  }
  if (from != items.data()) std::copy(from, from + n, items.data());
}

// One run in the temporary file while merging (TmMergePart).
struct TmMergePart {
  std::size_t number = 0;    // from 1, in input order
  uint64_t offset = 0;       // file offset of the next unread part of the run
  uint64_t records = 0;      // records in the run
  uint64_t taken = 0;        // records handed out so far
  std::vector<uint8_t> buffer;
  std::size_t position = 0;  // of the current record in the buffer
  std::size_t filled = 0;    // bytes in the buffer
  Record current = nullptr;
};

struct RunInfo {
  uint64_t offset;
  uint64_t records;
};

template <class Compare>
void MergeRuns(const std::vector<RunInfo>& runs, BlockFile& temp, const RecordOutput& output,
               std::size_t recordLength, const SortBudget& budget, const Compare& compare) {
  std::vector<TmMergePart> parts(runs.size());
  const std::size_t bufferSize = std::size_t(budget.mergeBuffer);

  // Hands out the next record of a part; false when the run is exhausted.
  auto advance = [&](TmMergePart& part) {
    if (part.taken == part.records) return false;
    if (part.current != nullptr) part.position += recordLength;
    if (part.current == nullptr || part.position >= part.filled) {
      const uint64_t left = (part.records - part.taken) * recordLength;
      part.filled = std::size_t(std::min<uint64_t>(bufferSize, left));
      temp.ReadAt(part.offset, part.buffer.data(), part.filled);
      part.offset += part.filled;
      part.position = 0;
    }
    part.current = part.buffer.data() + part.position;
    ++part.taken;
    return true;
  };
  // Run order: by current record, equal records by run number.
  auto before = [&](const TmMergePart* a, const TmMergePart* b) {
    const int c = compare(a->current, b->current);
    return c < 0 || (c == 0 && a->number < b->number);
  };

  std::vector<TmMergePart*> list;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    TmMergePart& part = parts[i];
    part.number = i + 1;
    part.offset = runs[i].offset;
    part.records = runs[i].records;
    part.buffer.resize(bufferSize);
    if (advance(part)) list.push_back(&part);
  }
  std::sort(list.begin(), list.end(), before);

  output.begin();
  RecordWriter writer(output.put, budget.outputBuffer, recordLength);
  while (!list.empty()) {
    TmMergePart* first = list.front();
    writer.Put(first->current);
    if (!advance(*first)) {
      first->buffer = {};
      list.erase(list.begin());
      continue;
    }
    // Binary search for the run's new place among the others; the runs
    // before that place move up by one.
    auto place = std::upper_bound(list.begin() + 1, list.end(), first,
                                  [&](const TmMergePart* a, const TmMergePart* b) { return before(a, b); });
    std::move(list.begin() + 1, place, list.begin());
    *(place - 1) = first;
  }
  writer.Flush();
  output.end();
}

// How records are ordered, for the steps of a sort: the items its in-memory
// sorts move (Item, made of a record by Make and giving it back by Of), the
// comparison of two items and that of two records.
//
// Any comparison: the items are the records' addresses.
struct AnyOrder {
  using Item = Record;
  const RecordCompare& compare;
  Item Make(Record r) const { return r; }
  static Record Of(Item item) { return item; }
  int operator()(Record a, Record b) const { return compare(a, b); }
};

// The first `length` bytes byte by byte: the items carry the first eight
// of them as a number whose order is theirs, so most comparisons are one
// of two numbers, without a read of the records; the rest of the bytes
// are read only where those eight are equal. Every comparison gives what
// memcmp over the bytes gives, so the sorts take the same steps.
struct LeadingOrder {
  struct Item {
    uint64_t head;
    Record record;
  };
  std::size_t length;

  uint64_t Head(Record r) const {
    uint64_t head = 0;
    if (length >= 8) {
      std::memcpy(&head, r, 8);
      return __builtin_bswap64(head);
    }
    for (std::size_t i = 0; i < 8; ++i) head = head << 8 | (i < length ? r[i] : 0);
    return head;
  }
  Item Make(Record r) const { return {Head(r), r}; }
  static Record Of(const Item& item) { return item.record; }
  int Rest(Record a, Record b) const { return length > 8 ? std::memcmp(a + 8, b + 8, length - 8) : 0; }
  int operator()(const Item& a, const Item& b) const {
    if (a.head != b.head) return a.head < b.head ? -1 : 1;
    return Rest(a.record, b.record);
  }
  int operator()(Record a, Record b) const {
    const uint64_t x = Head(a), y = Head(b);
    if (x != y) return x < y ? -1 : 1;
    return Rest(a, b);
  }
};

}  // namespace

SortBudget FixSortBudget(uint64_t inputSize, std::size_t recordLength) {
  const uint64_t s = inputSize;
  uint64_t run = 0;
  if (s <= 40'000'000) {
    run = std::max<uint64_t>(s / 12, 325'000);
  } else if (s <= 100'000'000) {
    run = std::max<uint64_t>(s / 17, 4'000'000);
  } else if (s <= 600'000'000) {
    run = std::max<uint64_t>(s / 25, 10'000'000);
  } else {
    run = 20'000'000;
  }
  const uint64_t length = std::max<uint64_t>(recordLength, 1);
  SortBudget budget;
  budget.outputBuffer = std::max<uint64_t>(run / 5, length);
  budget.runSize = std::max<uint64_t>(run / length * length, length);
  const uint64_t merge = budget.runSize / (s / budget.runSize + 1);
  budget.mergeBuffer = std::max<uint64_t>(merge / length * length, length);
  return budget;
}

TFixRecSort::TFixRecSort(std::size_t recordLength) : recordLength_(recordLength) {}

namespace {

// The steps of a sort of `size` bytes of records of `length` bytes, which
// `fill` hands over, ordered by `order`: the input is cut into runs of the
// budget's size, each sorted in memory; an input of one run goes on to the
// output at once, longer ones go run after run into `tempPath` and are
// merged from there. Returns the number of runs.
template <class Order>
std::size_t SortSteps(uint64_t size, std::size_t length, SortMethod method, std::size_t workers, const Order& order,
                      const RecordFill& fill, const fs::path& tempPath, const RecordOutput& output) {
  if (length == 0 || size % length != 0) {
    throw SortError("File can`t be divided through " + NumberText(length));
  }
  const SortBudget budget = FixSortBudget(size, length);
  RemoveGuard removeTemp(tempPath);
  using Item = typename Order::Item;
  std::vector<uint8_t> block(std::size_t(std::min<uint64_t>(budget.runSize, size)));
  std::vector<Item> items;
  std::vector<Item> spare;
  // Takes the next `bytes` of the input into the block and sorts them.
  auto sortRun = [&](std::size_t bytes) {
    for (std::size_t done = 0; done < bytes;) {
      const std::size_t got = fill(std::span<uint8_t>(block.data() + done, bytes - done));
      if (got == 0) throw EInOutError("I/O error " + NumberText(EIO) + ": the records ended early");
      done += got;
    }
    const std::size_t count = bytes / length;
    items.resize(count);
    for (std::size_t i = 0; i < count; ++i) items[i] = order.Make(block.data() + i * length);
    if (method == SortMethod::ThreeWayMerge) {
      ThreeWayMergeSort(items, spare, order, workers);
    } else {
      QuickSort(items.data(), items.size(), order);
    }
  };

  if (size <= budget.runSize) {
    // One run is in order once sorted: it is the output.
    sortRun(std::size_t(size));
    output.begin();
    RecordWriter writer(output.put, budget.outputBuffer, length);
    for (const Item& item : items) writer.Put(Order::Of(item));
    writer.Flush();
    output.end();
    return size > 0 ? 1 : 0;
  }

  // Runs: sort R bytes at a time and write them one after the other into
  // the temporary file.
  std::vector<RunInfo> runs;
  BlockFile temp(tempPath, "w+b");
  {
    const std::function<void(std::span<const uint8_t>)> toTemp = [&temp](std::span<const uint8_t> records) {
      temp.Write(records.data(), records.size());
    };
    RecordWriter writer(toTemp, budget.outputBuffer, length);
    for (uint64_t offset = 0; offset < size;) {
      const std::size_t bytes = std::size_t(std::min<uint64_t>(budget.runSize, size - offset));
      sortRun(bytes);
      for (const Item& item : items) writer.Put(Order::Of(item));
      runs.push_back({offset, bytes / length});
      offset += bytes;
    }
    writer.Flush();
    temp.Flush();
  }
  block = {};
  items = {};
  spare = {};
  MergeRuns(runs, temp, output, length, budget, order);
  temp.Close();
  return runs.size();
}

// Sorts the records of `inFile` into `outFile`, which the output replaces.
template <class Order>
std::size_t SortFile(const std::string& inFile, const std::string& outFile, std::size_t length, SortMethod method,
                     std::size_t workers, const Order& order) {
  std::error_code ec;
  const uint64_t size = fs::file_size(inFile, ec);
  if (ec) ThrowIo("cannot open", inFile, ec.value());
  if (length == 0 || size % length != 0) {
    throw SortError("File can`t be divided through " + NumberText(length));
  }
  const fs::path outPath(outFile);
  std::optional<BlockFile> in;
  in.emplace(inFile, "rb");
  const RecordFill fill = [&in](std::span<uint8_t> into) {
    in->ReadExact(into.data(), into.size());
    return into.size();
  };
  // The output is made once the input is read whole (it may be the input).
  // An input of one run is written to the temporary file, which then takes
  // the output's name: the old output stays whole until the new one is.
  const fs::path tempPath = outPath.parent_path() / kSortTempName;
  const bool oneRun = size <= FixSortBudget(size, length).runSize;
  const fs::path writeTo = oneRun ? tempPath : outPath;
  std::optional<BlockFile> out;
  std::optional<RemoveGuard> removePartialOutput;
  const RecordOutput output{
      [&] {
        in.reset();
        out.emplace(writeTo, "wb");
        removePartialOutput.emplace(writeTo);
      },
      [&](std::span<const uint8_t> records) { out->Write(records.data(), records.size()); },
      [&] {
        out->Close();
        if (oneRun) {
          std::error_code renamed;
          fs::rename(tempPath, outPath, renamed);
          if (renamed) ThrowIo("cannot rename to", outPath, renamed.value());
        }
        removePartialOutput->Release();
      }};
  return SortSteps(size, length, method, workers, order, fill, tempPath, output);
}

// Sorts records handed over in memory.
template <class Order>
std::size_t SortHanded(uint64_t size, std::size_t length, SortMethod method, std::size_t workers, const Order& order,
                       const RecordFill& fill, const RecordTake& take, const std::string& tempFile) {
  const RecordOutput output{[] {}, take, [] {}};
  return SortSteps(size, length, method, workers, order, fill, fs::path(tempFile), output);
}

}  // namespace

void TFixRecSort::Sort(const std::string& inFile, const std::string& outFile, const RecordCompare& compare) {
  runCount_ = 0;
  runCount_ = SortFile(inFile, outFile, recordLength_, method_, workers_, AnyOrder{compare});
}

void TFixRecSort::Sort(const std::string& inFile, const std::string& outFile, LeadingBytes compare) {
  runCount_ = 0;
  const std::size_t length = std::min(compare.length, recordLength_);
  if (length == 0) {
    // Nothing compared: every record is equal to every other.
    const RecordCompare equal = [](Record, Record) { return 0; };
    runCount_ = SortFile(inFile, outFile, recordLength_, method_, workers_, AnyOrder{equal});
    return;
  }
  runCount_ = SortFile(inFile, outFile, recordLength_, method_, workers_, LeadingOrder{length});
}

void TFixRecSort::Sort(uint64_t size, const RecordFill& fill, const RecordTake& take, const std::string& tempFile,
                       LeadingBytes compare) {
  runCount_ = 0;
  const std::size_t length = std::min(compare.length, recordLength_);
  if (length == 0) {
    const RecordCompare equal = [](Record, Record) { return 0; };
    runCount_ = SortHanded(size, recordLength_, method_, workers_, AnyOrder{equal}, fill, take, tempFile);
    return;
  }
  runCount_ = SortHanded(size, recordLength_, method_, workers_, LeadingOrder{length}, fill, take, tempFile);
}

}  // namespace nuvel::tools
