/*
 * Tests an external sort of fixed-length records: the input is cut into runs that fit a memory
 * budget, each run is sorted by three-way merge sort or quicksort, and several runs are merged
 * into the output through a run file named by kSortTempName, which must be gone afterwards.
 * Helpers build records whose random key is followed by the record's input number, so the order
 * among equal keys can be checked against std::stable_sort, GNU sort and memcmp. Further tests
 * cover the budget table, empty and badly sized inputs, failures, the overload fed by callbacks,
 * worker threads, and the byte and collated comparisons.
 */
#include "tools/fix_rec_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/exceptions.h"
#include "tests/support/temp_program_folder.h"
#include "tools/record_compare.h"

namespace nuvel::tools {
namespace {

namespace fs = std::filesystem;
using test::TempProgramFolder;

// One row of the budget table: input size in bytes, record length, and the runSize, outputBuffer
// and mergeBuffer expected for them.
struct BudgetCase {
  uint64_t size;
  std::size_t recordLength;
  SortBudget budget;
};

// Rows come in pairs around a step, one 64-byte record apart: 40000000 bytes give runSize 3333312,
// 40000064 give 4000000. Run sizes are whole records, e.g. 3333312 = 52083 × 64 and 324996 = 27083
// × 12.
TEST(FixSortBudget, FollowsTheRunSizeTable) {
  const BudgetCase cases[] = {
      {0, 12, {324996, 65000, 324996}},
      {12000, 12, {324996, 65000, 324996}},
      {40000000, 64, {3333312, 666666, 256384}},
      {40000064, 64, {4000000, 800000, 363584}},
      {100000000, 64, {5882304, 1176470, 326784}},
      {100000064, 64, {10000000, 2000000, 909056}},
      {128000000, 64, {10000000, 2000000, 769216}},
      {600000000, 64, {24000000, 4800000, 923072}},
      {600000064, 64, {20000000, 4000000, 645120}},
      {3000000000, 64, {20000000, 4000000, 132416}},
      // A record longer than the budget: runs, buffers and merge buffers hold one record.
      {3000000, 1000000, {1000000, 1000000, 1000000}},
  };
  // The size is streamed with each check so a failing row shows which input broke.
  for (const BudgetCase& c : cases) {
    const SortBudget b = FixSortBudget(c.size, c.recordLength);
    EXPECT_EQ(b.runSize, c.budget.runSize) << c.size;
    EXPECT_EQ(b.outputBuffer, c.budget.outputBuffer) << c.size;
    EXPECT_EQ(b.mergeBuffer, c.budget.mergeBuffer) << c.size;
  }
}

// Records of `length` bytes: a key of `keyLength` bytes from `alphabet`, then
// the record's input number in decimal, padded.
std::string MakeRecords(std::size_t count, std::size_t length, std::size_t keyLength, std::string_view alphabet,
                        unsigned seed) {
  // A fixed seed makes the input the same on every run, which the expected run counts below depend
  // on.
  std::mt19937 random(seed);
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) {
    std::string record;
    // Each key byte is drawn from the alphabet; a short alphabet or key gives many equal keys.
    for (std::size_t k = 0; k < keyLength; ++k) record += alphabet[random() % alphabet.size()];
    // The input number after the key makes every record distinct, so a whole-record order has one
    // answer and ties on the key show their input order. For example key "ab", i = 37 and length
    // 12 give "ab37" padded with eight spaces.
    record += std::to_string(i);
    record.resize(length, ' ');
    bytes += record;
  }
  return bytes;
}

std::vector<std::string> Split(const std::string& bytes, std::size_t length) {
  std::vector<std::string> records;
  for (std::size_t i = 0; i < bytes.size(); i += length) records.push_back(bytes.substr(i, length));
  return records;
}

std::string Join(const std::vector<std::string>& records) {
  std::string all;
  for (const auto& r : records) all += r;
  return all;
}

// Builds a RecordCompare over records of `length` bytes; `start` is a 1-based position, as
// CompareRoutines shows (start 3 compares only the third byte, start 0 compares nothing). Captures
// by value so the comparison outlives this call.
RecordCompare KeyCompare(std::size_t length, std::size_t start, std::size_t count, bool collated = false) {
  return [=](const uint8_t* a, const uint8_t* b) {
    return collated ? CompareCollatedFrom({a, length}, {b, length}, start, count)
                    : CompareBytesFrom({a, length}, {b, length}, start, count);
  };
}

// 1000 records of 12 bytes make 12000 bytes, a size the budget table gives 324996 bytes of run, so
// one run is sorted straight into the output.
TEST(TFixRecSort, SmallInputIsOneRunAndNeverMerges) {
  TempProgramFolder folder;
  const std::string input = MakeRecords(1000, 12, 4, "abcdefgh", 1);
  folder.WriteFile("in.dat", input);
  TFixRecSort sorter(12);
  // The key spans the whole record, so std::sort on the strings gives the expected bytes.
  sorter.Sort(folder.Path("in.dat").string(), folder.Path("out.dat").string(), KeyCompare(12, 1, 12));
  EXPECT_EQ(sorter.RunCount(), 1u);
  std::vector<std::string> expected = Split(input, 12);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.ReadFile("out.dat"), Join(expected));
  EXPECT_FALSE(fs::exists(folder.Path(kSortTempName)));
}

// Few distinct keys over several runs: equal keys must keep their input order,
// inside a run (three-way merge sort) and across runs (the merge).
TEST(TFixRecSort, StableAcrossSeveralRuns) {
  TempProgramFolder folder;
  const std::size_t length = 12;
  // Two-byte keys over four letters give only sixteen distinct keys across 100000 records, so
  // nearly every record ties with others.
  const std::string input = MakeRecords(100000, length, 2, "abcD", 7);
  folder.WriteFile("in.dat", input);
  std::vector<std::string> expected = Split(input, length);
  // The reference orders by the two key bytes only and keeps ties in input order.
  std::stable_sort(expected.begin(), expected.end(),
                   [](const std::string& a, const std::string& b) { return a.compare(0, 2, b, 0, 2) < 0; });

  TFixRecSort sorter(length);
  sorter.SetMethod(SortMethod::ThreeWayMerge);
  sorter.Sort(folder.Path("in.dat").string(), folder.Path("out.dat").string(), KeyCompare(length, 1, 2));
  // Four runs mean the merge, not only the in-run sort, must keep ties in input order.
  EXPECT_EQ(sorter.RunCount(), 4u);
  EXPECT_TRUE(folder.ReadFile("out.dat") == Join(expected));
  EXPECT_FALSE(fs::exists(folder.Path(kSortTempName)));

  // Quicksort orders the keys too, though equal keys may change places.
  sorter.SetMethod(SortMethod::QuickSort);
  // Checked in two parts: the key sequence must equal the reference, and the records sorted on
  // both sides must equal the input's, so nothing is lost or repeated while ties may move.
  sorter.Sort(folder.Path("in.dat").string(), folder.Path("quick.dat").string(), KeyCompare(length, 1, 2));
  std::vector<std::string> quick = Split(folder.ReadFile("quick.dat"), length);
  std::vector<std::string> keysQuick, keysExpected;
  for (const auto& r : quick) keysQuick.push_back(r.substr(0, 2));
  for (const auto& r : expected) keysExpected.push_back(r.substr(0, 2));
  EXPECT_TRUE(keysQuick == keysExpected);
  std::sort(quick.begin(), quick.end());
  std::vector<std::string> all = Split(input, length);
  std::sort(all.begin(), all.end());
  EXPECT_TRUE(quick == all);
}

TEST(TFixRecSort, SortsInPlaceAndReplacesOutput) {
  TempProgramFolder folder;
  const std::string input = MakeRecords(60000, 8, 3, "xyz", 3);
  folder.WriteFile("data.dat", input);
  TFixRecSort sorter(8);
  sorter.SetMethod(SortMethod::ThreeWayMerge);
  // Input and output are one path, so all input must be read before the output is written; two
  // runs mean the merge writes over the file that was split.
  sorter.Sort(folder.Path("data.dat").string(), folder.Path("data.dat").string(), KeyCompare(8, 1, 8));
  EXPECT_EQ(sorter.RunCount(), 2u);
  std::vector<std::string> expected = Split(input, 8);
  std::sort(expected.begin(), expected.end());
  EXPECT_TRUE(folder.ReadFile("data.dat") == Join(expected));
}

// Records longer than the whole budget: each run and each merge buffer holds one.
TEST(TFixRecSort, RecordsLargerThanTheBudgetStillSort) {
  // Each record is 400000 bytes; as the budget table's last row shows, a record longer than the
  // budget makes a run of its own, so four records give four runs.
  TempProgramFolder folder;
  const std::size_t length = 400000;
  std::string input;
  // Every byte of a record is its key, so the first byte at each record start shows the output
  // order.
  for (char key : {'d', 'b', 'c', 'a'}) input += std::string(1, key) + std::string(length - 1, key);
  folder.WriteFile("in.dat", input);
  TFixRecSort sorter(length);
  sorter.Sort(folder.Path("in.dat").string(), folder.Path("out.dat").string(), KeyCompare(length, 1, 1));
  EXPECT_EQ(sorter.RunCount(), 4u);
  const std::string out = folder.ReadFile("out.dat");
  ASSERT_EQ(out.size(), input.size());
  EXPECT_EQ(std::string({out[0], out[length], out[2 * length], out[3 * length]}), "abcd");
}

// An empty input must still write the output, replacing its old content with nothing.
TEST(TFixRecSort, EmptyInputGivesEmptyOutput) {
  TempProgramFolder folder;
  folder.WriteFile("in.dat", "");
  folder.WriteFile("out.dat", "old");
  TFixRecSort sorter(12);
  sorter.Sort(folder.Path("in.dat").string(), folder.Path("out.dat").string(), KeyCompare(12, 1, 12));
  EXPECT_TRUE(fs::exists(folder.Path("out.dat")));
  EXPECT_EQ(folder.ReadFile("out.dat"), "");
}

TEST(TFixRecSort, BadSizeRaisesAndLeavesFiles) {
  TempProgramFolder folder;
  // 13 bytes cannot be split into 12-byte records: Sort raises SortError, the old output stays and
  // no run file remains.
  folder.WriteFile("in.dat", std::string(13, 'a'));
  folder.WriteFile("out.dat", "old");
  TFixRecSort sorter(12);
  try {
    sorter.Sort(folder.Path("in.dat").string(), folder.Path("out.dat").string(), KeyCompare(12, 1, 12));
    FAIL();
  } catch (const SortError& e) {
    EXPECT_STREQ(e.what(), "File can`t be divided through 12");
  }
  EXPECT_EQ(folder.ReadFile("out.dat"), "old");
  EXPECT_FALSE(fs::exists(folder.Path(kSortTempName)));
  // A record length of 0 raises SortError as well.
  EXPECT_THROW(TFixRecSort(0).Sort(folder.Path("in.dat").string(), folder.Path("out.dat").string(),
                                   KeyCompare(1, 1, 1)),
               SortError);
}

TEST(TFixRecSort, FailureRemovesTheRunFile) {
  TempProgramFolder folder;
  // The same input as in SortsInPlaceAndReplacesOutput, which makes two runs, so a run file exists
  // before the output step fails.
  folder.WriteFile("in.dat", MakeRecords(60000, 8, 3, "xyz", 3));
  // A folder where the output should go makes the last step fail.
  fs::create_directory(folder.Path("out.dat"));
  // A folder with content where the output goes makes the last step fail; its content must survive
  // and the run file must be removed.
  fs::create_directory(folder.Path("out.dat/keep"));
  TFixRecSort sorter(8);
  EXPECT_ANY_THROW(
      sorter.Sort(folder.Path("in.dat").string(), folder.Path("out.dat").string(), KeyCompare(8, 1, 8)));
  EXPECT_FALSE(fs::exists(folder.Path(kSortTempName)));
  EXPECT_TRUE(fs::exists(folder.Path("out.dat/keep")));
  // A missing input.
  EXPECT_ANY_THROW(
      sorter.Sort(folder.Path("none.dat").string(), folder.Path("x.dat").string(), KeyCompare(8, 1, 8)));
  EXPECT_FALSE(fs::exists(folder.Path(kSortTempName)));
}

// Byte order over whole lines is what GNU sort gives in the C locale.
TEST(TFixRecSort, ByteOrderEqualsGnuSortInCLocale) {
  TempProgramFolder folder;
  const std::size_t length = 16;
  // Each line holds 14 bytes, mostly 'a' to 'd' and about one in seven any byte but '\n', then CR
  // LF, so GNU sort sees exactly one line per record.
  std::mt19937 random(11);
  std::string input;
  for (int i = 0; i < 50000; ++i) {
    for (std::size_t k = 0; k < length - 2; ++k) {
      uint8_t c;
      do {
        c = uint8_t(random() % 7 == 0 ? random() % 256 : 'a' + random() % 4);
      } while (c == '\n');
      input += char(c);
    }
    input += "\r\n";
  }
  folder.WriteFile("in.dat", input);
  for (SortMethod method : {SortMethod::ThreeWayMerge, SortMethod::QuickSort}) {
    TFixRecSort sorter(length);
    sorter.SetMethod(method);
    sorter.Sort(folder.Path("in.dat").string(), folder.Path("ours.dat").string(), KeyCompare(length, 1, length));
    // 50000 lines of 16 bytes must make more than one run, so the merge is compared too.
    EXPECT_GE(sorter.RunCount(), 2u);
    // LC_ALL=C makes sort order by bytes and -s keeps it stable; the key is the whole line, so
    // equal lines are identical bytes and either method must match exactly.
    const std::string command = "LC_ALL=C sort -s '" + folder.Path("in.dat").string() + "' -o '" +
                                folder.Path("gnu.dat").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(folder.ReadFile("ours.dat") == folder.ReadFile("gnu.dat")) << int(method);
  }
}

// Records ordered by their leading bytes: the comparison by eight bytes at
// a time must take every decision memcmp takes, so both methods give the
// very same output, quicksort's places of equal records included; records
// handed over in pieces of any size sort as the same file does, and so do
// runs whose merge sort threads share. Keys of
// few byte values (0x00 and 0xFF among them) make long runs of equal
// leading bytes; the inputs make one run and several.
TEST(TFixRecSort, LeadingBytesSortAsMemcmpDoes) {
  TempProgramFolder folder;
  const std::size_t length = 20;
  for (const std::size_t count : {5000u, 60000u}) {
    // The alphabet is built with an explicit length of 4 so its NUL byte is kept; a plain literal
    // would end at the NUL.
    const std::string input = MakeRecords(count, length, 16, std::string("ab\x00\xff", 4), 5);
    folder.WriteFile("in.dat", input);
    // Key lengths below, at and off multiples of eight test the eight-byte steps and their tail;
    // 40 is longer than the 20-byte record, so the memcmp reference is cut to 20 bytes.
    for (const std::size_t key : {1u, 3u, 8u, 11u, 16u, 40u}) {
      for (const SortMethod method : {SortMethod::ThreeWayMerge, SortMethod::QuickSort}) {
        const std::string what = std::to_string(count) + " records, key " + std::to_string(key) + ", method " +
                                 std::to_string(int(method));
        const std::size_t compared = std::min(key, length);
        TFixRecSort sorter(length);
        sorter.SetMethod(method);
        // The memcmp pass with the same method gives the expected bytes; for quicksort the places
        // of equal records match only if LeadingBytes makes the same decisions.
        sorter.Sort(folder.Path("in.dat").string(), folder.Path("memcmp.dat").string(),
                    [compared](const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, compared); });
        const std::size_t runs = sorter.RunCount();
        const std::string expected = folder.ReadFile("memcmp.dat");
        sorter.Sort(folder.Path("in.dat").string(), folder.Path("leading.dat").string(), LeadingBytes{key});
        EXPECT_TRUE(folder.ReadFile("leading.dat") == expected) << what;
        EXPECT_EQ(sorter.RunCount(), runs) << what;

        // Handed over at most seven records at a time, taken in pieces.
        std::size_t at = 0;
        std::string taken;
        const std::string temp = folder.Path("runs.tmp").string();
        // The callback overload takes the total size, a reader that fills part of a span and
        // returns the bytes given, a writer that receives sorted records, the run-file path and
        // the comparison.
        sorter.Sort(
            input.size(),
            [&](std::span<uint8_t> into) {
              // Each call hands at most 140 bytes, fewer at the end: with a 1000-byte span and at
              // = 0, n = min(1000, 140, input size) = 140.
              const std::size_t n = std::min({into.size(), 7 * length, input.size() - at});
              std::memcpy(into.data(), input.data() + at, n);
              at += n;
              return n;
            },
            [&](std::span<const uint8_t> records) { taken.append(records.begin(), records.end()); }, temp,
            LeadingBytes{key});
        EXPECT_TRUE(taken == expected) << what;
        EXPECT_EQ(sorter.RunCount(), runs) << what;
        EXPECT_FALSE(fs::exists(temp)) << what;

        // The merge sort of each run shared by threads: the same output.
        if (method == SortMethod::ThreeWayMerge) {
          // Three workers share each run's merge sort; resetting to 0 keeps later passes
          // single-threaded.
          sorter.SetWorkers(3);
          sorter.Sort(folder.Path("in.dat").string(), folder.Path("shared.dat").string(), LeadingBytes{key});
          EXPECT_TRUE(folder.ReadFile("shared.dat") == expected) << what << ", on threads";
          sorter.SetWorkers(0);
        }
      }
    }
  }
}

TEST(TFixRecSort, HandedRecordsThatEndEarlyFail) {
  TempProgramFolder folder;
  const std::string input = MakeRecords(60000, 8, 3, "xyz", 3);
  const std::string temp = folder.Path("runs.tmp").string();
  std::size_t at = 0;
  TFixRecSort sorter(8);
  // The declared size is one record more than the reader gives, so the reader runs dry and returns
  // 0; Sort must raise EInOutError and remove the run file.
  EXPECT_THROW(sorter.Sort(
                   input.size() + 8,
                   [&](std::span<uint8_t> into) {
                     const std::size_t n = std::min(into.size(), input.size() - at);
                     std::memcpy(into.data(), input.data() + at, n);
                     at += n;
                     return n;
                   },
                   [](std::span<const uint8_t>) {}, temp, LeadingBytes{8}),
               EInOutError);
  EXPECT_FALSE(fs::exists(temp));
  // A size of 13 is no multiple of 8 and raises SortError whatever the reader supplies.
  EXPECT_THROW(sorter.Sort(
                   13, [](std::span<uint8_t> into) { return into.size(); }, [](std::span<const uint8_t>) {}, temp,
                   LeadingBytes{8}),
               SortError);
}

TEST(CompareTable, PointedLettersCollateWithTheirBaseLetters) {
  // Each pair is a byte and its expected CompareTable weight; 'a' and 'z' weigh as 'A' and 'Z',
  // and the other bytes listed weigh as themselves.
  const std::pair<uint8_t, uint8_t> cases[] = {
      {0x81, 0xE1}, {0x86, 0xE6}, {0x87, 0xEA}, {0x88, 0xE8}, {0x8C, 0xEC}, {0x8D, 0xE6}, {0x8E, 0xEE},
      {0x8F, 0xEC}, {0x90, 0xF0}, {0x91, 0xF1}, {0x92, 0xEA}, {0x93, 0xEC}, {0x94, 0xF4}, {0x95, 0xF9},
      {0x96, 0xF6}, {0x97, 0xF7}, {0x98, 0xF9}, {0x99, 0xF9}, {0x9A, 0xFA}, {0x9B, 0xF9},
      // Letters, points and other bytes.
      {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'{', '{'}, {0x80, 0x80}, {0x9C, 0x9C}, {0xC0, 0xC0},
      {0xC9, 0xC9}, {0xE0, 0xE0}, {0xFA, 0xFA}, {0xFF, 0xFF},
  };
  for (auto [code, weight] : cases) EXPECT_EQ(CompareTable[code], weight) << int(code);
}

// Collating in place gives every byte its table weight, wherever it stands
// in a stretch of any length (sixteen at a time, and the rest one by one).
TEST(CompareTable, CollatingInPlaceGivesEveryByteItsWeight) {
  // For i below 256, i * 7 wraps to every byte value once; the last 40 entries are shifted by one,
  // e.g. i = 256 gives 1793, which wraps to 1.
  std::vector<uint8_t> all(256 + 40);
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i * 7 + i / 256);
  // Starts from 0 to 16 shift the stretch against the sixteen-byte step, and the lengths fall
  // below, on and past it; the longest reach, 16 + 256, fits in the 296 bytes.
  for (std::size_t start = 0; start < 17; ++start) {
    for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 50u, 256u}) {
      std::vector<uint8_t> bytes(all.begin() + static_cast<std::ptrdiff_t>(start),
                                 all.begin() + static_cast<std::ptrdiff_t>(start + length));
      CollateInPlace(bytes);
      for (std::size_t i = 0; i < length; ++i)
        ASSERT_EQ(bytes[i], CompareTable[all[start + i]]) << start << " " << length << " " << i;
    }
  }
}

TEST(CompareRoutines, CompareOnlyTheStretchInsideTheRecords) {
  struct Case {
    std::string a, b;
    std::size_t start, len;
    int bytes;     // sign of CompareBytesFrom
    int collated;  // sign of CompareCollatedFrom
  };
  const Case cases[] = {
      {"abc", "abd", 1, 3, -1, -1},
      {"abd", "abc", 1, 3, 1, 1},
      {"abc", "abd", 1, 2, 0, 0},
      {"xbc", "abc", 2, 2, 0, 0},
      {"abc", "ABC", 1, 3, 1, 0},
      {"\x81", "\xE1", 1, 1, -1, 0},
      {"\x81", "\xE2", 1, 1, -1, -1},
      {"\xE2", "\x81", 1, 1, 1, 1},
      {"\x9B", "\xF9", 1, 1, -1, 0},
      {"a\xC0", "a\xC1", 1, 2, -1, -1},
      // Positions past the records are not compared.
      {"abc", "abd", 4, 10, 0, 0},
      {"abc", "abd", 3, 1000, -1, -1},
      {"abc", "abd", 0, 3, 0, 0},
  };
  // Reduces any int result to -1, 0 or 1, since only the sign is fixed.
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const Case& c : cases) {
    const std::span a(reinterpret_cast<const uint8_t*>(c.a.data()), c.a.size());
    const std::span b(reinterpret_cast<const uint8_t*>(c.b.data()), c.b.size());
    EXPECT_EQ(sign(CompareBytesFrom(a, b, c.start, c.len)), c.bytes) << c.a << " " << c.b << " " << c.start;
    EXPECT_EQ(sign(CompareCollatedFrom(a, b, c.start, c.len)), c.collated) << c.a << " " << c.b << " " << c.start;
  }
}

TEST(TFixRecSort, CollatedOrderPutsPointedLettersWithBaseLetters) {
  TempProgramFolder folder;
  // Lines of 4 bytes: first byte, input number, CR LF.
  const std::string input = std::string("\xE2") + "1\r\n" + "\x81" + "2\r\n" + "\xE1" + "3\r\n" + "b4\r\n" +
                            "\x81" + "5\r\n" + "A6\r\n";
  folder.WriteFile("in.dat", input);
  TFixRecSort sorter(4);
  sorter.SetMethod(SortMethod::ThreeWayMerge);
  sorter.Sort(folder.Path("in.dat").string(), folder.Path("collated.dat").string(), KeyCompare(4, 1, 1, true));
  EXPECT_EQ(folder.ReadFile("collated.dat"),
            std::string("A6\r\nb4\r\n") + "\x81" + "2\r\n" + "\xE1" + "3\r\n" + "\x81" + "5\r\n" + "\xE2" + "1\r\n");
  // By bytes both 0x81 lines come before 0xE1, and 'A' (0x41) before 'b' (0x62).
  sorter.Sort(folder.Path("in.dat").string(), folder.Path("bytes.dat").string(), KeyCompare(4, 1, 1));
  EXPECT_EQ(folder.ReadFile("bytes.dat"),
            std::string("A6\r\nb4\r\n") + "\x81" + "2\r\n" + "\x81" + "5\r\n" + "\xE1" + "3\r\n" + "\xE2" + "1\r\n");
}

}  // namespace
}  // namespace nuvel::tools
