#include "core/conv_cp1255_clusters.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/charset.h"
#include "core/conv_cp1255_runs.h"
#include "core/conv_letters.h"
#include "core/cp1255_look_alikes.h"
#include "core/point_order.h"

namespace nuvel {

namespace {

constexpr std::size_t kLongestCluster = 7;
constexpr std::size_t kLongestWord = 15;
constexpr std::size_t kWordSets = std::size_t{1} << 13;
constexpr std::size_t kFirstTableSize = 1024;

// A key's first place in a table of mask + 1 entries.
std::size_t Home(uint64_t key, std::size_t mask) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;
}

// The top byte of an entry's `made`: the length of what the cluster makes,
// whether writing that out is not known to give the cluster again, whether
// the cluster is one the table does not take, and how many of its bytes are
// counted (a cluster with more is not taken).
constexpr unsigned kInfoLength = 7;
constexpr unsigned kInfoUnproven = 8;
constexpr unsigned kInfoRefused = 16;
constexpr unsigned kInfoCountedShift = 5;
constexpr unsigned kMostCounted = 7;

// What an info byte adds to the sum of a stretch's facts: its count in bits
// 0-31, one in bits 32-47 for an unproven cluster and one in bits 48-63 for
// a cluster not taken. A stretch of up to 64 clusters fills no field.
constexpr std::array<uint64_t, 256> kSums = [] {
  std::array<uint64_t, 256> sums{};
  for (unsigned info = 0; info < 256; ++info) {
    sums[info] = (info >> kInfoCountedShift) | (uint64_t{(info & kInfoUnproven) != 0} << 32) |
                 (uint64_t{(info & kInfoRefused) != 0} << 48);
  }
  return sums;
}();

uint64_t Load8(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// The low `n` bits set (n from 0 to 64).
uint64_t LowBits(std::size_t n) { return n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1; }

// The low `n` bytes of the eight read at p, for n from 0 to 8: a key is read
// eight bytes at a time without a branch on its length.
constexpr std::array<uint64_t, 9> kLowBytes = [] {
  std::array<uint64_t, 9> m{};
  for (std::size_t n = 0; n < 8; ++n) m[n] = (uint64_t{1} << (8 * n)) - 1;
  m[8] = ~uint64_t{0};
  return m;
}();

}  // namespace

TCp1255Clusters::TCp1255Clusters(const ConvSettings& in, const ConvSettings& out,
                                 const std::array<bool, 256>& counted)
    : in_(in), out_(out) {
  for (std::size_t b = 0; b < 256; ++b) counted_[b] = counted[b] ? 1 : 0;
  std::copy(in.table, in.table + 256, inTable_.begin());
  std::copy(out.table, out.table + 256, outTable_.begin());
  in_.table = inTable_.data();
  out_.table = outTable_.data();
  table_.resize(kFirstTableSize);
  std::vector<uint8_t> composed, written, expanded;
  for (int i = 0; i < 256; ++i) {
    const auto b = static_cast<uint8_t>(i);
    const uint8_t r = inTable_[b];
    // A byte written as a short text goes the long way.
    if (ExpandCp1255LookAlikes(std::span<const uint8_t>(&b, 1), expanded)) {
      kind_[b] = kRefused;
      continue;
    }
    // A base is written as its table's byte whatever stands before it, and
    // nothing after it reaches back past it: no point, mark or holam.
    const bool writtenAlone = PassesThroughTable(b) || (r != kComposeMark && !IsPoint(r));
    if (!writtenAlone || IsPoint(r)) {
      kind_[b] = kJoins;
      continue;
    }
    composed.clear();
    ComposeCp1255Runs(in_, std::span<const uint8_t>(&b, 1), composed);
    WriteCp1255Runs(out_, composed, written);
    // Written out, a base must begin with a byte that no point goes back
    // past, so that what is written for a cluster never reaches into the one
    // before it.
    if (composed.size() != 1 || written.empty() || PointCombiningClass(written.front()) != 0) {
      kind_[b] = kRefused;
      continue;
    }
    kind_[b] = kBase;
  }
  // Words start at a blank, which must begin a cluster of its own.
  wordsAllowed_ = kind_[' '] == kBase;
  // The bytes that join, as one range where they make one.
  int first = -1, last = -1, count = 0;
  for (int b = 0; b < 256; ++b) {
    if (kind_[b] != kJoins) continue;
    if (first < 0) first = b;
    last = b;
    ++count;
  }
  if (count > 0 && count == last - first + 1) {
    joinsFrom_ = static_cast<uint8_t>(first);
    joinsSpan_ = last - first;
  }
}

void TCp1255Clusters::Make(Entry& e, const uint8_t* cluster, std::size_t length) {
  scratch_.clear();
  ComposeCp1255Runs(in_, std::span<const uint8_t>(cluster, length), scratch_);
  WriteCp1255Runs(out_, scratch_, back_);
  const bool proven = std::equal(back_.begin(), back_.end(), cluster, cluster + length);
  std::size_t counted = SinDotsNotKept(in_, std::span<const uint8_t>(cluster, length), back_);
  for (std::size_t i = 0; i < length; ++i) counted += counted_[cluster[i]];
  // The first byte made must be written out on its own as one that no
  // point goes back past (and not as a holam, which looks at the byte
  // before it).
  bool usable = kind_[cluster[0]] == kBase && !scratch_.empty() && scratch_.size() <= kLongestCluster &&
                scratch_.front() != kHolam && counted <= kMostCounted;
  if (usable) {
    WriteCp1255Runs(out_, std::span<const uint8_t>(scratch_.data(), 1), back_);
    usable = !back_.empty() && PointCombiningClass(back_.front()) == 0;
  }
  e.made = 0;
  if (usable) {
    std::memcpy(&e.made, scratch_.data(), scratch_.size());
    const auto info = static_cast<uint64_t>(scratch_.size() | (proven ? 0 : kInfoUnproven) |
                                            (counted << kInfoCountedShift));
    e.made |= info << 56;
  } else {
    e.made = uint64_t{kInfoRefused} << 56;
  }
}

const TCp1255Clusters::Entry& TCp1255Clusters::Find(uint64_t key, const uint8_t* cluster, std::size_t length) {
  std::size_t mask = table_.size() - 1;
  for (std::size_t at = Home(key, mask);; at = (at + 1) & mask) {
    Entry& e = table_[at];
    if (e.key == key) return e;
    if (e.key != 0) continue;
    // Kept at most half full: a full table doubles.
    if (2 * (used_ + 1) > table_.size()) {
      std::vector<Entry> old(table_.size() * 2);
      old.swap(table_);
      mask = table_.size() - 1;
      for (const Entry& o : old) {
        if (o.key == 0) continue;
        std::size_t to = Home(o.key, mask);
        while (table_[to].key != 0) to = (to + 1) & mask;
        table_[to] = o;
      }
      return Find(key, cluster, length);
    }
    e.key = key;
    Make(e, cluster, length);
    ++used_;
    return e;
  }
}

uint64_t TCp1255Clusters::JoinsOf(const uint8_t* p, std::size_t n) const {
#if defined(__SSE2__)
  if (joinsSpan_ >= 0) {
    // A byte in [joinsFrom_, joinsFrom_ + joinsSpan_]: the byte less
    // joinsFrom_ is at most joinsSpan_.
    const __m128i from = _mm_set1_epi8(static_cast<char>(joinsFrom_));
    const __m128i span = _mm_set1_epi8(static_cast<char>(joinsSpan_));
    uint64_t joins = 0;
    for (std::size_t at = 0; at < n; at += 16) {
      const __m128i x = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)), from);
      joins |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(x, span), x)))} << at;
    }
    return joins & LowBits(n);
  }
#endif
  uint64_t joins = 0;
  for (std::size_t j = 0; j < n; ++j) joins |= uint64_t{kind_[p[j]] == kJoins} << j;
  return joins;
}

inline TCp1255Clusters::Made TCp1255Clusters::ConvertShortSpan(const uint8_t* p, std::size_t n, uint8_t* o,
                                                               std::size_t k) {
  // Each byte that does not join the one before it starts a cluster, which
  // runs up to the next. The table and the output's end are kept in locals:
  // a byte written could be any byte of the object for the compiler.
  const uint64_t joins = JoinsOf(p, n);
  uint64_t starts = ~joins & LowBits(n);
  uint64_t sum = 0;
  const Entry* table = table_.data();
  std::size_t mask = table_.size() - 1;
  while (starts != 0) {
    const auto i = static_cast<std::size_t>(std::countr_zero(starts));
    starts &= starts - 1;
    const std::size_t length = (starts != 0 ? static_cast<std::size_t>(std::countr_zero(starts)) : n) - i;
    // A cluster too long is read as one of seven bytes, and not taken.
    const std::size_t read = std::min(length, kLongestCluster);
    const uint64_t key = (Load8(p + i) & kLowBytes[read]) | (uint64_t{read} << 56);
    const Entry* e = &table[Home(key, mask)];
    if (e->key != key) {
      e = &Find(key, p + i, read);
      table = table_.data();
      mask = table_.size() - 1;
    }
    const uint64_t made = e->made;
    std::memcpy(o + k, &made, 8);
    const auto info = static_cast<uint8_t>(made >> 56);
    k += info & kInfoLength;
    sum += kSums[info] + (uint64_t{length > kLongestCluster} << 48);
  }
  Made m;
  m.end = k;
  m.ok = (sum >> 48) == 0;
  m.unproven = static_cast<uint8_t>(((sum >> 32) & 0xFFFF) != 0);
  m.joined = static_cast<uint8_t>(joins != 0);
  m.counted = sum & 0xFFFFFFFF;
  return m;
}

TCp1255Clusters::Made TCp1255Clusters::ConvertSpan(const uint8_t* p, std::size_t n, uint8_t* o, std::size_t k) {
  if (n <= 64) return ConvertShortSpan(p, n, o, k);
  // Sixty-four bytes at a time, each piece ending where a cluster starts.
  Made all;
  all.end = k;
  for (std::size_t i = 0; i < n && all.ok;) {
    std::size_t end = std::min(n, i + 64);
    while (end < n && kind_[p[end]] == kJoins) --end;
    if (end == i) {
      all.ok = false;  // a cluster of sixty-four bytes
      break;
    }
    const Made m = ConvertShortSpan(p + i, end - i, o, all.end);
    all.end = m.end;
    all.ok = m.ok;
    all.unproven |= m.unproven;
    all.joined |= m.joined;
    all.counted += m.counted;
    i = end;
  }
  return all;
}

namespace {

// Bit j set where p[j] (j < n <= 64) is a blank; `p` may be read sixteen
// bytes past n.
uint64_t BlanksOf(const uint8_t* p, std::size_t n) {
  uint64_t blanks = 0;
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' ');
  for (std::size_t at = 0; at < n; at += 16) {
    const auto bits = static_cast<uint16_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)), blank)));
    blanks |= uint64_t{bits} << at;
  }
  return blanks & LowBits(n);
#else
  for (std::size_t j = 0; j < n; ++j) blanks |= uint64_t{p[j] == ' '} << j;
  return blanks;
#endif
}

}  // namespace

TCp1255Clusters::Made TCp1255Clusters::AddWord(const uint8_t* p, std::size_t n, const uint64_t (&key)[2],
                                               WordSet& set, uint8_t* o, std::size_t k) {
  // A word not in its set: converted a cluster at a time, and put first in
  // the set, the word there going second and the second dropping out.
  const Made m = ConvertSpan(p, n, o, k);
  if (!m.ok || m.counted > 3) return m;
  set.way[1] = set.way[0];
  Word& w = set.way[0];
  w.key[0] = key[0];
  w.key[1] = key[1];
  w.made[0] = w.made[1] = 0;
  std::memcpy(w.made, o + k, m.end - k);
  const auto info = static_cast<uint64_t>((m.end - k) | (m.unproven << 4) | (m.joined << 5) | (m.counted << 6));
  w.made[1] |= info << 56;
  return m;
}

bool TCp1255Clusters::Convert(std::span<const uint8_t> para, std::vector<uint8_t>& out, TFound& found) {
  const std::size_t n = para.size();
  found = TFound{};
  if (n == 0) {
    found.provenBack = true;
    return true;
  }
  if (kind_[para[0]] != kBase) return false;
  // The paragraph with room after it, so that words are read eight and
  // sixteen bytes at a time.
  padded_.resize(n + 16);
  std::memcpy(padded_.data(), para.data(), n);
  std::memset(padded_.data() + n, 0, 16);
  const uint8_t* p = padded_.data();
  if (wordsAllowed_ && words_.empty()) words_.resize(kWordSets);
  const std::size_t start = out.size();
  // Composition never writes more bytes than it reads; what is made is
  // copied eight and sixteen bytes at a time.
  out.resize(start + n + 16);
  uint8_t* o = out.data() + start;
  // The output's end and the facts found are kept in locals, as is the
  // table of words: a byte written could be any byte of the object for the
  // compiler.
  std::size_t k = 0;
  uint8_t unproven = 0, joined = 0;
  uint64_t counted = 0;
  bool ok = true;
  auto add = [&](const Made& m) {
    k = m.end;
    ok = m.ok;
    unproven |= m.unproven;
    joined |= m.joined;
    counted += m.counted;
  };
  if (!wordsAllowed_) {
    add(ConvertSpan(p, n, o, k));
  } else {
    WordSet* const sets = words_.data();
    // A word of up to fifteen bytes: its key and its set, fetched from
    // memory while the word before it is converted.
    struct WordAt {
      const uint8_t* p;
      std::size_t n;
      uint64_t key[2];
      WordSet* set;  // none for a longer word
    };
    auto find = [sets](const uint8_t* w, std::size_t length) {
      WordAt at{w, length, {0, 0}, nullptr};
      if (length > kLongestWord) return at;
      at.key[0] = Load8(w) & kLowBytes[std::min<std::size_t>(length, 8)];
      at.key[1] = (Load8(w + 8) & kLowBytes[length > 8 ? length - 8 : 0]) | (uint64_t{length} << 56);
      const uint64_t hash = (at.key[0] * 0x9E3779B97F4A7C15ull) ^ (at.key[1] * 0xFF51AFD7ED558CCDull);
      at.set = sets + (static_cast<std::size_t>(hash >> 40) & (kWordSets - 1));
#if defined(__SSE2__)
      _mm_prefetch(reinterpret_cast<const char*>(at.set), _MM_HINT_T0);
#endif
      return at;
    };
    // From the table of words, or a cluster at a time.
    auto convert = [&](const WordAt& at) {
      if (at.set == nullptr) return add(ConvertSpan(at.p, at.n, o, k));
      WordSet& set = *at.set;
      auto same = [&at](const Word& w) { return w.key[0] == at.key[0] && w.key[1] == at.key[1]; };
      if (!same(set.way[0])) {
        if (!same(set.way[1])) return add(AddWord(at.p, at.n, at.key, set, o, k));
        // Met again: first in its set.
        std::swap(set.way[0], set.way[1]);
      }
      // Sixteen bytes, the last one the word's facts: the output has room.
      const uint64_t made[2] = {set.way[0].made[0], set.way[0].made[1]};
      std::memcpy(o + k, made, 16);
      const auto info = static_cast<unsigned>(made[1] >> 56);
      k += info & 15u;
      unproven |= static_cast<uint8_t>((info >> 4) & 1u);
      joined |= static_cast<uint8_t>((info >> 5) & 1u);
      counted += info >> 6;
    };
    // The blanks found sixty-four bytes at a time.
    std::size_t word = 0;
    WordAt at[2];
    std::size_t words = 0;
    for (std::size_t block = 0; block < n && ok; block += 64) {
      uint64_t blanks = BlanksOf(p + block, std::min<std::size_t>(64, n - block));
      if (block == 0) blanks &= ~uint64_t{1};
      while (blanks != 0 && ok) {
        const std::size_t blank = block + static_cast<std::size_t>(std::countr_zero(blanks));
        blanks &= blanks - 1;
        at[words & 1] = find(p + word, blank - word);
        if (words > 0) convert(at[(words - 1) & 1]);
        ++words;
        word = blank;
      }
    }
    if (ok) {
      at[words & 1] = find(p + word, n - word);
      if (words > 0) convert(at[(words - 1) & 1]);
      if (ok) convert(at[words & 1]);
    }
  }
  if (!ok) {
    out.resize(start);
    return false;
  }
  out.resize(start + k);
  found.provenBack = unproven == 0;
  found.joined = joined != 0;
  found.counted = counted;
  return true;
}

}  // namespace nuvel
