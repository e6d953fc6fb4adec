/*
 * Cuts a search seed to the input's limit and, for English documents, drops its leading printable
 * ASCII bytes.
 */
#include "app/text_search_seed.h"

#include <algorithm>

namespace nuvel {

std::string TextSearchSeed(std::string_view text, bool englishDocument) {
  text = text.substr(0, std::min(text.size(), kTextSearchSeedLimit));
  if (englishDocument) {
    const auto latin = [](char c) {
      const auto b = static_cast<unsigned char>(c);
      return b >= 33 && b <= 127;
    };
    // A space (32) stops the drop: "ab cd" keeps " cd".
    text.remove_prefix(static_cast<size_t>(std::find_if_not(text.begin(), text.end(), latin) - text.begin()));
  }
  return std::string(text);
}

}  // namespace nuvel
