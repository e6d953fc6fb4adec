#include "core/border_whole_words.h"

#include <algorithm>
#include <vector>

#include "core/border_classes.h"

namespace nuvel::border {
namespace {

// Which bytes of `s` belong to a number: digits, signs and terminators
// beside a digit, and a single separator between two of those. (The
// algorithm joins separators before terminators; joining terminators first
// reads the same whichever way a number is written, which this turn needs.)
void NumberBytes(std::span<const uint8_t> s, std::vector<uint8_t>& num) {
  const std::size_t n = s.size();
  num.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) num[i] = RawClass(s[i]) == Raw::EN ? 1 : 0;
  for (std::size_t i = 0; i < n;) {
    if (RawClass(s[i]) != Raw::ET) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < n && RawClass(s[end]) == Raw::ET) ++end;
    if ((i > 0 && RawClass(s[i - 1]) == Raw::EN) || (end < n && RawClass(s[end]) == Raw::EN)) {
      std::fill(num.begin() + static_cast<std::ptrdiff_t>(i), num.begin() + static_cast<std::ptrdiff_t>(end), 1);
    }
    i = end;
  }
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const Raw c = RawClass(s[i]);
    if ((c == Raw::ES || c == Raw::CS) && num[i - 1] && num[i + 1]) num[i] = 2;
  }
  for (auto& v : num) v = v != 0 ? 1 : 0;
}

// A byte a run is cut at: a blank or other punctuation of no direction that
// never shows mirrored.
bool Plain(uint8_t b) { return RawClass(b) == Raw::N && Mirrored(b) == b; }

void Reverse(std::span<uint8_t> line, std::size_t from, std::size_t to, uint32_t* places) {
  std::reverse(line.begin() + static_cast<std::ptrdiff_t>(from), line.begin() + static_cast<std::ptrdiff_t>(to));
  if (places) std::reverse(places + from, places + to);
}

// [from, to) of `line` shown right to left by storage order: each number
// reversed back to read left to right, every other byte mirrored.
void NumbersLeftToRight(std::span<uint8_t> line, std::size_t from, std::size_t to, uint32_t* places,
                        std::vector<uint8_t>& num) {
  NumberBytes(line.subspan(from, to - from), num);
  for (std::size_t k = from; k < to;) {
    if (!num[k - from]) {
      line[k] = Mirrored(line[k]);
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < to && num[end - from]) ++end;
    Reverse(line, k, end, places);
    k = end;
  }
}

}  // namespace

void TurnWordsWhole(bool englishDocument, std::span<uint8_t> line, uint32_t* places) {
  thread_local std::vector<uint8_t> num;
  const std::size_t n = line.size();
  // Stretches between bytes of the document's own script.
  const Raw own = englishDocument ? Raw::L : Raw::R;
  const Raw other = englishDocument ? Raw::R : Raw::L;
  std::size_t i = 0;
  while (i < n) {
    if (RawClass(line[i]) == own) {
      ++i;
      continue;
    }
    std::size_t end = i;
    bool holdsOther = false;
    while (end < n && RawClass(line[end]) != own) {
      holdsOther = holdsOther || RawClass(line[end]) == other;
      ++end;
    }
    if (holdsOther) {
      // One run of the other direction, cut to its first and last byte that
      // is not plain punctuation: none of those outside it is mirrored or
      // part of a number, whichever way the run reads.
      std::size_t first = i;
      while (Plain(line[first])) ++first;
      std::size_t last = end;
      while (Plain(line[last - 1])) --last;
      Reverse(line, first, last, places);
      if (englishDocument) NumbersLeftToRight(line, first, last, places, num);
    } else if (!englishDocument) {
      // Right to left: numbers read left to right, the rest mirrored.
      NumbersLeftToRight(line, i, end, places, num);
    }
    i = end;
  }
}

bool ReadsRightAsItStands(bool englishDocument, std::span<const uint8_t> line) {
  const Raw other = englishDocument ? Raw::R : Raw::L;
  for (std::size_t k = 1; k < line.size(); ++k) {
    const Raw a = RawClass(line[k - 1]);
    const Raw b = RawClass(line[k]);
    if (a == other && b == other) return false;
  }
  if (englishDocument) return true;
  // Two digits of one number.
  thread_local std::vector<uint8_t> num;
  NumberBytes(line, num);
  std::size_t digitsInNumber = 0;
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (!num[k]) {
      digitsInNumber = 0;
    } else if (RawClass(line[k]) == Raw::EN && ++digitsInNumber > 1) {
      return false;
    }
  }
  return true;
}

}  // namespace nuvel::border
