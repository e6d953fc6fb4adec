#pragma once
// What Tools | Search Texts puts in the text search's input: the selected
// text or the word at the caret, in reading order.
#include <string>
#include <string_view>

namespace nuvel {

// The input's longest text.
inline constexpr size_t kTextSearchSeedLimit = 255;

// `text` cut to kTextSearchSeedLimit bytes; in an English document the
// bytes 33 to 127 at its start are dropped up to the first other byte, so
// that the Hebrew search gets the Hebrew of a mixed word and nothing of a
// Latin one.
std::string TextSearchSeed(std::string_view text, bool englishDocument);

}  // namespace nuvel
