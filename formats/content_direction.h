#pragma once
// The direction a text kept in logical order asks for, by the paragraph rule
// of the Unicode bidirectional algorithm: its first strong letter decides,
// Latin for an English document and Hebrew for a Hebrew one.
#include <cstdint>
#include <optional>
#include <span>

#include "formats/text_form.h"

namespace nuvel {

// True for English, false for Hebrew, nullopt when `bytes` hold no strong
// letter. Bytes is Windows-1255 text; the Unicode forms are decoded (a
// byte-order mark is no letter).
std::optional<bool> EnglishByFirstLetter(std::span<const uint8_t> bytes, TTextForm form);

// The direction a text in the system's visual storage order shows by the
// final letters of its Hebrew words. A Hebrew document stores a Hebrew word
// as it reads, so a final letter (final kaf, mem, nun, pe, tsadi, with or
// without points) ends it; an English document stores it reversed, so the
// final letter comes first. Words of two or more letters count, their
// points skipped; counting can stop once one side leads by kLead words.
class TFinalLetterCount {
 public:
  static constexpr int kLead = 20;
  // Counts the words of one paragraph (bytes of the system's set); false
  // once one side leads by kLead, when the rest need not be counted.
  bool Add(std::span<const uint8_t> paragraph);
  // True for English (more words begin with a final letter), false for
  // Hebrew (more end with one), nullopt for a tie or no such word.
  std::optional<bool> English() const;
  int FinalLast() const { return finalLast_; }
  int FinalFirst() const { return finalFirst_; }

 private:
  bool Decided() const { return finalLast_ - finalFirst_ >= kLead || finalFirst_ - finalLast_ >= kLead; }
  int finalLast_ = 0;
  int finalFirst_ = 0;
};

}  // namespace nuvel
