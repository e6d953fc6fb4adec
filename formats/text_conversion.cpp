#include "formats/text_conversion.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/border_order.h"
#include "core/charset.h"
#include "core/conv_cp1255_runs.h"
#include "core/conv_letters.h"
#include "core/conv_table.h"
#include "core/cp1255_look_alikes.h"
#include "core/point_order.h"
#include "core/shared_state.h"
#include "formats/paragraph_in_conversion.h"
#include "formats/paragraph_out_conversion.h"

namespace nuvel {

void ConvertParagraphOut(const ConvSettings& s, std::span<const uint8_t> para, std::vector<uint8_t>& out) {
  if (s.mode == kConvCp1255 && s.table != nullptr) {
    WriteCp1255Runs(s, para, out);
    return;
  }
  out.clear();
  ConvertBytes(s, para, out);
  if (s.mode == kConvWindowsFonts) {
    MoveHolamOfShin(out, s.sin_dot);
    PutPointsInCanonicalOrder(out);
  } else if (s.mode == kConv3B2) {
    MoveHolamOfShin(out, s.sin_dot);
  }
}

namespace {

// An outside byte that the table of direction in turns into a byte that the
// table of direction out does not turn back: a character without a byte of
// its own in the system's set. Bytes the composition takes are kept.
bool LostByte(uint8_t b, const ConvTableBytes& in, const ConvTableBytes& out) {
  const uint8_t own = in[b];
  return own != kComposeMark && out[own] != b;
}

// The outside bytes that come back unchanged from a conversion in and out
// whatever stands around them: each is turned by the table alone both ways
// (no composition, decomposition, point ordering or holam move touches it)
// and the table of direction out gives back the byte itself. A paragraph of
// such bytes alone needs no conversion back to prove that saving it would
// give the same bytes, and loses no character. Empty for the modes that
// convert by more than their tables.
struct RoundTripBytes {
  std::array<bool, 256> proven{};
  bool any = false;
};

RoundTripBytes ProvenRoundTrip(int mode, const ConvTableBytes& in, const ConvTableBytes& out) {
  RoundTripBytes r;
  const bool tableOnly = mode == kConvWindows31 || mode == kConvNuvelDos || mode == kConvEinstein;
  if (!tableOnly && mode != kConvCp1255) return r;
  for (int i = 0; i < 256; ++i) {
    const auto b = static_cast<uint8_t>(i);
    const uint8_t own = in[b];
    bool ok = out[own] == b;
    if (ok && !tableOnly) {
      const bool composes = !PassesThroughTable(b) && (own == kComposeMark || IsPoint(own));
      const bool decomposes = own == kHolam || (!PassesThroughTable(own) && out[own] == kComposeMark);
      ok = !composes && !decomposes && !IsPoint(b);
    }
    r.proven[b] = ok;
    r.any = r.any || ok;
  }
  return r;
}

// Replaces every paragraph of `text` that `convert` changes.
template <class Convert>
void ReplaceConverted(TDocumentText& text, Convert&& convert) {
  std::vector<uint8_t> out;
  for (uint32_t i = 0; i < text.ParaCount(); ++i) {
    const std::span<const uint8_t> para = text.Para(i);
    if (para.empty()) continue;
    convert(para, out);
    if (!std::equal(out.begin(), out.end(), para.begin(), para.end())) text.ReplacePara(i, out);
  }
}

}  // namespace

TConvertReport ConvertText(TDocumentText& text, int mode, bool toOutside, std::optional<bool> turnFor) {
  if (toOutside) {
    const TParagraphOutConversion out(mode);
    if (!out.Converts()) return {};
    text.BeginUpdate();
    ReplaceConverted(text, [&out](std::span<const uint8_t> para, std::vector<uint8_t>& o) { out.Convert(para, o); });
    text.EndUpdate();
    return {};
  }
  TParagraphInConversion in(mode, turnFor);
  if (!in.Converts()) return {};
  text.BeginUpdate();
  ReplaceConverted(text, [&in](std::span<const uint8_t> para, std::vector<uint8_t>& o) { in.Convert(para, o); });
  if (in.Report().changed) text.SetModified(true);
  text.EndUpdate();
  return in.Report();
}

bool TByteRanges::Take(const std::array<bool, 256>& in) {
  *this = {};
  std::size_t count = 0;
  for (std::size_t b = 0; b < 256;) {
    if (!in[b]) {
      ++b;
      continue;
    }
    std::size_t end = b;
    while (end < 256 && in[end]) ++end;
    if (count == kMost) {
      *this = {};
      return false;
    }
    from[count] = static_cast<uint8_t>(b);
    width[count] = static_cast<uint8_t>(end - 1 - b);
    ++count;
    b = end;
  }
  empty = count == 0;
  for (std::size_t k = count; k < kMost && count > 0; ++k) {
    from[k] = from[0];
    width[k] = width[0];
  }
  return true;
}

bool TByteRanges::CopyIfNoneIn(std::span<const uint8_t> bytes, uint8_t* to) const {
  if (empty) {
    if (to != nullptr && !bytes.empty()) std::memcpy(to, bytes.data(), bytes.size());
    return true;
  }
  std::size_t k = 0;
#if defined(__SSE2__)
  __m128i low[kMost], most[kMost];
  for (std::size_t r = 0; r < kMost; ++r) {
    low[r] = _mm_set1_epi8(static_cast<char>(from[r]));
    most[r] = _mm_set1_epi8(static_cast<char>(width[r]));
  }
  __m128i hits = _mm_setzero_si128();
  auto check = [&](std::size_t at) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
    for (std::size_t r = 0; r < kMost; ++r) {
      const __m128i t = _mm_sub_epi8(x, low[r]);
      hits = _mm_or_si128(hits, _mm_cmpeq_epi8(_mm_min_epu8(t, most[r]), t));
    }
    if (to != nullptr) _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), x);
  };
  if (bytes.size() >= 16) {
    for (; k + 16 <= bytes.size(); k += 16) check(k);
    // The last sixteen, over bytes already checked, for the rest.
    if (k < bytes.size()) check(bytes.size() - 16);
    return _mm_movemask_epi8(hits) == 0;
  }
#endif
  for (; k < bytes.size(); ++k) {
    for (std::size_t r = 0; r < kMost; ++r) {
      if (static_cast<uint8_t>(bytes[k] - from[r]) <= width[r]) return false;
    }
    if (to != nullptr) to[k] = bytes[k];
  }
  return true;
}

TParagraphInConversion::TParagraphInConversion(int mode, std::optional<bool> turnFor) : turnFor_(turnFor) {
  if (!ModeConvertsBytes(mode)) return;
  in_.emplace(mode, false);
  converts_ = true;
  report_.turned = turnFor.has_value();
  // The table of the way back decides what the text could not keep.
  back_.emplace(mode, true);
  const RoundTripBytes proven = ProvenRoundTrip(mode, in_->Table(), back_->Table());
  for (std::size_t b = 0; b < 256; ++b) {
    unproven_[b] = proven.proven[b] ? 0 : 1;
    lost_[b] = LostByte(static_cast<uint8_t>(b), in_->Table(), back_->Table()) ? 1 : 0;
  }
  anyProven_ = proven.any;
  std::array<bool, 256> others{};
  for (std::size_t b = 0; b < 256; ++b) others[b] = unproven_[b] != 0 || in_->Table()[b] != b;
  copiesPlain_ = anyProven_ && others_.Take(others);
  countBytes_ = mode != kConv3B2;
  if (mode == kConvCp1255 && in_->Settings().table != nullptr && back_->Settings().table != nullptr) {
    std::array<bool, 256> lost{};
    for (std::size_t b = 0; b < 256; ++b) lost[b] = lost_[b] != 0;
    clusters_.emplace(in_->Settings(), back_->Settings(), lost);
  }
}

void TParagraphInConversion::Convert(std::span<const uint8_t> para, std::vector<uint8_t>& out) {
  const ConvTableBytes& table = in_->Table();
  const ConvSettings& settings = in_->Settings();
  // Text with points, a cluster at a time: the conversion, whether saving
  // would give the bytes back and the characters lost come from one pass.
  // Taken first after a paragraph with points, so that pointed text is not
  // mapped by the table as well.
  TCp1255Clusters::TFound found;
  if (clusters_ && pointed_) {
    out.clear();
    if (clusters_->Convert(para, out, found)) {
      pointed_ = found.joined;
      Finish(para, out, found);
      return;
    }
  }
  // Most paragraphs hold only bytes that come back unchanged: where the
  // table keeps those and the other bytes make a few ranges, copied as they
  // are checked; otherwise mapped by the table and checked as they go. The
  // first stretch with any other byte sends the paragraph the long way.
  uint8_t unproven = 1;
  if (copiesPlain_) out.resize(para.size());
  if (copiesPlain_ && others_.CopyIfNoneIn(para, out.data())) {
    unproven = 0;
  } else if (anyProven_) {
    out.resize(para.size());
    uint8_t* o = out.data();
    unproven = 0;
    constexpr std::size_t kStretch = 64;
    for (std::size_t k = 0; k < para.size() && unproven == 0;) {
      for (const std::size_t end = std::min(para.size(), k + kStretch); k < end; ++k) {
        const uint8_t b = para[k];
        o[k] = table[b];
        unproven |= unproven_[b];
      }
    }
  }
  if (unproven == 0) {
    if (turnFor_) LogicalToStorage(*turnFor_, out);
    return;
  }
  out.clear();
  if (clusters_ && clusters_->Convert(para, out, found)) {
    pointed_ = found.joined;
    Finish(para, out, found);
    return;
  }
  const bool windows = settings.mode == kConvCp1255 || settings.mode == kConvWindowsFonts;
  if (windows && ExpandCp1255LookAlikes(para, expanded_)) {
    ConvertBytes(settings, expanded_, out);
  } else {
    ConvertBytes(settings, para, out);
  }
  if (!report_.changed) {
    ConvertParagraphOut(back_->Settings(), out, again_);
    if (!std::equal(again_.begin(), again_.end(), para.begin(), para.end())) report_.changed = true;
  }
  if (countBytes_) {
    uint64_t lost = 0;
    for (const uint8_t b : para) lost += lost_[b];
    // A sin dot the text keeps as a holam is lost too, and so is a shin
    // with dagesh and no dot, which the text keeps with a sin dot.
    if (std::find_if(para.begin(), para.end(), [&settings](uint8_t b) {
          return b == settings.sin_dot || b == kDagesh;
        }) != para.end()) {
      lost += SinDotsNotKeptByLetter(para);
    }
    report_.lostChars += lost;
  }
  if (turnFor_) LogicalToStorage(*turnFor_, out);
}

uint64_t TParagraphInConversion::SinDotsNotKeptByLetter(std::span<const uint8_t> para) {
  // A letter and the points and marks after it, converted in and written
  // back on their own: a sin dot or dagesh acts on its letter alone.
  const ConvSettings& settings = in_->Settings();
  const ConvTableBytes& table = in_->Table();
  auto joins = [&table](uint8_t b) {
    return IsPoint(table[b]) || (!PassesThroughTable(b) && table[b] == kComposeMark);
  };
  uint64_t lost = 0;
  std::vector<uint8_t> letter, back;
  for (std::size_t i = 0; i < para.size();) {
    std::size_t end = i + 1;
    while (end < para.size() && joins(para[end])) ++end;
    const std::span<const uint8_t> cluster = para.subspan(i, end - i);
    if (std::find_if(cluster.begin(), cluster.end(), [&settings](uint8_t b) {
          return b == settings.sin_dot || b == kDagesh;
        }) != cluster.end()) {
      letter.clear();
      ConvertBytes(settings, cluster, letter);
      ConvertParagraphOut(back_->Settings(), letter, back);
      lost += SinDotsNotKept(settings, cluster, back);
    }
    i = end;
  }
  return lost;
}

void TParagraphInConversion::Finish(std::span<const uint8_t> para, std::vector<uint8_t>& out,
                                    const TCp1255Clusters::TFound& found) {
  if (!found.provenBack && !report_.changed) {
    ConvertParagraphOut(back_->Settings(), out, again_);
    if (!std::equal(again_.begin(), again_.end(), para.begin(), para.end())) report_.changed = true;
  }
  if (countBytes_) report_.lostChars += found.counted;
  if (turnFor_) LogicalToStorage(*turnFor_, out);
}

void ReverseClassRuns(TDocumentText& text) {
  std::vector<uint8_t> p;
  for (uint32_t i = 0; i < text.ParaCount(); ++i) {
    const std::span<const uint8_t> para = text.Para(i);
    p.assign(para.begin(), para.end());
    bool changed = false;
    std::size_t k = 0;
    while (k < p.size()) {
      if (!DigitTable[p[k]]) {
        ++k;
        continue;
      }
      std::size_t end = k;
      while (end < p.size() && DigitTable[p[end]]) ++end;
      std::size_t runEnd = end;
      if (p[runEnd - 1] == '.') --runEnd;
      if (runEnd - k >= 2) {
        std::reverse(p.begin() + static_cast<std::ptrdiff_t>(k), p.begin() + static_cast<std::ptrdiff_t>(runEnd));
        changed = true;
      }
      k = end;
    }
    if (changed) text.ReplacePara(i, p);
  }
}

}  // namespace nuvel
