// Random lines of mixed Hebrew and English as other programs keep them
// (logical order): dictionary words of both scripts, numbers of thirteen
// shapes, brackets nested, unclosed and stray, quotes and punctuation at the
// end. Each is turned into the document's storage order and shown by the
// cell plan; the test prints how many show as fribidi shows them (all lines,
// those with digits, those with brackets), and requires that every line
// comes back byte for byte and that no display shows a word of either script
// against its own direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/border_order.h"
#include "core/charset.h"
#include "tests/editor/fribidi_visual.h"

namespace nuvel {
namespace {

using test::CellPlanVisual;
using test::FribidiVisual;

// Words in Windows-1255.
const char* const kHebrewWords[] = {
    "\xF9\xEC\xE5\xED", "\xF2\xE5\xEC\xED", "\xF1\xF4\xF8",     "\xE1\xE9\xFA",     "\xE9\xEC\xE3",
    "\xE2\xE3\xE5\xEC", "\xF7\xE8\xEF",     "\xEE\xE9\xED",     "\xE0\xE5\xF8",     "\xE9\xE5\xED",
    "\xEC\xE9\xEC\xE4", "\xF9\xF0\xE4",     "\xF2\xE1\xF8\xE9\xFA", "\xEE\xE7\xF9\xE1", "\xFA\xE5\xEB\xF0\xE4",
    "\xE7\xE3\xF9",     "\xE9\xF9\xEF",     "\xE8\xE5\xE1",     "\xE3\xF3",         "\xEE\xF7\xE5\xED",
};
const char* const kEnglishWords[] = {"hello", "world", "book",  "house", "child",   "big",  "small", "water",
                                     "light", "day",   "night", "year",  "text",    "file", "Windows", "new",
                                     "old",   "good",  "of",    "a",     "program", "Moby", "Dick",  "version"};
// Numbers of thirteen shapes.
const char* const kNumbers[] = {"12",   "2024",  "-7",  "+3",         "12.5", "1,000",   "12:30",
                                "50%",  "$20",   "#4",  "2024/05/12", "1.5-2", "03-1234567"};

struct Line {
  std::vector<uint8_t> bytes;
  bool digits = false;
  bool brackets = false;
};

Line RandomLine(std::mt19937& random) {
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  Line line;
  std::vector<uint8_t> open;
  auto put = [&](std::string_view s) { line.bytes.insert(line.bytes.end(), s.begin(), s.end()); };
  const std::size_t words = 2 + pick(7);
  // Most lines hold both scripts.
  const bool both = pick(8) != 0;
  std::size_t firstKind = 0;
  for (std::size_t w = 0; w < words; ++w) {
    if (w > 0) line.bytes.push_back(' ');
    if (pick(5) == 0) {
      const uint8_t b = static_cast<uint8_t>("([{"[pick(3)]);
      open.push_back(b);
      line.bytes.push_back(b);
    }
    const bool quoted = pick(12) == 0;
    if (quoted) line.bytes.push_back('"');
    std::size_t kind = pick(5);  // 0-1 Hebrew, 2-3 English, 4 a number
    if (both && w == 0) firstKind = kind = pick(2) == 0 ? 0 : 2;
    if (both && w == 1) kind = firstKind == 0 ? 2 : 0;
    if (kind <= 1) {
      put(kHebrewWords[pick(std::size(kHebrewWords))]);
    } else if (kind <= 3) {
      put(kEnglishWords[pick(std::size(kEnglishWords))]);
    } else {
      put(kNumbers[pick(std::size(kNumbers))]);
    }
    if (quoted) line.bytes.push_back('"');
    if (!open.empty() && pick(3) == 0) {
      const uint8_t o = open.back();
      open.pop_back();
      line.bytes.push_back(o == '(' ? ')' : o == '[' ? ']' : '}');
    } else if (pick(25) == 0) {
      line.bytes.push_back(static_cast<uint8_t>(")]}"[pick(3)]));
    }
    if (pick(10) == 0) line.bytes.push_back(static_cast<uint8_t>(",;:"[pick(3)]));
  }
  if (pick(3) == 0) line.bytes.push_back(static_cast<uint8_t>(".!?:"[pick(4)]));
  for (uint8_t b : line.bytes) {
    line.digits = line.digits || (b >= '0' && b <= '9');
    line.brackets = line.brackets || b == '(' || b == ')' || b == '[' || b == ']' || b == '{' || b == '}';
  }
  return line;
}

std::u32string Logical(const std::vector<uint8_t>& bytes) {
  std::u32string out;
  for (uint8_t b : bytes) out.push_back(HebUnicodeTable[b]);
  return out;
}

bool IsLatin(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHebrew(char32_t c) { return c >= 0x5D0 && c <= 0x5EA; }

// The runs of letters of each script as they read: Latin runs left to
// right, Hebrew runs right to left. Of a logical line the runs are its
// words; of a display (left to right) the Hebrew runs are read backwards.
std::map<std::u32string, int> Words(const std::u32string& text, bool display) {
  std::map<std::u32string, int> words;
  for (std::size_t i = 0; i < text.size();) {
    const bool latin = IsLatin(text[i]);
    if (!latin && !IsHebrew(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && (latin ? IsLatin(text[end]) : IsHebrew(text[end]))) ++end;
    std::u32string w = text.substr(i, end - i);
    if (display && !latin) std::reverse(w.begin(), w.end());
    ++words[w];
    i = end;
  }
  return words;
}

struct Counts {
  int all, digits, brackets;
};

TEST(BorderOrderRandomLines, ComeBackShowWordsWholeAndMostlyAsFribidi) {
  for (bool english : {false, true}) {
    std::mt19937 random(english ? 5501 : 5502);
    int all = 0, agree = 0, digits = 0, digitsAgree = 0, brackets = 0, bracketsAgree = 0;
    int backwards = 0;
    for (int round = 0; round < 2000; ++round) {
      const Line line = RandomLine(random);
      std::vector<uint8_t> stored = line.bytes;
      LogicalToStorage(english, stored);
      std::vector<uint8_t> back = stored;
      StorageToLogical(english, back);
      ASSERT_EQ(back, line.bytes) << round << (english ? " English" : " Hebrew");
      const std::u32string logical = Logical(line.bytes);
      const std::u32string shown = CellPlanVisual(stored, english);
      const bool same = shown == FribidiVisual(logical, english);
      ++all;
      agree += same;
      if (line.digits) {
        ++digits;
        digitsAgree += same;
      }
      if (line.brackets) {
        ++brackets;
        bracketsAgree += same;
      }
      if (Words(logical, false) != Words(shown, true)) {
        ++backwards;
        std::string utf8;
        for (char32_t c : logical) {
          if (c < 0x80) {
            utf8 += static_cast<char>(c);
          } else {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
          }
        }
        ADD_FAILURE() << (english ? "English" : "Hebrew") << " document, a word shown backwards: " << utf8;
      }
    }
    std::printf("%s document: %d lines as fribidi shows them of %d; with digits %d of %d; with brackets %d of %d; "
                "words shown backwards in %d\n",
                english ? "English" : "Hebrew", agree, all, digitsAgree, digits, bracketsAgree, brackets, backwards);
    // No fewer than now. When the lines the turn could not show so were kept
    // as read (and showed their words backwards in 124 and 15 lines), and
    // the turn was one routine, its own inverse, 1,716 (691 with digits,
    // 1,185 with brackets) and 1,666 (619, 1,121) showed as fribidi does.
    const Counts before = english ? Counts{1667, 620, 1122} : Counts{1736, 705, 1205};
    EXPECT_GE(agree, before.all);
    EXPECT_GE(digitsAgree, before.digits);
    EXPECT_GE(bracketsAgree, before.brackets);
  }
}

}  // namespace
}  // namespace nuvel
