#include "core/conv_cp1255_clusters.h"

#include <algorithm>
#include <cstring>

#include "core/charset.h"
#include "core/conv_cp1255_runs.h"
#include "core/conv_letters.h"
#include "core/cp1255_look_alikes.h"
#include "core/point_order.h"

namespace nuvel {

namespace {

constexpr std::size_t kLongestCluster = 7;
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

bool TCp1255Clusters::Convert(std::span<const uint8_t> para, std::vector<uint8_t>& out, TFound& found) {
  const std::size_t n = para.size();
  const uint8_t* p = para.data();
  found = TFound{};
  if (n == 0) {
    found.provenBack = true;
    return true;
  }
  if (kind_[p[0]] != kBase) return false;
  const std::size_t start = out.size();
  // Composition never writes more bytes than it reads; a cluster's bytes
  // are copied eight at a time.
  out.resize(start + n + 8);
  uint8_t* o = out.data() + start;
  std::size_t k = 0;
  uint8_t proven = 1;
  uint64_t counted = 0;
  bool joined = false;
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
    if (j < n && kind_[p[j]] != kBase) break;  // a byte refused, or a cluster too long
    if (j == i + 1) {
      const uint8_t facts = single_[b];
      o[k++] = singleByte_[b];
      proven &= facts;
      counted += facts >> 1;
      i = j;
      continue;
    }
    key |= uint64_t{j - i} << 56;
    const Entry* e = &table_[Home(key, table_.size())];
    if (e->key != key) e = &Find(key, p + i, j - i);
    if (!e->usable) break;
    std::memcpy(o + k, e->bytes, 8);
    k += e->length;
    proven &= e->proven;
    counted += e->counted;
    joined = true;
    i = j;
  }
  if (i < n) {
    out.resize(start);
    return false;
  }
  out.resize(start + k);
  found.provenBack = proven != 0;
  found.joined = joined;
  found.counted = counted;
  return true;
}

}  // namespace nuvel
