// Memory made present ahead of its writes keeps what the writing thread
// puts there, however the two meet, and is present afterwards; a range
// given back to the system before its turn comes is passed over.
#include "platform/page_prefault.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "platform/large_pages.h"

namespace nuvel::platform {
namespace {

// How many of the pages of a block are in memory.
std::size_t PresentPages(void* block, std::size_t bytes) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> present((bytes + page - 1) / page);
  if (::mincore(block, bytes, present.data()) != 0) return 0;
  std::size_t count = 0;
  for (const unsigned char p : present) count += p & 1;
  return count;
}

TEST(PagePrefault, WritesMadeMeanwhileAreKeptAndThePagesArePresent) {
  constexpr std::size_t kBytes = 4 * kLargePage;
  auto* block = static_cast<uint8_t*>(MapLargeBlock(kBytes, false));
  ASSERT_NE(block, nullptr);
  PrefaultAhead(block, kBytes);
  // Written from the start as the other thread goes: every 4 KB page gets
  // its number.
  for (std::size_t at = 0; at < kBytes; at += 4096) block[at] = static_cast<uint8_t>(at / 4096 + 1);
  WaitForPrefaults();
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  EXPECT_EQ(PresentPages(block, kBytes), kBytes / page);
  for (std::size_t at = 0; at < kBytes; at += 4096) {
    ASSERT_EQ(block[at], static_cast<uint8_t>(at / 4096 + 1)) << at;
    ASSERT_EQ(block[at + 1], 0) << at;
  }
  UnmapLargeBlock(block, kBytes);
}

TEST(PagePrefault, ARangeGivenBackBeforeItsTurnIsPassedOver) {
  for (int round = 0; round < 20; ++round) {
    void* block = MapLargeBlock(kLargePage, false);
    ASSERT_NE(block, nullptr);
    PrefaultAhead(block, kLargePage);
    UnmapLargeBlock(block, kLargePage);
  }
  WaitForPrefaults();
  // Asking again still works.
  auto* block = static_cast<uint8_t*>(MapLargeBlock(kLargePage, false));
  PrefaultAhead(block, kLargePage);
  WaitForPrefaults();
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  EXPECT_EQ(PresentPages(block, kLargePage), kLargePage / page);
  UnmapLargeBlock(block, kLargePage);
}

}  // namespace
}  // namespace nuvel::platform
