#pragma once
// The entries of a main English list whose letters are of mixed case
// ("McDonald", "iPhone", "PostgreSQL", "McDonald's"), kept in capitals and
// sorted, so that a word typed in capitals finds such an entry by one
// binary search. Entries all in lower case, in capitals, or capitalised with
// the rest in lower case are found by looking the word up in that case, and
// are not kept here.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/spell_dic.h"

namespace nuvel {

// How an English word is written: letters are A-Z and a-z, every other
// byte has no case.
enum class TLetterCase : std::uint8_t {
  Lower,        // no capital letter
  Capitalised,  // a capital first, no other capital
  Capitals,     // two letters or more, none in lower case
  Mixed,        // anything else
};
TLetterCase LetterCaseOf(std::string_view word);

class TCapitalsIndex {
 public:
  TCapitalsIndex() = default;
  explicit TCapitalsIndex(const TSpDic& dic);
  // Whether an entry of mixed case is `capitals` in capitals.
  bool Contains(std::string_view capitals) const;
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::uint32_t start, size;  // in the pool
  };
  std::string_view Text(Entry e) const { return std::string_view(pool_).substr(e.start, e.size); }
  std::string pool_;             // the entries in capitals, one after another
  std::vector<Entry> entries_;  // in the order of their text
};

}  // namespace nuvel
