#pragma once
// The conversion of a load, one paragraph at a time: what ConvertText(text,
// false) does to a whole document, for a reader whose paragraphs are
// converted (and turned into storage order) before they enter the document,
// so that each is stored once, already in its final form.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/conv_cp1255_clusters.h"
#include "core/conv_engine.h"
#include "core/conv_context.h"
#include "formats/text_conversion.h"

namespace nuvel {

// A set of bytes as a few ranges, each its first byte and its width less
// one; the ranges not used repeat the first.
struct TByteRanges {
  static constexpr std::size_t kMost = 6;
  std::array<uint8_t, kMost> from{};
  std::array<uint8_t, kMost> width{};
  bool empty = true;
  // Makes the set of the bytes whose `in` is true; false, leaving it empty,
  // where more than kMost ranges would be needed.
  bool Take(const std::array<bool, 256>& in);
  // Copies `bytes` to `to` (room for as many) as it checks them, sixteen at
  // a time, so that a reader of the copy right after finds each sixteen in
  // one store; true when none is in the set (`to` may hold a part of them
  // otherwise). With a null `to` only checks.
  bool CopyIfNoneIn(std::span<const uint8_t> bytes, uint8_t* to) const;
};

class TParagraphInConversion {
 public:
  // Prepares the tables of `mode` (its own, both ways). With `turnFor`,
  // converted paragraphs are turned from logical order into the storage
  // order of a document of that direction (true: English).
  TParagraphInConversion(int mode, std::optional<bool> turnFor);
  TParagraphInConversion(const TParagraphInConversion&) = delete;
  TParagraphInConversion& operator=(const TParagraphInConversion&) = delete;

  // False when the mode leaves the bytes as they are: nothing to do.
  bool Converts() const { return converts_; }
  // `para` (not empty) converted in and turned, into `out`; notes in the
  // report what the text could not keep.
  void Convert(std::span<const uint8_t> para, std::vector<uint8_t>& out);
  // What the paragraphs converted so far could not keep; `turned` once the
  // conversion converts.
  const TConvertReport& Report() const { return report_; }

 private:
  // How many sin dots of `para` the conversion keeps as a holam, and how
  // many shins with dagesh and no dot it keeps with a sin dot.
  uint64_t SinDotsNotKeptByLetter(std::span<const uint8_t> para);
  // The rest of a paragraph converted a cluster at a time.
  void Finish(std::span<const uint8_t> para, std::vector<uint8_t>& out, const TCp1255Clusters::TFound& found);

  std::optional<PreparedConv> in_;
  std::optional<PreparedConv> back_;
  std::array<uint8_t, 256> unproven_{};  // 0: a byte that comes back unchanged whatever stands around it
  std::array<uint8_t, 256> lost_{};      // 1: a character the system's set has no byte for
  bool anyProven_ = false;
  // The bytes a paragraph copied as it stands may not hold: those that
  // may not come back unchanged, and those the table changes. Where they
  // make a few ranges, a paragraph is checked for them sixteen bytes at a
  // time, and one without them is its own conversion.
  bool copiesPlain_ = false;
  TByteRanges others_;
  bool countBytes_ = false;
  bool converts_ = false;
  std::optional<bool> turnFor_;
  TConvertReport report_;
  std::vector<uint8_t> again_;
  std::vector<uint8_t> expanded_;  // the paragraph with the look-alike texts
  // Windows-1255 with points, a letter and its points at a time; taken
  // first for a paragraph after one with points.
  std::optional<TCp1255Clusters> clusters_;
  bool pointed_ = false;
};

}  // namespace nuvel
