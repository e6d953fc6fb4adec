#include "tools/record_compare.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ascii_case.h"

namespace nuvel::tools {

namespace {

constexpr std::array<uint8_t, 256> MakeCompareTable() {
  std::array<uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = c < 0x80 ? platform::AsciiUpper(uint8_t(c)) : uint8_t(c);
  // Pointed letters 0x81-0x9B collate with their base letters; vowel points
  // keep their own codes.
  constexpr uint8_t kBase[] = {
      0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6,  // 0x81-0x86
      0xEA,                                // 0x87
      0xE8, 0xE9, 0xEA, 0xEB, 0xEC,        // 0x88-0x8C
      0xE6,                                // 0x8D
      0xEE,                                // 0x8E
      0xEC,                                // 0x8F
      0xF0, 0xF1,                          // 0x90, 0x91
      0xEA,                                // 0x92
      0xEC,                                // 0x93
      0xF4,                                // 0x94
      0xF9,                                // 0x95
      0xF6, 0xF7,                          // 0x96, 0x97
      0xF9,                                // 0x98
      0xF9, 0xFA,                          // 0x99, 0x9A
      0xF9,                                // 0x9B
  };
  for (int i = 0; i < int(sizeof kBase); ++i) table[0x81 + i] = kBase[i];
  return table;
}

// The part of start .. start + len - 1 (from 1) that lies inside both records.
bool Stretch(std::size_t sizeA, std::size_t sizeB, std::size_t start, std::size_t len, std::size_t& from,
             std::size_t& count) {
  if (start == 0) {
    if (len == 0) return false;
    start = 1;
    --len;
  }
  from = start - 1;
  const std::size_t size = std::min(sizeA, sizeB);
  if (from >= size) return false;
  count = std::min(len, size - from);
  return count > 0;
}

}  // namespace

const std::array<uint8_t, 256> CompareTable = MakeCompareTable();

void CollateInPlace(std::span<uint8_t> bytes) {
  std::size_t i = 0;
#if defined(__SSE2__)
  // Bytes within [lo, hi] as 0xFF: the byte less `lo` is at most hi - lo.
  auto inRange = [](__m128i x, uint8_t lo, uint8_t hi) {
    const __m128i t = _mm_sub_epi8(x, _mm_set1_epi8(static_cast<char>(lo)));
    return _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(static_cast<char>(hi - lo))), t);
  };
  for (; i + 16 <= bytes.size(); i += 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
    // Lower-case letters lose their 0x20; the pointed letters, far fewer,
    // go through the table.
    x = _mm_sub_epi8(x, _mm_and_si128(inRange(x, 'a', 'z'), _mm_set1_epi8(0x20)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes.data() + i), x);
    for (unsigned pointed = static_cast<unsigned>(_mm_movemask_epi8(inRange(x, 0x81, 0x9B))); pointed != 0;
         pointed &= pointed - 1) {
      uint8_t& b = bytes[i + static_cast<std::size_t>(std::countr_zero(pointed))];
      b = CompareTable[b];
    }
  }
#endif
  for (; i < bytes.size(); ++i) bytes[i] = CompareTable[bytes[i]];
}

int CompareBytesFrom(std::span<const uint8_t> a, std::span<const uint8_t> b, std::size_t start, std::size_t len) {
  std::size_t from = 0;
  std::size_t count = 0;
  if (!Stretch(a.size(), b.size(), start, len, from, count)) return 0;
  return std::memcmp(a.data() + from, b.data() + from, count);
}

int CompareCollatedFrom(std::span<const uint8_t> a, std::span<const uint8_t> b, std::size_t start,
                        std::size_t len) {
  std::size_t from = 0;
  std::size_t count = 0;
  if (!Stretch(a.size(), b.size(), start, len, from, count)) return 0;
  for (std::size_t i = from; i < from + count; ++i) {
    const int d = int(CompareTable[a[i]]) - int(CompareTable[b[i]]);
    if (d != 0) return d;
  }
  return 0;
}

}  // namespace nuvel::tools
