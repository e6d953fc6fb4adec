// .KEY files: any bytes parse into slots and names of at most 30 characters,
// and the parsed content, written back, reads as it was: every macro byte for
// byte (an Enter is written as "{", which a parsed macro never holds as 13),
// every name without the line ends a name line cannot hold.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/key_macros.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  nuvel::MacroFileContent content = nuvel::ParseMacroFile(bytes);
  for (size_t i = 0; i < content.slots.size(); ++i) {
    if (content.slots[i].size() > nuvel::kMacroLength || content.names[i].size() > nuvel::kMacroLength) std::abort();
  }
  const std::string written = nuvel::FormatMacroFile(content.slots, content.names);
  nuvel::MacroFileContent again = nuvel::ParseMacroFile(written);
  if (again.slots != content.slots) std::abort();
  for (std::string& name : content.names) std::erase_if(name, [](char c) { return c == '\r' || c == '\n'; });
  if (again.names != content.names) std::abort();
  // Once written, the file reads back to itself.
  if (nuvel::FormatMacroFile(again.slots, again.names) != written) std::abort();
  return 0;
}
