#pragma once
// External merge sort of a file of fixed-length records in bounded memory:
// the input is cut into runs that fit a budget, each run is sorted in memory
// as an array of record addresses and written to a temporary file beside the
// output, and the runs are merged into the output with a k-way merge. The
// records may also be handed in and taken out in pieces instead of through
// an input and an output file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

namespace nuvel::tools {

// Compares two records: negative, 0 or positive as the first sorts before,
// with or after the second.
using RecordCompare = std::function<int(const uint8_t* a, const uint8_t* b)>;

// Hands records to a sort: puts the next whole records into `into` (as
// many as fit, at most the space given) and returns the bytes it put there.
using RecordFill = std::function<std::size_t(std::span<uint8_t> into)>;
// Takes sorted records from a sort, a piece of whole records at a time.
using RecordTake = std::function<void(std::span<const uint8_t> records)>;

// The comparison of records by their first `length` bytes (all of them
// when the records are shorter), byte by byte as memcmp compares: the sort
// compares eight of them at a time.
struct LeadingBytes {
  std::size_t length;
};

// A sort that cannot be done because of its input (its size is no multiple
// of the record length). Stream errors throw EInOutError.
class SortError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Name of the temporary run file, made in the output file's folder.
inline constexpr const char* kSortTempName = "SorTemp.mkw";

// Memory budget of one sort, fixed from the input size.
struct SortBudget {
  uint64_t runSize = 0;       // bytes of input sorted in memory at a time, whole records
  uint64_t outputBuffer = 0;  // bytes of the writers' buffers
  uint64_t mergeBuffer = 0;   // bytes of each run's buffer while merging, whole records
};
SortBudget FixSortBudget(uint64_t inputSize, std::size_t recordLength);

enum class SortMethod : uint8_t {
  QuickSort = 0,       // iterative, middle element as pivot
  ThreeWayMerge = 1,   // stable
};

class TFixRecSort {
 public:
  explicit TFixRecSort(std::size_t recordLength);

  SortMethod Method() const { return method_; }
  void SetMethod(SortMethod method) { method_ = method; }
  std::size_t RecordLength() const { return recordLength_; }
  // Threads besides the calling one that share the three-way merge sort of
  // each run (0, the default: none); the result is the same, and the
  // comparison is then called on several threads at once.
  void SetWorkers(std::size_t workers) { workers_ = workers; }

  // Sorts the records of `inFile` into `outFile`, which is replaced. Equal
  // records keep their input order with ThreeWayMerge. Throws SortError when
  // the input size is no multiple of the record length, EInOutError on a
  // stream error; the temporary run file is removed in every case.
  void Sort(const std::string& inFile, const std::string& outFile, const RecordCompare& compare);
  // The same, for records compared by their leading bytes: the result is
  // that of a RecordCompare doing memcmp over them, got with less work.
  void Sort(const std::string& inFile, const std::string& outFile, LeadingBytes compare);
  // The same for `size` bytes of records handed over by `fill` and taken in
  // order by `take`, without files of their own: the runs of an input
  // larger than one run go through `tempFile`, removed in every case.
  void Sort(uint64_t size, const RecordFill& fill, const RecordTake& take, const std::string& tempFile,
            LeadingBytes compare);

  // Number of runs the last Sort cut its input into.
  std::size_t RunCount() const { return runCount_; }

 private:
  std::size_t recordLength_;
  SortMethod method_ = SortMethod::QuickSort;
  std::size_t workers_ = 0;
  std::size_t runCount_ = 0;
};

}  // namespace nuvel::tools
