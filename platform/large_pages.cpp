#include "platform/large_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <fstream>
#include <string>

#include "platform/page_range.h"

namespace nuvel::platform {

namespace {

// Whether the system gives large pages to memory offered for them only
// when it has them at hand, read once from its setting.
bool LargePagesWithoutStall() {
  static const bool withoutStall = [] {
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/defrag");
    std::string setting;
    std::getline(file, setting);
    return LargePageAdviceWaitsNot(setting);
  }();
  return withoutStall;
}

// How many large pages the system's free memory holds whole now; 0 where
// it cannot be read.
std::size_t FreeLargePagesNow() {
  const long page = ::sysconf(_SC_PAGESIZE);
  if (page <= 0 || kLargePage % static_cast<std::size_t>(page) != 0) return 0;
  std::ifstream file("/proc/buddyinfo");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return FreeLargePages(text, static_cast<unsigned>(std::countr_zero(kLargePage / static_cast<std::size_t>(page))));
}

}  // namespace

std::size_t FreeLargePages(std::string_view buddyInfo, unsigned largeOrder) {
  std::size_t pages = 0;
  while (!buddyInfo.empty()) {
    const std::size_t eol = std::min(buddyInfo.find('\n'), buddyInfo.size());
    std::string_view line = buddyInfo.substr(0, eol);
    buddyInfo.remove_prefix(std::min(eol + 1, buddyInfo.size()));
    // "Node 0, zone   Normal   8814   3379 ...": the counts follow the zone's name.
    const std::size_t zone = line.find("zone");
    if (zone == std::string_view::npos) continue;
    line.remove_prefix(zone + 4);
    const std::size_t name = line.find_first_not_of(' ');
    if (name == std::string_view::npos) continue;
    line.remove_prefix(name);
    line.remove_prefix(std::min(line.find(' '), line.size()));
    std::size_t linePages = 0;
    unsigned order = 0;
    bool readable = true;
    for (;;) {
      const std::size_t at = line.find_first_not_of(" \t\r");
      if (at == std::string_view::npos) break;
      line.remove_prefix(at);
      uint64_t count = 0;
      const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), count);
      if (ec != std::errc()) {
        readable = false;
        break;
      }
      line.remove_prefix(static_cast<std::size_t>(end - line.data()));
      if (order >= largeOrder && order - largeOrder < 32) {
        linePages += static_cast<std::size_t>(count) << (order - largeOrder);
      }
      ++order;
    }
    if (readable) pages += linePages;
  }
  return pages;
}

bool LargePageAdviceWaitsNot(std::string_view defragSetting) {
  const std::size_t open = defragSetting.find('[');
  const std::size_t close = defragSetting.find(']', open);
  if (open == std::string_view::npos || close == std::string_view::npos) return false;
  const std::string_view chosen = defragSetting.substr(open + 1, close - open - 1);
  return chosen == "defer" || chosen == "never";
}

void* MapLargeBlock(std::size_t bytes, bool largePages) {
  const std::size_t size = WholeLargePages(bytes == 0 ? 1 : bytes);
  // Mapped one large page longer, then trimmed to a large-page boundary at
  // both ends, so that every large page of the block can be a real one.
  void* raw = ::mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = WholeLargePages(start);
  if (aligned > start) ::munmap(raw, aligned - start);
  const std::uintptr_t tail = start + size + kLargePage - (aligned + size);
  if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + size), tail);
  void* block = reinterpret_cast<void*>(aligned);
  if (largePages) AdviseLargePages(block, size);
  return block;
}

void UnmapLargeBlock(void* block, std::size_t bytes) {
  if (block != nullptr) ::munmap(block, WholeLargePages(bytes == 0 ? 1 : bytes));
}

void AdviseLargePages(void* start, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  // Where the system would make a large page whole by moving memory, it
  // need not while free ones are at hand: the offer is made when there are
  // free ones for twice the range, so that other programs' needs meanwhile
  // still leave enough.
  if (LargePagesWithoutStall() || FreeLargePagesNow() >= 2 * WholeLargePages(bytes) / kLargePage) {
    // Large pages go to the whole large ones inside.
    const TPageRange pages = WholePagesWithin(start, bytes);
    if (pages.bytes > 0) ::madvise(pages.start, pages.bytes, MADV_HUGEPAGE);
  }
#else
  (void)start;
  (void)bytes;
#endif
}

}  // namespace nuvel::platform
