#pragma once
// Reading Windows-1255 text with points into the system's set a letter and
// its points at a time. A letter (or any byte that the composition writes
// as itself, whatever stands before it) and the points and marks after it
// make a cluster; what the composition makes of a cluster depends on the
// cluster alone, and so does what writing it back out makes of that. Each
// cluster met is converted once, both ways, and kept in a table: the text
// is then converted by a look-up a cluster, and it is known at the same time
// whether saving the result would give back the same bytes. Running text
// holds a few hundred different clusters. Words (from a blank up to the
// next) are kept the same way, those of up to sixteen bytes, as long as
// the table of words has room: most of a text is words met before.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/conv_engine.h"

namespace nuvel {

class TCp1255Clusters {
 public:
  // `in` and `out` are the two directions of mode 2 (Windows-1255);
  // `counted` are the bytes whose number a conversion tells.
  TCp1255Clusters(const ConvSettings& in, const ConvSettings& out, const std::array<bool, 256>& counted);

  // What converting a paragraph found besides its bytes.
  struct TFound {
    bool provenBack = false;  // writing it out surely gives the paragraph again (false says nothing)
    bool joined = false;      // some byte joined the one before it: the text has points
    uint64_t counted = 0;     // how many of the paragraph's bytes are among the counted
  };
  // Appends to `out` what ComposeCp1255Runs makes of `para` (after no text
  // converted before it), with what WriteCp1255Runs would make of that
  // told in `found`. False, with `out` as it was, for a paragraph the table
  // does not take: one that starts with a point or mark, holds a cluster
  // longer than seven bytes, a byte written as a short text (the euro sign,
  // the ellipsis, per mille, the trade mark), or a cluster whose first byte
  // written out is not a letter on its own.
  bool Convert(std::span<const uint8_t> para, std::vector<uint8_t>& out, TFound& found);

 private:
  enum Kind : uint8_t { kBase, kJoins, kRefused };
  struct Entry {
    uint64_t key = 0;  // the cluster's bytes, its length in the top byte; 0 for an empty slot
    uint8_t bytes[8] = {};
    uint8_t length = 0;
    uint8_t proven = 0;
    uint8_t usable = 0;
    uint8_t counted = 0;
  };
  // A word of up to sixteen bytes met before, and what it makes;
  // `length` 0 for an empty slot.
  struct Word {
    uint64_t key[2] = {};
    uint64_t made[2] = {};
    uint8_t length = 0;
    uint8_t madeLength = 0;
    uint8_t unproven = 0;
    uint8_t joined = 0;
    uint8_t counted = 0;
  };
  // What converting a stretch found so far.
  struct Facts {
    uint8_t unproven = 0;  // some cluster is not known to be written back as it was
    uint8_t joined = 0;
    uint64_t counted = 0;
  };
  const Entry& Find(uint64_t key, const uint8_t* cluster, std::size_t length);
  // Converts n bytes from a base at p to o + k, a cluster at a time (or a
  // word at a time from the table of words), adding to `found`; false for
  // bytes the clusters do not take.
  bool ConvertSpan(const uint8_t* p, std::size_t n, uint8_t* o, std::size_t& k, Facts& facts);
  bool ConvertWord(const uint8_t* p, std::size_t n, uint8_t* o, std::size_t& k, Facts& facts);
  // A word not in the table, converted and kept in slot `slot` if there is room.
  bool AddWord(const uint8_t* p, std::size_t n, std::size_t slot, uint8_t* o, std::size_t& k, Facts& facts);
  void Make(Entry& e, const uint8_t* cluster, std::size_t length);

  ConvSettings in_;
  ConvSettings out_;
  std::array<uint8_t, 256> inTable_{};
  std::array<uint8_t, 256> outTable_{};
  std::array<uint8_t, 256> kind_{};
  std::array<uint8_t, 256> counted_{};
  std::array<uint8_t, 256> singleByte_{};  // a base alone, converted
  std::array<uint8_t, 256> single_{};      // and whether it is written back as itself (bit 0) and counted (bit 1)
  std::vector<Entry> table_;                 // open addressing, a power of two
  std::size_t used_ = 0;
  std::vector<uint8_t> scratch_, back_;
  bool wordsAllowed_ = false;
  std::vector<Word> words_;  // open addressing, a power of two, at most half full
  std::size_t wordCount_ = 0;
  std::vector<uint8_t> padded_;
};

}  // namespace nuvel
