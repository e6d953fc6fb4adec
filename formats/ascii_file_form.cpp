#include "formats/ascii_file_form.h"

#include <cstring>

#include "platform/system_locale.h"

namespace nuvel {

bool IsPlainAscii(std::span<const uint8_t> bytes) {
  // Eight bytes at a time: none has its top bit set.
  constexpr uint64_t kTopBits = 0x8080808080808080ULL;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    if ((word & kTopBits) != 0) return false;
  }
  for (; i < bytes.size(); ++i) {
    if (bytes[i] >= 0x80) return false;
  }
  return true;
}

bool ReadsAsciiAsUtf8(const TLoadRule& rule, TEditConfig config, bool localeIsUtf8) {
  // Row i: neither the extension nor the configuration chose the reader.
  return localeIsUtf8 && config == TEditConfig::Default && rule.row == 'i' &&
         (rule.reader == TReaderKind::Lines || rule.reader == TReaderKind::Unicode);
}

bool ReadsAsciiAsUtf8(const TLoadRule& rule, TEditConfig config) {
  return ReadsAsciiAsUtf8(rule, config, platform::LocaleCharsetIsUtf8(platform::CurrentCharsetLocale()));
}

}  // namespace nuvel
