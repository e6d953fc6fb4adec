#include "formats/utf8_windows1255.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "formats/text_form.h"
#include "formats/windows1255.h"
#include "platform/thread_start.h"
#include "platform/usable_processors.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The byte shuffle of SSSE3, where the processor has it (asked when first
// needed): GCC and Clang on x86.
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define NUVEL_UTF8_SSSE3 1
#include <tmmintrin.h>
#endif

namespace nuvel {
namespace {

// What the two bytes at a place of UTF-8 text begin with, by the two bytes
// read as one little-endian number: a character that is one Windows-1255
// byte reading back as the same character and none of zero, CR and LF, as
// that byte (low) and the character's length (high: 1 or 2); 0 for any other
// start.
const std::vector<uint16_t>& PlainStarts() {
  static const std::vector<uint16_t> table = [] {
    std::vector<uint16_t> t(0x10000, 0);
    for (unsigned b = 1; b < 0x80; ++b) {
      if (b == 10 || b == 13) continue;
      for (unsigned next = 0; next < 0x100; ++next) t[b | (next << 8)] = static_cast<uint16_t>(0x100 | b);
    }
    std::vector<uint8_t> bytes;
    for (char16_t cp = 0x80; cp < 0x800; ++cp) {
      bytes.clear();
      if (!EncodeWindows1255Char(cp, bytes) || bytes.size() != 1 || Windows1255ToUnicode(bytes[0]) != cp) continue;
      const unsigned lead = 0xC0u | (cp >> 6), cont = 0x80u | (cp & 0x3Fu);
      t[lead | (cont << 8)] = static_cast<uint16_t>(0x200 | bytes[0]);
    }
    return t;
  }();
  return table;
}

// The UTF-8 of each Windows-1255 byte: its bytes in the low three bytes of
// the value (first byte lowest), their count in the top byte.
const std::array<uint32_t, 256>& Utf8OfBytes() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    std::vector<uint8_t> utf8;
    for (int b = 0; b < 256; ++b) {
      utf8.clear();
      AppendUtf8(utf8, Windows1255ToUnicode(static_cast<uint8_t>(b)));
      uint32_t v = static_cast<uint32_t>(utf8.size()) << 24;
      for (std::size_t k = 0; k < utf8.size(); ++k) v |= static_cast<uint32_t>(utf8[k]) << (8 * k);
      t[b] = v;
    }
    return t;
  }();
  return table;
}

}  // namespace

namespace {

// CheckUtf8 over the sequences that begin in [from, to) of `bytes` (the
// last may end past `to`).
TUtf8Check CheckUtf8Range(std::span<const uint8_t> bytes, std::size_t from, std::size_t to) {
  TUtf8Check r;
  const uint8_t* p = bytes.data();
  const std::size_t n = to;
  std::size_t i = from;
  while (i < n) {
#if defined(__SSE2__)
    // Sixteen bytes at a time while they are ASCII and two-byte sequences:
    // every byte of 0x80 or more is a lead byte C2-DF directly followed by a
    // continuation byte 80-BF, or such a continuation byte after its lead.
    // A lead at a block's end carries into the next block.
    unsigned carry = 0;
    while (i + 16 <= n) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(x));
      if (high == 0) {
        if (carry != 0) break;
        i += 16;
        continue;
      }
      // As signed bytes: continuation bytes are -128 to -65, leads -62 to -33.
      const unsigned cont = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(x, _mm_set1_epi8(-64))));
      const unsigned lead = static_cast<unsigned>(_mm_movemask_epi8(
          _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(-63)), _mm_cmplt_epi8(x, _mm_set1_epi8(-32)))));
      if ((lead | cont) != high || cont != (((lead << 1) | carry) & 0xFFFFu)) break;
      r.multiByte = true;
      carry = lead >> 15;
      i += 16;
    }
    // A lead whose continuation was not seen is read again below.
    if (carry != 0) --i;
#endif
    // Character by character through the next sixteen bytes (a sequence
    // that began there read whole), or to the end.
    const std::size_t stop = std::min(n, i + 16);
    while (i < stop) {
      if (p[i] < 0x80) {
        ++i;
        continue;
      }
      char32_t cp = 0;
      const std::size_t length = DecodeUtf8(bytes, i, cp);
      if (length == 0) {
        r.valid = false;
        return r;
      }
      r.multiByte = true;
      i += length;
    }
  }
  return r;
}

}  // namespace

TUtf8Check CheckUtf8(std::span<const uint8_t> bytes) {
  // A large text is checked in ranges on threads of their own, each range
  // starting at the first byte that is no continuation byte (three at most
  // are passed over: a fourth is no UTF-8 and is found where it stands).
  constexpr std::size_t kRangeBytes = std::size_t{4} << 20;
  const std::size_t ranges = std::min<std::size_t>({bytes.size() / kRangeBytes, platform::UsableProcessors(), 8});
  if (ranges < 2) return CheckUtf8Range(bytes, 0, bytes.size());
  std::vector<std::size_t> starts(ranges + 1, bytes.size());
  for (std::size_t k = 0; k < ranges; ++k) {
    std::size_t at = bytes.size() / ranges * k;
    for (int passed = 0; k > 0 && passed < 3 && at < bytes.size() && (bytes[at] & 0xC0) == 0x80; ++passed) ++at;
    starts[k] = at;
  }
  std::vector<TUtf8Check> found(ranges);
  const auto check = [&bytes, &starts, &found](std::size_t k) {
    found[k] = CheckUtf8Range(bytes, starts[k], starts[k + 1]);
  };
  {
    // Where the system gives no more threads, the calling thread checks the
    // ranges left.
    platform::JoinedThreads threads;
    std::size_t k = 1;
    while (k < ranges && threads.Start([&check, k] { check(k); })) ++k;
    for (std::size_t rest = k; rest < ranges; ++rest) check(rest);
    check(0);
  }
  TUtf8Check r;
  for (const TUtf8Check& f : found) {
    r.valid = r.valid && f.valid;
    r.multiByte = r.multiByte || f.multiByte;
  }
  return r;
}

namespace {

// One character by table at `i` of `p` (`n` bytes), when it is plain: its
// byte goes to `out` and the character's length is returned; 0 otherwise.
// The last byte of the text is read with a zero after it.
inline std::size_t PlainCharByTable(const uint16_t* starts, const uint8_t* p, std::size_t n, std::size_t i,
                                    uint8_t* out) {
  const uint16_t start = i + 1 < n ? starts[p[i] | (p[i + 1] << 8)] : starts[p[i]];
  *out = static_cast<uint8_t>(start);
  return start >> 8;
}

TUtf8Run PlainRunByTable(std::span<const uint8_t> in, uint8_t* out, std::size_t room) {
  const uint16_t* starts = PlainStarts().data();
  const uint8_t* p = in.data();
  const std::size_t n = in.size();
  std::size_t i = 0, w = 0;
  while (i < n && w < room) {
    const std::size_t length = PlainCharByTable(starts, p, n, i, out + w);
    if (length == 0) break;
    i += length;
    ++w;
  }
  return {i, w};
}

#if defined(__SSE2__)
TUtf8Run PlainRunSse2(std::span<const uint8_t> in, uint8_t* out, std::size_t room) {
  const uint16_t* starts = PlainStarts().data();
  const uint8_t* p = in.data();
  const std::size_t n = in.size();
  std::size_t i = 0, w = 0;
  if (n == 0 || room == 0) return {0, 0};
  for (;;) {
    std::size_t scalarStop = n;
    if (i + 16 <= n && room - w >= 16) {
      // Sixteen ASCII bytes, none a zero or a line end, go at once; before
      // another byte, those in front of it do, and the next sixteen bytes
      // are read a character at a time.
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      const __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_setzero_si128()),
                                         _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(10)),
                                                      _mm_cmpeq_epi8(x, _mm_set1_epi8(13))));
      const unsigned other = static_cast<unsigned>(_mm_movemask_epi8(x) | _mm_movemask_epi8(stops));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + w), x);
      if (other == 0) {
        i += 16;
        w += 16;
        continue;
      }
      const std::size_t plain = static_cast<std::size_t>(std::countr_zero(other));
      scalarStop = i + 16;
      i += plain;
      w += plain;
    }
    while (i < scalarStop && w < room) {
      const std::size_t length = PlainCharByTable(starts, p, n, i, out + w);
      if (length == 0) return {i, w};
      i += length;
      ++w;
    }
    if (i >= n || w >= room) return {i, w};
  }
}
#endif

#if defined(NUVEL_UTF8_SSSE3)
// For each set of eight bytes to keep (a bit each), the places of those
// bytes in order, to gather them to the front with a byte shuffle; and how
// many there are.
struct TKeepShuffles {
  alignas(16) uint8_t places[256][16];
  uint8_t count[256];
};
const TKeepShuffles& KeepShuffles() {
  static const TKeepShuffles table = [] {
    TKeepShuffles t{};
    for (unsigned keep = 0; keep < 256; ++keep) {
      unsigned k = 0;
      for (unsigned bit = 0; bit < 8; ++bit) {
        if ((keep >> bit) & 1u) t.places[keep][k++] = static_cast<uint8_t>(bit);
      }
      for (unsigned rest = k; rest < 16; ++rest) t.places[keep][rest] = 0x80;  // a zero byte
      t.count[keep] = static_cast<uint8_t>(k);
    }
    return t;
  }();
  return table;
}

// The bytes of `bytes` at the places set in `keep` (sixteen bits), put in
// order at `out + w`, eight places at a time; w moves past them. Sixteen
// bytes from `out + w` may be written.
__attribute__((target("ssse3"))) inline void GatherKept(const TKeepShuffles& shuffles, __m128i bytes, unsigned keep,
                                                          uint8_t* out, std::size_t& w) {
  const unsigned low = keep & 0xFFu, upper = keep >> 8;
  const __m128i lowPlaces = _mm_load_si128(reinterpret_cast<const __m128i*>(shuffles.places[low]));
  const __m128i upperPlaces = _mm_or_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(shuffles.places[upper])),
                                           _mm_set1_epi8(8));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + w), _mm_shuffle_epi8(bytes, lowPlaces));
  w += shuffles.count[low];
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + w), _mm_shuffle_epi8(bytes, upperPlaces));
  w += shuffles.count[upper];
}

// Sixteen bytes at a time while they are ASCII other than zero, CR and LF,
// and Hebrew letters and points: the two bytes D6 or D7 and a continuation
// byte of a character from U+05B0 to U+05EA that the code page holds, whose
// byte is the character less 0x4F0 (the continuation byte plus 0x10 after
// D6, plus 0x50 after D7). A letter whose lead byte ends a block is decoded
// with it, and its continuation byte opening the next block passed over, so
// that each block begins sixteen bytes after the last one without waiting
// for what that one held. A block is taken up to its first other byte; the
// bytes kept are gathered eight at a time with a byte shuffle. Returns after
// the last character taken: before a character it cannot take, or where
// fewer than seventeen bytes or sixteen places are left; any byte up to
// `room` may be written.
__attribute__((target("ssse3"))) void PlainBlocksSsse3(const uint8_t* p, std::size_t n, std::size_t& i,
                                                          uint8_t* out, std::size_t room, std::size_t& w) {
  const TKeepShuffles& shuffles = KeepShuffles();
  const __m128i d6 = _mm_set1_epi8(static_cast<char>(0xD6));
  const __m128i d7 = _mm_set1_epi8(static_cast<char>(0xD7));
  // 1 when the block's first byte is the continuation of a letter decoded
  // with the block before.
  unsigned carried = 0;
  while (i + 17 <= n && room - w >= 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(x));
    const __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_setzero_si128()),
                                       _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(10)),
                                                    _mm_cmpeq_epi8(x, _mm_set1_epi8(13))));
    const unsigned ascii = ~(high | static_cast<unsigned>(_mm_movemask_epi8(stops))) & 0xFFFFu;
    if (ascii == 0xFFFFu) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + w), x);
      i += 16;
      w += 16;
      continue;
    }
    // Each place's next byte.
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
    const __m128i isD6 = _mm_cmpeq_epi8(x, d6);
    const __m128i isD7 = _mm_cmpeq_epi8(x, d7);
    const __m128i byte = _mm_add_epi8(next, _mm_or_si128(_mm_and_si128(isD6, _mm_set1_epi8(0x10)),
                                                         _mm_and_si128(isD7, _mm_set1_epi8(0x50))));
    // As signed bytes: continuation bytes are -128 to -65; the code page's
    // bytes C0-D3 are -64 to -45, E0-FA -32 to -6.
    const __m128i continued = _mm_cmplt_epi8(next, _mm_set1_epi8(-64));
    const __m128i held = _mm_or_si128(_mm_and_si128(_mm_cmpgt_epi8(byte, _mm_set1_epi8(-65)),
                                                    _mm_cmplt_epi8(byte, _mm_set1_epi8(-44))),
                                      _mm_and_si128(_mm_cmpgt_epi8(byte, _mm_set1_epi8(-33)),
                                                    _mm_cmplt_epi8(byte, _mm_set1_epi8(-5))));
    const __m128i letter = _mm_and_si128(_mm_or_si128(isD6, isD7), _mm_and_si128(continued, held));
    const unsigned leads = static_cast<unsigned>(_mm_movemask_epi8(letter));
    const unsigned keep = ascii | leads;
    const unsigned taken = (keep | (leads << 1) | carried) & 0xFFFFu;
    // A letter's byte in its lead's place, ASCII as it is.
    const __m128i bytes = _mm_or_si128(_mm_and_si128(letter, byte), _mm_andnot_si128(letter, x));
    if (taken == 0xFFFFu) {
      GatherKept(shuffles, bytes, keep, out, w);
      i += 16;
      carried = leads >> 15;
      continue;
    }
    // The characters before the first other byte (never a letter's
    // continuation byte, which is taken with its letter), and no more.
    const unsigned length = static_cast<unsigned>(std::countr_zero(~taken));
    GatherKept(shuffles, bytes, keep & ((1u << length) - 1u), out, w);
    i += length;
    return;
  }
  i += carried;
}

TUtf8Run PlainRunSsse3(std::span<const uint8_t> in, uint8_t* out, std::size_t room) {
  const uint16_t* starts = PlainStarts().data();
  const uint8_t* p = in.data();
  const std::size_t n = in.size();
  std::size_t i = 0, w = 0;
  for (;;) {
    PlainBlocksSsse3(p, n, i, out, room, w);
    // The character the blocks stopped at by table; near the end of the
    // text or of the room, all that is left.
    const bool blocksLeft = i + 17 <= n && room - w >= 16;
    do {
      if (i >= n || w >= room) return {i, w};
      const std::size_t length = PlainCharByTable(starts, p, n, i, out + w);
      if (length == 0) return {i, w};
      i += length;
      ++w;
    } while (!blocksLeft);
  }
}

bool HasSsse3() {
  static const bool has = [] {
    __builtin_cpu_init();  // in case this runs before the runtime has asked
    return __builtin_cpu_supports("ssse3") != 0;
  }();
  return has;
}
#endif

}  // namespace

std::vector<TUtf8Road> Utf8RoadsHere() {
  std::vector<TUtf8Road> roads = {TUtf8Road::Table};
#if defined(__SSE2__)
  roads.push_back(TUtf8Road::Ascii16);
#endif
#if defined(NUVEL_UTF8_SSSE3)
  if (HasSsse3()) roads.push_back(TUtf8Road::Hebrew16);
#endif
  return roads;
}

TUtf8Run DecodeUtf8PlainRunBy(TUtf8Road road, std::span<const uint8_t> in, uint8_t* out, std::size_t room) {
  switch (road) {
    case TUtf8Road::Table: break;
    case TUtf8Road::Ascii16:
#if defined(__SSE2__)
      return PlainRunSse2(in, out, room);
#else
      break;
#endif
    case TUtf8Road::Hebrew16:
#if defined(NUVEL_UTF8_SSSE3)
      if (HasSsse3()) return PlainRunSsse3(in, out, room);
#endif
      break;
  }
  return PlainRunByTable(in, out, room);
}

TUtf8Run DecodeUtf8PlainRun(std::span<const uint8_t> in, uint8_t* out, std::size_t room) {
  // The fastest road this processor has, the last of those listed.
  static const TUtf8Road fastest = Utf8RoadsHere().back();
  return DecodeUtf8PlainRunBy(fastest, in, out, room);
}

void AppendWindows1255AsUtf8(std::span<const uint8_t> bytes, std::vector<uint8_t>& out) {
  const auto& utf8 = Utf8OfBytes();
  const std::size_t before = out.size();
  // Three bytes a character at most, and one more that a character's
  // four-byte store may touch.
  out.resize(before + 3 * bytes.size() + 1);
  uint8_t* o = out.data() + before;
  const uint8_t* p = bytes.data();
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
#if defined(__SSE2__)
    if (i + 16 <= n) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      if (_mm_movemask_epi8(x) == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), x);
        o += 16;
        i += 16;
        continue;
      }
    }
    const std::size_t stop = std::min(n, i + 16);
#else
    const std::size_t stop = n;
#endif
    for (; i < stop; ++i) {
      const uint32_t v = utf8[p[i]];
      std::memcpy(o, &v, 4);
      o += v >> 24;
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
}

}  // namespace nuvel
