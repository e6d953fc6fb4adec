#include "core/border_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/border_classes.h"
#include "core/border_order_brackets.h"
#include "core/border_whole_words.h"
#include "core/bracket_pairs.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nuvel {
namespace {

using border::Dir;
using border::Mirrored;
using border::Raw;
using border::RawClassOf;
using border::MirroredOf;
using border::ByteTable;

// Bit (1 << class) of a byte's class, and bit 8 for a bracket.
constexpr std::array<uint16_t, 256> kClassBits = ByteTable<uint16_t>([](uint8_t b) {
  return static_cast<uint16_t>((1u << static_cast<unsigned>(RawClassOf(b))) | (MirroredOf(b) != b ? 1u << 8 : 0u));
});

// Buffers a thread reuses from line to line: turning a file's lines on
// load and save allocates nothing per line.
struct Scratch {
  std::vector<Raw> raw;
  std::vector<Dir> d;
  std::vector<Dir> reversed;
  std::vector<uint8_t> turned;
  std::vector<uint8_t> back;
  std::vector<uint32_t> turnedPlaces;
};

Scratch& Buffers() {
  thread_local Scratch scratch;
  return scratch;
}

const std::vector<Dir>& Classes(std::span<const uint8_t> line, Scratch& s) {
  border::LineClasses(line, s.raw, s.d);
  return s.d;
}

// The places that follow a line's bytes through a turn, when asked for:
// at[k] moves with byte k of the line (or stretch) being turned.
struct Places {
  uint32_t* at = nullptr;
  Places From(std::size_t k) const { return {at ? at + k : nullptr}; }
};

// The `sizeof(T)` bytes at `front` and the as many ending at `backEnd`
// swapped, each reversed: one step of reversing a run from both ends.
template <class T>
void SwapEndsReversed(uint8_t* front, uint8_t* backEnd) {
  T a, b;
  std::memcpy(&a, front, sizeof(T));
  std::memcpy(&b, backEnd - sizeof(T), sizeof(T));
  if constexpr (sizeof(T) == 8) {
    a = __builtin_bswap64(a);
    b = __builtin_bswap64(b);
  } else {
    a = __builtin_bswap32(a);
    b = __builtin_bswap32(b);
  }
  std::memcpy(front, &b, sizeof(T));
  std::memcpy(backEnd - sizeof(T), &a, sizeof(T));
}

void Reverse(std::span<uint8_t> line, std::size_t from, std::size_t to, Places p) {
  if (p.at) std::reverse(p.at + from, p.at + to);
  // Eight bytes from each end at a time, each eight reversed in a register:
  // a run of a few words takes a few steps instead of a step a byte.
  uint8_t* front = line.data() + from;
  uint8_t* back = line.data() + to;
  while (back - front >= 16) {
    SwapEndsReversed<uint64_t>(front, back);
    front += 8;
    back -= 8;
  }
  // Fewer than sixteen left: the first and the last eight, four or two
  // bytes (which overlap where fewer are left) swapped and reversed at once.
  const std::ptrdiff_t left = back - front;
  if (left >= 8) {
    SwapEndsReversed<uint64_t>(front, back);
  } else if (left >= 4) {
    SwapEndsReversed<uint32_t>(front, back);
  } else if (left >= 2) {
    std::swap(front[0], back[-1]);
  }
}

// Each maximal run of numbers in [from, from + cls.size()) reversed in
// place; cls[k] is the class of line[from + k].
void ReverseNumbers(std::span<uint8_t> line, std::span<const Dir> cls, std::size_t from, Places p) {
  std::size_t i = 0;
  while (i < cls.size()) {
    if (cls[i] != Dir::Number) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < cls.size() && cls[end] == Dir::Number) ++end;
    Reverse(line, from + i, from + end, p);
    i = end;
  }
}

// Mirrors the brackets of line[from, to).
void MirrorBrackets(std::span<uint8_t> line, std::size_t from, std::size_t to) {
  for (std::size_t k = from; k < to; ++k) line[k] = Mirrored(line[k]);
}

// A Hebrew document's turn, stretch by stretch: only a stretch without
// Hebrew that holds a letter or a digit has runs, and only its classes are
// worked out (a neighbour outside a stretch is Hebrew, which joins nothing,
// so they are the classes the whole line would give it).
void HebrewDocument(std::span<uint8_t> line, Scratch& s, Places p) {
  const std::size_t n = line.size();
  constexpr unsigned kLetters = 1u << static_cast<unsigned>(Raw::L);
  constexpr unsigned kDigits = 1u << static_cast<unsigned>(Raw::EN);
  constexpr unsigned kHebrew = 1u << static_cast<unsigned>(Raw::R);
  std::size_t i = 0;
  while (i < n) {
    if (kClassBits[line[i]] & kHebrew) {
      ++i;
      continue;
    }
    // The stretch up to the next Hebrew, with the classes it holds, and its
    // first and last Latin letter.
    std::size_t end = i;
    unsigned present = 0;
    std::size_t firstLetter = n, lastLetter = 0;
    for (; end < n; ++end) {
      const unsigned bits = kClassBits[line[end]];
      if (bits & kHebrew) break;
      if (bits & kLetters) {
        firstLetter = std::min(firstLetter, end);
        lastLetter = end + 1;
      }
      present |= bits;
    }
    if ((present & (kLetters | kDigits)) == 0) {
      // Right to left, a bracket shows the other way round.
      if (present & (1u << 8)) MirrorBrackets(line, i, end);
      i = end;
      continue;
    }
    if ((present & kDigits) == 0) {
      // Without digits nothing joins: the run is the stretch from its first
      // to its last letter, reversed; brackets outside it show the other
      // way round.
      if (present & (1u << 8)) {
        MirrorBrackets(line, i, firstLetter);
        MirrorBrackets(line, lastLetter, end);
      }
      Reverse(line, firstLetter, lastLetter, p);
      i = end;
      continue;
    }
    const std::span<uint8_t> stretch = line.subspan(i, end - i);
    const Places sp = p.From(i);
    const std::vector<Dir>& d = Classes(stretch, s);
    // The stretch cut to its first and last letter or digit.
    std::size_t first = 0;
    while (d[first] == Dir::Neutral) ++first;
    std::size_t last = d.size();
    while (d[last - 1] == Dir::Neutral) --last;
    MirrorBrackets(stretch, 0, first);
    MirrorBrackets(stretch, last, d.size());
    if (present & kLetters) {
      Reverse(stretch, first, last, sp);
    } else {
      ReverseNumbers(stretch, std::span<const Dir>(d).subspan(first, last - first), first, sp);
      for (std::size_t k = first; k < last; ++k) {
        if (d[k] != Dir::Number) stretch[k] = Mirrored(stretch[k]);
      }
    }
    i = end;
  }
}

void EnglishDocument(std::span<uint8_t> line, const std::vector<Dir>& d, Scratch& s, Places p) {
  const std::size_t n = line.size();
  std::size_t i = 0;
  while (i < n) {
    if (d[i] == Dir::Latin) {
      ++i;
      continue;
    }
    // A stretch without Latin letters, cut to its first and last Hebrew.
    std::size_t end = i;
    while (end < n && d[end] != Dir::Latin) ++end;
    std::size_t first = i;
    while (first < end && d[first] != Dir::Hebrew) ++first;
    std::size_t last = end;
    while (last > first && d[last - 1] != Dir::Hebrew) --last;
    if (first < last) {
      // The run reversed; inside it numbers still read left to right and
      // brackets show the other way round.
      Reverse(line, first, last, p);
      std::vector<Dir>& reversed = s.reversed;
      reversed.assign(d.begin() + static_cast<std::ptrdiff_t>(first), d.begin() + static_cast<std::ptrdiff_t>(last));
      std::reverse(reversed.begin(), reversed.end());
      ReverseNumbers(line, reversed, first, p);
      for (std::size_t k = first; k < last; ++k) {
        if (reversed[k - first] == Dir::Neutral) line[k] = Mirrored(line[k]);
      }
    }
    i = end;
  }
}

// Bit 0: a Hebrew byte; bit 1: a Latin letter; bit 2: a digit or a bracket.
constexpr std::array<uint8_t, 256> kLetterKind = ByteTable<uint8_t>([](uint8_t b) {
  const Raw c = RawClassOf(b);
  return static_cast<uint8_t>((c == Raw::R ? 1 : 0) | (c == Raw::L ? 2 : 0) |
                              (c == Raw::EN || MirroredOf(b) != b ? 4 : 0));
});

// Where a block of up to 64 bytes holds Hebrew, Latin letters and digits or
// brackets: bit k for byte k.
struct BlockKinds {
  uint64_t hebrew = 0;
  uint64_t latin = 0;
  uint64_t special = 0;
};

[[maybe_unused]] BlockKinds KindsByTable(const uint8_t* p, std::size_t m) {
  BlockKinds k;
  for (std::size_t i = 0; i < m; ++i) {
    const uint64_t kind = kLetterKind[p[i]];
    k.hebrew |= (kind & 1) << i;
    k.latin |= ((kind >> 1) & 1) << i;
    k.special |= (kind >> 2) << i;
  }
  return k;
}

#if defined(__SSE2__)
// Bytes of `x` within [lo, hi], as 0xFF.
inline __m128i InRange(__m128i x, uint8_t lo, uint8_t hi) {
  const __m128i t = _mm_sub_epi8(x, _mm_set1_epi8(static_cast<char>(lo)));
  return _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(static_cast<char>(hi - lo))), t);
}
inline __m128i Is(__m128i x, uint8_t b) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(b))); }
inline uint64_t Mask16(__m128i m, int shift) {
  return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(m))) << shift;
}

// The kinds of 16 bytes, as bits `shift` on of `k`, by the same byte
// classes as the table. Most of a text is Hebrew letters (pointed ones too)
// and points, Latin letters and blanks: sixteen bytes of those alone (or of
// zero bytes, which pad a line's last block and are of no kind) are told
// apart by four ranges and two bytes; other bytes take the whole set of
// classes.
[[gnu::always_inline]] inline void Kinds16(__m128i x, int shift, BlockKinds& k) {
  __m128i hebrew =
      _mm_or_si128(_mm_or_si128(InRange(x, 0xE0, 0xFA), InRange(x, 0xC0, 0xD6)), InRange(x, 0x81, 0x9B));
  __m128i latin = InRange(_mm_or_si128(x, _mm_set1_epi8(0x20)), 'a', 'z');
  const __m128i common = _mm_or_si128(_mm_or_si128(hebrew, latin), _mm_or_si128(Is(x, ' '), Is(x, 0)));
  if (_mm_movemask_epi8(common) != 0xFFFF) {
    hebrew = _mm_or_si128(hebrew, Is(x, 0xFE));
    latin = _mm_or_si128(latin, _mm_or_si128(InRange(x, 0xD8, 0xDF), InRange(x, 0xFB, 0xFD)));
    latin = _mm_or_si128(latin, _mm_or_si128(_mm_or_si128(Is(x, 0xAA), Is(x, 0xB5)), _mm_or_si128(Is(x, 0xBA), Is(x, 0xFF))));
    __m128i special = _mm_or_si128(InRange(x, '0', '9'), _mm_or_si128(InRange(x, 0xB2, 0xB3), Is(x, 0xB9)));
    special = _mm_or_si128(special, _mm_or_si128(_mm_or_si128(Is(x, '('), Is(x, ')')), _mm_or_si128(Is(x, '<'), Is(x, '>'))));
    special = _mm_or_si128(special, _mm_or_si128(_mm_or_si128(Is(x, '['), Is(x, ']')), _mm_or_si128(Is(x, '{'), Is(x, '}'))));
    special = _mm_or_si128(special, _mm_or_si128(Is(x, 0xAB), Is(x, 0xBB)));
    k.special |= Mask16(special, shift);
  }
  k.hebrew |= Mask16(hebrew, shift);
  k.latin |= Mask16(latin, shift);
}

// The kinds of `m` bytes (at most 64), 16 at a time; the last sixteen, when
// fewer, are read from a copy padded with zero bytes.
BlockKinds KindsBySixteen(const uint8_t* p, std::size_t m) {
  BlockKinds k;
  std::size_t at = 0;
  for (; at + 16 <= m; at += 16) {
    Kinds16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)), static_cast<int>(at), k);
  }
  if (at < m) {
    alignas(16) uint8_t padded[16] = {};
    std::memcpy(padded, p + at, m - at);
    Kinds16(_mm_load_si128(reinterpret_cast<const __m128i*>(padded)), static_cast<int>(at), k);
  }
  return k;
}
#endif

BlockKinds Kinds(const uint8_t* p, std::size_t m) {
#if defined(__SSE2__)
  return KindsBySixteen(p, m);
#else
  return KindsByTable(p, m);
#endif
}

// The kinds of a line's bytes, a block of 64 bytes at a time.
struct LineKinds {
  std::vector<BlockKinds> blocks;
  bool hebrew = false;
  bool latin = false;
  bool special = false;
};

void ReadKinds(std::span<const uint8_t> line, LineKinds& kinds) {
  kinds.blocks.resize((line.size() + 63) / 64);
  uint64_t hebrew = 0, latin = 0, special = 0;
  for (std::size_t b = 0; b < kinds.blocks.size(); ++b) {
    const std::size_t base = 64 * b;
    kinds.blocks[b] = Kinds(line.data() + base, std::min<std::size_t>(64, line.size() - base));
    hebrew |= kinds.blocks[b].hebrew;
    latin |= kinds.blocks[b].latin;
    special |= kinds.blocks[b].special;
  }
  kinds.hebrew = hebrew != 0;
  kinds.latin = latin != 0;
  kinds.special = special != 0;
}

// The runs of a line without digits and brackets: in a Hebrew document
// each run from the first to the last Latin letter of a stretch without
// Hebrew, in an English document each run from the first to the last
// Hebrew byte of a stretch without Latin letters; the turn reverses them and
// moves nothing else (no number keeps its order inside a run, no bracket
// shows mirrored). The runs are found from masks of the line's Hebrew bytes
// and Latin letters, a step per run rather than a branch per byte;
// `onRun(from, to)` is called for each, in order.
template <class OnRun>
void ForEachPlainRun(bool englishDocument, std::size_t size, const LineKinds& kinds, OnRun onRun) {
  constexpr std::size_t kNone = ~std::size_t{0};
  std::size_t first = kNone;  // first byte of the run being read
  std::size_t last = 0;       // its last byte so far
  for (std::size_t b = 0; b < kinds.blocks.size(); ++b) {
    const std::size_t base = 64 * b;
    const std::size_t m = std::min<std::size_t>(64, size - base);
    const BlockKinds& k = kinds.blocks[b];
    const uint64_t ends = englishDocument ? k.latin : k.hebrew;  // what ends a run
    const uint64_t runs = englishDocument ? k.hebrew : k.latin;  // what a run is made of
    std::size_t pos = 0;  // bits before it are read
    while (pos < m) {
      const uint64_t ahead = ~uint64_t{0} << pos;
      if (first == kNone) {
        const uint64_t members = runs & ahead;
        if (members == 0) break;
        const auto at = static_cast<std::size_t>(std::countr_zero(members));
        first = last = base + at;
        pos = at + 1;
        continue;
      }
      // In a run: it ends at the next byte of the other kind, at the last
      // member before.
      const uint64_t stop = ends & ahead;
      const uint64_t before = stop == 0 ? ~uint64_t{0} : (stop & -stop) - 1;
      const uint64_t members = runs & ahead & before;
      if (members != 0) last = base + 63 - static_cast<std::size_t>(std::countl_zero(members));
      if (stop == 0) break;
      onRun(first, last + 1);
      first = kNone;
      pos = static_cast<std::size_t>(std::countr_zero(stop)) + 1;
    }
  }
  if (first != kNone) onRun(first, last + 1);
}

void TurnRuns(bool englishDocument, std::span<uint8_t> line, const LineKinds& kinds, Places p) {
  ForEachPlainRun(englishDocument, line.size(), kinds,
                  [&](std::size_t from, std::size_t to) { Reverse(line, from, to, p); });
}

// One way of the reordering, by the runs `line` holds.
void Reorder(bool englishDocument, std::span<uint8_t> line, Scratch& s, Places p) {
  if (englishDocument) {
    EnglishDocument(line, Classes(line, s), s, p);
  } else {
    HebrewDocument(line, s, p);
  }
}

// The common line, of words without digits or brackets, is turned from the
// kinds of its bytes alone (a line without the other script's letters reads
// the same in both orders); false, with the line untouched, for any other.
bool TurnPlainLine(bool englishDocument, std::span<uint8_t> line, Places p) {
  thread_local LineKinds kinds;
  ReadKinds(line, kinds);
  if (kinds.special) return false;
  if (englishDocument ? kinds.hebrew : kinds.latin) TurnRuns(englishDocument, line, kinds, p);
  return true;
}

// The turn by the runs the bidirectional algorithm gives, where it comes
// back; a line it cannot give such a display stays as it is.
void TurnByRuns(bool englishDocument, std::span<uint8_t> line, Places p) {
  if (line.size() < 2 || TurnPlainLine(englishDocument, line, p)) return;
  // Which classes the line holds, and whether it has a bracket, in one pass.
  unsigned present = 0;
  for (uint8_t b : line) present |= kClassBits[b];
  auto holds = [present](Raw c) { return (present & (1u << static_cast<unsigned>(c))) != 0; };
  // An English document turns only Hebrew: a line without it stays as it is.
  // A Hebrew document shows every line right to left, so its English lines
  // are kept reversed like any English typed into it.
  if (englishDocument && !holds(Raw::R)) return;
  Scratch& s = Buffers();
  // Without separators or signs every byte's class is its own, and without
  // digits nothing joins them, so the turn reads the same reversed runs
  // back: only such joins need the check, and other lines turn in place.
  if (!holds(Raw::EN) || (!holds(Raw::ES) && !holds(Raw::ET) && !holds(Raw::CS))) {
    Reorder(englishDocument, line, s, p);
    return;
  }
  std::vector<uint8_t>& turned = s.turned;
  turned.assign(line.begin(), line.end());
  std::vector<uint32_t>& turnedPlaces = s.turnedPlaces;
  if (p.at) turnedPlaces.assign(p.at, p.at + line.size());
  Reorder(englishDocument, turned, s, {p.at ? turnedPlaces.data() : nullptr});
  if (std::equal(turned.begin(), turned.end(), line.begin(), line.end())) return;
  // A line whose runs come out otherwise when read back (a sign between a
  // number and a letter at the edge of a run) stays as it is, so that the
  // routine always undoes itself.
  std::vector<uint8_t>& back = s.back;
  back.assign(turned.begin(), turned.end());
  Reorder(englishDocument, back, s, {});
  if (std::equal(back.begin(), back.end(), line.begin(), line.end())) {
    std::copy(turned.begin(), turned.end(), line.begin());
    if (p.at) std::copy(turnedPlaces.begin(), turnedPlaces.end(), p.at);
  }
}

// The turn by the runs pairs lines with their displays and leaves the
// others as read, which shows a word of the other script backwards. Those
// lines pair among themselves: the turn that keeps words whole (`V`) and
// the turn by the runs (`R`) are each their own inverse, so from a line `R`
// leaves, V, R, V, ... lead along a chain that ends at another such line or
// at a line `V` leaves. Two lines at the ends of one chain show each other:
// every step of the chain turns each word of the other script once and
// moves words whole, and an odd number of steps leads from one end to the
// other, so each reads the other's words in their own direction. A line
// already reading right as it stands keeps out of the chains (`V` leaves it
// and the line it would go to), as do chains too long to follow.
constexpr int kLongestChain = 16;

struct ChainScratch {
  std::vector<uint8_t> read, cur, v;
  std::vector<uint32_t> curPlaces, vPlaces;
};

bool LeftAsRead(std::span<const uint8_t> turned, std::span<const uint8_t> read) {
  return std::equal(turned.begin(), turned.end(), read.begin(), read.end());
}

// A line of paired brackets, in an English document one with Hebrew too:
// the brackets take the direction of what they enclose or follow, and such
// lines are turned by core/border_order_brackets.h.
bool TakesBracketTurn(bool englishDocument, std::span<const uint8_t> line) {
  auto hebrew = [](uint8_t b) { return border::RawClass(b) == Raw::R; };
  return std::any_of(line.begin(), line.end(), IsPairedBracket) &&
         (!englishDocument || std::any_of(line.begin(), line.end(), hebrew));
}

void Turn(bool englishDocument, std::span<uint8_t> line, Places p, bool toStorage) {
  // A plain line's runs always come back.
  if (line.size() < 2 || TurnPlainLine(englishDocument, line, p)) return;
  if (TakesBracketTurn(englishDocument, line)) {
    const std::span<uint32_t> places(p.at, p.at ? line.size() : 0);
    if (toStorage) {
      BracketLineToStorage(englishDocument, line, places);
    } else {
      BracketLineToLogical(englishDocument, line, places);
    }
    return;
  }
  // Other lines turn the same way both ways.
  thread_local ChainScratch c;
  c.read.assign(line.begin(), line.end());
  TurnByRuns(englishDocument, line, p);
  if (!LeftAsRead(line, c.read) || border::ReadsRightAsItStands(englishDocument, line)) return;
  const std::size_t n = line.size();
  c.cur.assign(line.begin(), line.end());
  if (p.at) c.curPlaces.assign(p.at, p.at + n);
  for (int step = 0; step < kLongestChain; ++step) {
    c.v = c.cur;
    if (p.at) c.vPlaces = c.curPlaces;
    border::TurnWordsWhole(englishDocument, c.v, p.at ? c.vPlaces.data() : nullptr);
    if (LeftAsRead(c.v, c.cur)) return;
    // What the turn by the runs makes of that line, and whether it leaves it.
    c.cur = c.v;
    if (p.at) c.curPlaces = c.vPlaces;
    TurnByRuns(englishDocument, c.cur, {p.at ? c.curPlaces.data() : nullptr});
    if (!LeftAsRead(c.cur, c.v)) continue;
    // A line that reads right as it stands stays out of the chains.
    if (border::ReadsRightAsItStands(englishDocument, c.v)) return;
    std::copy(c.v.begin(), c.v.end(), line.begin());
    if (p.at) std::copy(c.vPlaces.begin(), c.vPlaces.end(), p.at);
    return;
  }
}

}  // namespace

void LogicalToStorage(bool englishDocument, std::span<uint8_t> line) { Turn(englishDocument, line, {}, true); }
void StorageToLogical(bool englishDocument, std::span<uint8_t> line) { Turn(englishDocument, line, {}, false); }

bool FindPlainTurnRuns(bool englishDocument, std::span<const uint8_t> line,
                       std::vector<std::pair<uint32_t, uint32_t>>& runs) {
  runs.clear();
  if (line.size() < 2) return true;
  thread_local LineKinds kinds;
  ReadKinds(line, kinds);
  if (kinds.special) return false;
  if (englishDocument ? kinds.hebrew : kinds.latin) {
    ForEachPlainRun(englishDocument, line.size(), kinds, [&](std::size_t from, std::size_t to) {
      if (to - from > 1) runs.emplace_back(static_cast<uint32_t>(from), static_cast<uint32_t>(to));
    });
  }
  return true;
}

bool HebrewBytesOnly(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return false;
  for (std::size_t base = 0; base < bytes.size(); base += 64) {
    const std::size_t m = std::min<std::size_t>(64, bytes.size() - base);
    const uint64_t all = m == 64 ? ~uint64_t{0} : (uint64_t{1} << m) - 1;
    if (Kinds(bytes.data() + base, m).hebrew != all) return false;
  }
  return true;
}

bool TurnsByKindsAlone(std::span<const uint8_t> line) {
  if (line.size() < 2) return true;
  thread_local LineKinds kinds;
  ReadKinds(line, kinds);
  return !kinds.special;
}

void LogicalToStorage(bool englishDocument, std::span<uint8_t> line, std::span<uint32_t> places) {
  Turn(englishDocument, line, {places.data()}, true);
}
void StorageToLogical(bool englishDocument, std::span<uint8_t> line, std::span<uint32_t> places) {
  Turn(englishDocument, line, {places.data()}, false);
}

}  // namespace nuvel
