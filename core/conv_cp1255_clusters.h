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
// next) of up to fifteen bytes are kept the same way, those met last and
// most often: most of a text is words met before.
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
  // A cluster met before and what it makes, in 16 bytes: its bytes with
  // its length in the top byte (0 for an empty slot), and the bytes it makes
  // (at most seven) with, in the top byte, facts of the kind kInfo* names.
  struct Entry {
    uint64_t key = 0;
    uint64_t made = 0;
  };
  // A word of up to fifteen bytes met before and what it makes, in 32
  // bytes: the word with its length in the last byte (all zero for an empty
  // slot), and what it makes with, in the last byte, the length of that
  // (bits 0-3), whether it is unproven (bit 4) and joined (bit 5), and how
  // many of its bytes are counted (bits 6-7; a word with more is not kept).
  struct Word {
    uint64_t key[2] = {};
    uint64_t made[2] = {};
  };
  // The table of words holds them in sets of two, the one met last first;
  // a set is one cache line.
  struct alignas(64) WordSet {
    Word way[2];
  };
  // What converting a stretch made: the end of the output, whether some
  // cluster is not known to be written back as it was, whether some byte
  // joined the one before it, how many bytes are counted; `ok` false for
  // bytes the clusters do not take.
  struct Made {
    std::size_t end = 0;
    uint64_t counted = 0;
    uint8_t unproven = 0;
    uint8_t joined = 0;
    bool ok = true;
  };

  const Entry& Find(uint64_t key, const uint8_t* cluster, std::size_t length);
  void Make(Entry& e, const uint8_t* cluster, std::size_t length);
  // Converts n bytes from a base at p to o + k, a cluster at a time; `p`
  // may be read sixteen bytes past n, and eight bytes are written past what
  // is made.
  Made ConvertSpan(const uint8_t* p, std::size_t n, uint8_t* o, std::size_t k);
  // The same for n up to 64, the clusters found by a mask of the bytes
  // that join the one before them.
  Made ConvertShortSpan(const uint8_t* p, std::size_t n, uint8_t* o, std::size_t k);
  // Bit j set where p[j] (j < n <= 64) joins the byte before it.
  uint64_t JoinsOf(const uint8_t* p, std::size_t n) const;
  // A word not in the table, whose key is `key`, converted and kept first
  // in its set.
  Made AddWord(const uint8_t* p, std::size_t n, const uint64_t (&key)[2], WordSet& set, uint8_t* o, std::size_t k);

  ConvSettings in_;
  ConvSettings out_;
  std::array<uint8_t, 256> inTable_{};
  std::array<uint8_t, 256> outTable_{};
  std::array<uint8_t, 256> kind_{};
  // The bytes that join the one before them, where they are one range:
  // from joinsFrom_ to joinsFrom_ + joinsSpan_; joinsSpan_ -1 otherwise.
  uint8_t joinsFrom_ = 0;
  int joinsSpan_ = -1;
  std::array<uint8_t, 256> counted_{};
  std::vector<Entry> table_;  // open addressing, a power of two, at most half full
  std::size_t used_ = 0;
  std::vector<uint8_t> scratch_, back_;
  bool wordsAllowed_ = false;
  std::vector<WordSet> words_;  // by a word's hash
  std::vector<uint8_t> padded_;
};

}  // namespace nuvel
