// Large pages are offered only where the system's setting makes no program
// wait for them or free ones are at hand, and large blocks are aligned and
// usable either way.
#include "platform/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string_view>

namespace nuvel::platform {
namespace {

TEST(LargePages, OfferedOnlyWhereTheSystemDoesNotWait) {
  struct Case {
    const char* setting;
    bool offered;
  } const cases[] = {
      {"always defer defer+madvise [madvise] never", false},
      {"[always] defer defer+madvise madvise never", false},
      {"always defer [defer+madvise] madvise never", false},
      {"always [defer] defer+madvise madvise never", true},
      {"always defer defer+madvise madvise [never]", true},
      {"[never]", true},
      {"", false},
      {"always defer", false},
      {"[defer", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LargePageAdviceWaitsNot(c.setting), c.offered) << c.setting;
}

TEST(LargePages, FreeLargePagesCountsWholePiecesOfEveryZone) {
  // Three zones as the system lists them: orders 0 to 10, pages of 4 KB,
  // so order 9 is one large page and order 10 two.
  const std::string_view machine =
      "Node 0, zone      DMA      0      0      0      0      0      0      0      0      1      1      3 \n"
      "Node 0, zone    DMA32   1539    594    254    148    118     66     56     23     17     36    710 \n"
      "Node 0, zone   Normal   8814   3379  21288  14447   1876   1390   1669   1006    406    149    225 \n";
  struct Case {
    const char* what;
    std::string_view text;
    unsigned order;
    std::size_t pages;
  } const cases[] = {
      // DMA 1 + 3 * 2, DMA32 36 + 710 * 2, Normal 149 + 225 * 2.
      {"a machine's list", machine, 9, 7 + 1456 + 599},
      // Order 10 alone: 3 + 710 + 225.
      {"larger large pages", machine, 10, 938},
      // Order 8 and up, counted in pieces of 2^8 pages: DMA 1 + 2 + 12,
      // DMA32 17 + 72 + 2840, Normal 406 + 298 + 900.
      {"smaller large pages", machine, 8, 15 + 2929 + 1604},
      {"no piece that large", machine, 11, 0},
      {"nothing listed", "", 9, 0},
      {"no line end at the end", "Node 0, zone Normal 0 0 0 0 0 0 0 0 0 4", 9, 4},
      {"a line that is not a zone's", "Node 0, DMA 0 0 0 0 0 0 0 0 0 4\n", 9, 0},
      {"a count that is not a number", "Node 0, zone Normal 0 0 0 0 0 0 0 0 0 x4 5\nNode 1, zone Normal 0 0 0 0 0 0 0 0 0 2\n", 9, 2},
      {"a zone without counts", "Node 0, zone Normal\n", 9, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FreeLargePages(c.text, c.order), c.pages) << c.what;
}

TEST(LargePages, BlocksAreAlignedZeroedAndWritable) {
  for (const bool large : {false, true}) {
    for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, kLargePage, kLargePage + 1}) {
      auto* block = static_cast<uint8_t*>(MapLargeBlock(bytes, large));
      ASSERT_NE(block, nullptr) << bytes;
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kLargePage, 0u) << bytes;
      const std::size_t size = WholeLargePages(bytes == 0 ? 1 : bytes);
      EXPECT_EQ(block[0], 0);
      EXPECT_EQ(block[size - 1], 0);
      std::memset(block, 0x5A, size);
      EXPECT_EQ(block[size - 1], 0x5A);
      UnmapLargeBlock(block, bytes);
    }
  }
}

}  // namespace
}  // namespace nuvel::platform
