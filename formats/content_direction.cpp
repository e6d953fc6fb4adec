/*
 * Decides a text's direction in two ways. EnglishByFirstLetter walks the bytes in the given text
 * form, classes each byte or decoded code point through OfWindows1255 or OfCodePoint, and stops at
 * the first Left or Right one. TFinalLetterCount instead scans Windows-1255 paragraphs word by
 * word and tallies whether final letters stand at the end or the start of words. A caller feeds
 * paragraphs to Add until it returns false, then reads English().
 */
#include "formats/content_direction.h"

#include "core/charset.h"
#include "core/nikud.h"

namespace nuvel {
namespace {

enum class Strong : uint8_t { None, Left, Right };

Strong OfWindows1255(uint8_t b) {
  if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == 0xB5 || b == 0xFD) return Strong::Left;
  // Letters, the maqaf and the other Hebrew signs, and the right-to-left mark.
  if ((b >= 0xE0 && b <= 0xFA) || b == 0xCE || b == 0xD0 || b == 0xD3 || (b >= 0xD4 && b <= 0xD8) || b == 0xFE) {
    return Strong::Right;
  }
  return Strong::None;
}

Strong OfCodePoint(char32_t c) {
  // Below 0x80 the code point and the Windows-1255 byte are the same value, so ASCII letters get
  // the same class in every form.
  if (c < 0x80) return OfWindows1255(static_cast<uint8_t>(c));
  if (c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c <= 0x2B8 && c != 0xD7 && c != 0xF7)) return Strong::Left;
  if ((c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x482) || c == 0x200E || (c >= 0xFB00 && c <= 0xFB06)) {
    return Strong::Left;
  }
  if (c == 0x5BE || c == 0x5C0 || c == 0x5C3 || c == 0x5C6 || (c >= 0x5D0 && c <= 0x5F4)) return Strong::Right;
  if ((c >= 0x620 && c <= 0x64A) || (c >= 0x671 && c <= 0x6D3) || c == 0x200F || (c >= 0xFB1D && c <= 0xFDFF)) {
    return Strong::Right;
  }
  return Strong::None;
}

// Left gives true (English) and Right gives false; None gives no answer, so the caller's scan goes
// on.
std::optional<bool> Decided(Strong s) {
  if (s == Strong::None) return std::nullopt;
  return s == Strong::Left;
}

}  // namespace

std::optional<bool> EnglishByFirstLetter(std::span<const uint8_t> bytes, TTextForm form) {
  switch (form) {
    case TTextForm::Bytes:
      for (const uint8_t b : bytes) {
        if (const auto d = Decided(OfWindows1255(b))) return d;
      }
      return std::nullopt;
    case TTextForm::Utf8:
    case TTextForm::Utf8Mark:
      for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const std::size_t n = DecodeUtf8(bytes, i, cp);
        // When DecodeUtf8 consumes nothing, the byte is stepped over alone, so a bad byte can
        // neither stall the loop nor end the scan.
        if (n == 0) {
          ++i;
          continue;
        }
        if (const auto d = Decided(OfCodePoint(cp))) return d;
        i += n;
      }
      return std::nullopt;
    case TTextForm::Utf16:
    case TTextForm::Utf16Mark:
    case TTextForm::Utf16BigMark:
    case TTextForm::Utf16Big: {
      // A surrogate is no letter of these scripts.
      const bool big = IsBigEndianForm(form);
      // Each pair of bytes is read as one 16-bit unit and a trailing odd byte is ignored; a
      // byte-order mark falls in no range, so it never decides.
      for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = big ? (char32_t{bytes[i]} << 8) | bytes[i + 1] : (char32_t{bytes[i + 1]} << 8) | bytes[i];
        if (const auto d = Decided(OfCodePoint(unit))) return d;
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

namespace {

// A letter of a word: the Hebrew letters, the system's pointed letters and
// the Yiddish ligatures; its plain letter (0 for the ligatures).
bool WordLetter(uint8_t b, uint8_t& plain) {
  if (b >= 0xE0 && b <= 0xFA) {
    plain = b;
    return true;
  }
  if (IsPointedLetter(b)) {
    const auto parts = PointedLetterParts(b);
    // A pointed letter counts as its first part; with no parts it gets 0, like a ligature.
    plain = parts.empty() ? 0 : parts[0];
    return true;
  }
  if (b >= 0xD4 && b <= 0xD6) {
    plain = 0;
    return true;
  }
  return false;
}

constexpr bool IsFinalLetter(uint8_t b) { return b == 0xEA || b == 0xED || b == 0xEF || b == 0xF3 || b == 0xF5; }

}  // namespace

bool TFinalLetterCount::Add(std::span<const uint8_t> paragraph) {
  if (Decided()) return false;
  std::size_t i = 0;
  while (i < paragraph.size()) {
    uint8_t first = 0;
    // Bytes that cannot start a word, such as spaces and punctuation, are skipped one at a time.
    if (!WordLetter(paragraph[i], first)) {
      ++i;
      continue;
    }
    uint8_t last = first;
    int letters = 0;
    // The first letter is counted here too. A point extends the word without counting and without
    // changing the last letter, and any other byte ends it. For example, letter, point, letter
    // gives letters 2, with last set to the second letter's plain form.
    while (i < paragraph.size()) {
      uint8_t plain = 0;
      if (WordLetter(paragraph[i], plain)) {
        last = plain;
        ++letters;
      } else if (!IsLetterPoint(paragraph[i])) {
        break;
      }
      ++i;
    }
    // A single-letter word has letters 1 and is dropped.
    if (letters < 2) continue;
    // A word that both begins and ends with a final letter adds to both sides, so the difference
    // between them does not change.
    if (IsFinalLetter(last)) ++finalLast_;
    if (IsFinalLetter(first)) ++finalFirst_;
    // Returns as soon as one side leads by kLead, leaving the rest of the paragraph uncounted.
    if (Decided()) return false;
  }
  return true;
}

std::optional<bool> TFinalLetterCount::English() const {
  // A tie, including the case where no word was counted, gives no answer.
  if (finalLast_ == finalFirst_) return std::nullopt;
  return finalFirst_ > finalLast_;
}

}  // namespace nuvel
