#pragma once
// A Unicode character of another program's text as bytes of the Windows-1255
// code page, which the conversion of mode 2 then takes into the system's set:
// the character itself where the code page holds it (and the Latin letters
// the system's set keeps at bytes the code page leaves undefined, Ù to ß, û,
// ü and ÿ, as those bytes), else its look-alike in
// ASCII letters where it has one (é e, Æ AE, œ oe, ª a), else nothing. The
// look-alikes are glibc's transliteration (iconv(3) with //TRANSLIT under
// the C.UTF-8 locale, whose tables take a letter's accents off); one that
// would hold anything but printable ASCII, or more than kLongestLookAlike
// characters, is not taken.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nuvel {

inline constexpr std::size_t kLongestLookAlike = 4;

enum class TCharFit : uint8_t {
  Kept,       // the code page holds the character (a pointed letter as its letter and points)
  LookAlike,  // its look-alike was appended
  Lost,       // nothing was appended
};

TCharFit AppendAsWindows1255(char32_t cp, std::vector<uint8_t>& out);

}  // namespace nuvel
