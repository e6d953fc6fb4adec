/*
 * Classifies how an English word is cased by counting ASCII capitals and lower-case letters. It
 * also keeps a dictionary's mixed-case entries, turned to capitals and packed into one pool string
 * indexed by offset and length. The constructor fills and sorts that index once, and Contains only
 * searches it.
 */
#include "tools/spell_capitals_index.h"

#include <algorithm>

#include "platform/ascii_case.h"

namespace nuvel {

TLetterCase LetterCaseOf(std::string_view word) {
  std::size_t letters = 0, capitals = 0, lowers = 0;
  bool firstCapital = false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(word[i]);
    // A byte that lowering changes is a capital, and one that raising changes is lower case;
    // digits, apostrophes and other bytes count as neither.
    if (platform::AsciiLower(c) != c) {
      ++letters;
      ++capitals;
      if (i == 0) firstCapital = true;
    } else if (platform::AsciiUpper(c) != c) {
      ++letters;
      ++lowers;
    }
  }
  if (capitals == 0) return TLetterCase::Lower;
  if (lowers == 0 && letters >= 2) return TLetterCase::Capitals;
  // A lone capital such as "A" has fewer than two letters, so it ends here as Capitalised.
  if (firstCapital && capitals == 1) return TLetterCase::Capitalised;
  return TLetterCase::Mixed;
}

TCapitalsIndex::TCapitalsIndex(const TSpDic& dic) {
  for (std::size_t i = 0; i < dic.WordCount(); ++i) {
    const std::string_view word = dic.WordAt(i);
    if (LetterCaseOf(word) != TLetterCase::Mixed) continue;
    entries_.push_back({static_cast<std::uint32_t>(pool_.size()), static_cast<std::uint32_t>(word.size())});
    for (char c : word) pool_ += static_cast<char>(platform::AsciiUpper(static_cast<std::uint8_t>(c)));
  }
  // Contains relies on this order for its binary search.
  std::sort(entries_.begin(), entries_.end(), [this](Entry a, Entry b) { return Text(a) < Text(b); });
}

bool TCapitalsIndex::Contains(std::string_view capitals) const {
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), capitals,
                                   [this](Entry e, std::string_view w) { return Text(e) < w; });
  return at != entries_.end() && Text(*at) == capitals;
}

}  // namespace nuvel
