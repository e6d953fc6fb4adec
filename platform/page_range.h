#pragma once
// The whole 4 KB pages inside a range of memory: what the system's calls on
// pages (madvise) take, where a range from the heap need not start or end on
// a page.
#include <cstddef>
#include <cstdint>

namespace nuvel::platform {

inline constexpr std::uintptr_t kSmallPage = 4096;

struct TPageRange {
  void* start = nullptr;
  std::size_t bytes = 0;  // 0 when no whole page lies inside
};

inline TPageRange WholePagesWithin(void* start, std::size_t bytes) {
  const auto begin = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t from = (begin + kSmallPage - 1) / kSmallPage * kSmallPage;
  const std::uintptr_t to = (begin + bytes) / kSmallPage * kSmallPage;
  if (to <= from) return {};
  return {reinterpret_cast<void*>(from), static_cast<std::size_t>(to - from)};
}

}  // namespace nuvel::platform
