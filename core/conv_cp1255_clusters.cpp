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
constexpr std::size_t kLongestWord = 16;
constexpr std::size_t kWordSlots = std::size_t{1} << 12;
constexpr std::size_t kFirstTableSize = 1024;

std::size_t Home(uint64_t key, std::size_t size) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & (size - 1);
}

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
    singleByte_[b] = composed.front();
    // Bit 0: written back as itself; bit 1: counted.
    single_[b] = static_cast<uint8_t>((written.size() == 1 && written.front() == b ? 1 : 0) | (counted_[b] << 1));
  }
  // Words start at a blank, which must begin a cluster of its own.
  wordsAllowed_ = kind_[' '] == kBase;
}

void TCp1255Clusters::Make(Entry& e, const uint8_t* cluster, std::size_t length) {
  scratch_.clear();
  ComposeCp1255Runs(in_, std::span<const uint8_t>(cluster, length), scratch_);
  WriteCp1255Runs(out_, scratch_, back_);
  e.length = static_cast<uint8_t>(scratch_.size());
  std::copy(scratch_.begin(), scratch_.end(), e.bytes);
  e.proven = std::equal(back_.begin(), back_.end(), cluster, cluster + length) ? 1 : 0;
  e.counted = 0;
  for (std::size_t i = 0; i < length; ++i) e.counted = static_cast<uint8_t>(e.counted + counted_[cluster[i]]);
  e.counted = static_cast<uint8_t>(e.counted + SinDotsNotKept(in_, std::span<const uint8_t>(cluster, length), back_));
  // The first byte made must be written out on its own as one that no
  // point goes back past (and not as a holam, which looks at the byte
  // before it).
  bool usable = !scratch_.empty() && scratch_.size() <= kLongestCluster && scratch_.front() != kHolam;
  if (usable) {
    WriteCp1255Runs(out_, std::span<const uint8_t>(scratch_.data(), 1), back_);
    usable = !back_.empty() && PointCombiningClass(back_.front()) == 0;
  }
  e.usable = usable ? 1 : 0;
}

const TCp1255Clusters::Entry& TCp1255Clusters::Find(uint64_t key, const uint8_t* cluster, std::size_t length) {
  std::size_t mask = table_.size() - 1;
  for (std::size_t at = Home(key, table_.size());; at = (at + 1) & mask) {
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
        std::size_t to = Home(o.key, table_.size());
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

bool TCp1255Clusters::ConvertSpan(const uint8_t* p, std::size_t n, uint8_t* o, std::size_t& k, Facts& facts) {
  std::size_t i = 0;
  while (i < n) {
    // p[i] is a base: alone, or with the bytes that join it.
    const uint8_t b = p[i];
    std::size_t j = i + 1;
    uint64_t key = b;
    for (; j < n && kind_[p[j]] == kJoins; ++j) {
      if (j - i >= kLongestCluster) break;
      key |= uint64_t{p[j]} << (8 * (j - i));
    }
    if (j < n && kind_[p[j]] != kBase) return false;  // a byte refused, or a cluster too long
    if (j == i + 1) {
      const uint8_t single = single_[b];
      o[k++] = singleByte_[b];
      facts.unproven |= static_cast<uint8_t>(~single & 1);
      facts.counted += single >> 1;
      i = j;
      continue;
    }
    key |= uint64_t{j - i} << 56;
    const Entry* e = &table_[Home(key, table_.size())];
    if (e->key != key) e = &Find(key, p + i, j - i);
    if (!e->usable) return false;
    std::memcpy(o + k, e->bytes, 8);
    k += e->length;
    facts.unproven |= static_cast<uint8_t>(e->proven ^ 1);
    facts.counted += e->counted;
    facts.joined = 1;
    i = j;
  }
  return true;
}

namespace {

uint64_t Load8(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// The low `n` bytes of v (n from 0 to 8).
uint64_t LowBytes(uint64_t v, std::size_t n) { return n >= 8 ? v : v & ((uint64_t{1} << (8 * n)) - 1); }

// Where the next blank at or after p[from] is, or n; `p` may be read
// sixteen bytes past n.
std::size_t NextBlank(const uint8_t* p, std::size_t from, std::size_t n) {
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' ');
  for (std::size_t at = from; at < n; at += 16) {
    const auto bits = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)), blank)));
    if (bits != 0) return std::min(n, at + static_cast<std::size_t>(std::countr_zero(bits)));
  }
  return n;
#else
  while (from < n && p[from] != ' ') ++from;
  return from;
#endif
}

}  // namespace

bool TCp1255Clusters::AddWord(const uint8_t* p, std::size_t n, std::size_t slot, uint8_t* o, std::size_t& k,
                              Facts& facts) {
  // A word not met before: converted a cluster at a time, and kept while
  // the table has room.
  Facts own;
  const std::size_t from = k;
  if (!ConvertSpan(p, n, o, k, own)) return false;
  if (2 * (wordCount_ + 1) <= words_.size()) {
    Word& w = words_[slot];
    w.key[0] = LowBytes(Load8(p), n);
    w.key[1] = n > 8 ? LowBytes(Load8(p + 8), n - 8) : 0;
    w.length = static_cast<uint8_t>(n);
    w.madeLength = static_cast<uint8_t>(k - from);
    std::memcpy(w.made, o + from, k - from);
    w.unproven = own.unproven;
    w.joined = own.joined;
    w.counted = static_cast<uint8_t>(own.counted);
    ++wordCount_;
  }
  facts.unproven |= own.unproven;
  facts.joined |= own.joined;
  facts.counted += own.counted;
  return true;
}

inline bool TCp1255Clusters::ConvertWord(const uint8_t* p, std::size_t n, uint8_t* o, std::size_t& k, Facts& facts) {
  if (n > kLongestWord) return ConvertSpan(p, n, o, k, facts);
  const uint64_t a = LowBytes(Load8(p), n);
  const uint64_t b = n > 8 ? LowBytes(Load8(p + 8), n - 8) : 0;
  const uint64_t hash = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xFF51AFD7ED558CCDull) ^ n;
  const std::size_t mask = words_.size() - 1;
  for (std::size_t at = static_cast<std::size_t>(hash >> 40) & mask;; at = (at + 1) & mask) {
    const Word& w = words_[at];
    if (w.length == 0) return AddWord(p, n, at, o, k, facts);
    if (w.key[0] == a && w.key[1] == b && w.length == n) {
      // Copied eight bytes at a time: the output has room.
      std::memcpy(o + k, &w.made[0], 8);
      std::memcpy(o + k + 8, &w.made[1], 8);
      k += w.madeLength;
      facts.unproven |= w.unproven;
      facts.joined |= w.joined;
      facts.counted += w.counted;
      return true;
    }
  }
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
  if (wordsAllowed_ && words_.empty()) words_.resize(kWordSlots);
  const std::size_t start = out.size();
  // Composition never writes more bytes than it reads; what is made is
  // copied eight bytes at a time.
  out.resize(start + n + 16);
  uint8_t* o = out.data() + start;
  std::size_t k = 0;
  Facts facts;
  // Word by word: a word starts at a blank (or the paragraph's start) and
  // runs up to the next blank, so it starts with a base and is converted,
  // in and out, as if it stood alone.
  bool ok = true;
  if (!wordsAllowed_) {
    ok = ConvertSpan(p, n, o, k, facts);
  } else {
    for (std::size_t i = 0; i < n && ok;) {
      const std::size_t end = NextBlank(p, i + 1, n);
      ok = ConvertWord(p + i, end - i, o, k, facts);
      i = end;
    }
  }
  if (!ok) {
    out.resize(start);
    return false;
  }
  out.resize(start + k);
  found.provenBack = facts.unproven == 0;
  found.joined = facts.joined != 0;
  found.counted = facts.counted;
  return true;
}

}  // namespace nuvel
