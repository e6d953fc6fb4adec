#include "formats/windows1255_fit.h"

#include <iconv.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <unordered_map>

#include "formats/windows1255.h"

namespace nuvel {
namespace {

// glibc's transliteration to ASCII in the C.UTF-8 locale, for this thread
// (the locale is the thread's own, so the program's locale is not touched).
class TTransliterator {
 public:
  TTransliterator() {
    locale_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (locale_ == static_cast<locale_t>(nullptr)) return;
    const locale_t before = uselocale(locale_);
    const char* from = std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
    cd_ = iconv_open("ASCII//TRANSLIT", from);
    uselocale(before);
  }
  ~TTransliterator() {
    if (Open()) iconv_close(cd_);
    if (locale_ != static_cast<locale_t>(nullptr)) freelocale(locale_);
  }
  TTransliterator(const TTransliterator&) = delete;
  TTransliterator& operator=(const TTransliterator&) = delete;

  // The look-alike of `cp`: empty when there is none of printable ASCII.
  const std::string& LookAlike(char32_t cp) {
    const auto found = known_.find(cp);
    if (found != known_.end()) return found->second;
    return known_.emplace(cp, Make(cp)).first->second;
  }

 private:
  bool Open() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  std::string Make(char32_t cp) {
    if (!Open()) return {};
    const locale_t before = uselocale(locale_);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::array<char, 32> out{};
    char* src = reinterpret_cast<char*>(&cp);
    std::size_t srcLeft = sizeof cp;
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    const std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
    if (r != static_cast<std::size_t>(-1)) iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
    uselocale(before);
    if (r == static_cast<std::size_t>(-1) || srcLeft != 0) return {};
    std::string text(out.data(), dst);
    // A question mark is iconv's own for a character it cannot write.
    const bool printable =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c < 0x7F && c != '?'; });
    if (!printable || text.size() > kLongestLookAlike + 2) return {};
    // Blanks around a look-alike (" 1/2 ") are not the character's; a
    // space's look-alike is one blank.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return text.empty() ? text : std::string(" ");
    text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    return text.size() <= kLongestLookAlike ? text : std::string();
  }

  locale_t locale_ = static_cast<locale_t>(nullptr);
  iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
  std::unordered_map<char32_t, std::string> known_;
};

// The Latin letters the system's set holds at bytes Windows-1255 leaves
// undefined (Ù to ß, û, ü, ÿ): the conversion of mode 2 keeps those bytes
// both ways, and Unicode text writes them back as these letters.
constexpr bool KeptAtUndefinedByte(char32_t cp) {
  return (cp >= 0xD9 && cp <= 0xDF) || cp == 0xFB || cp == 0xFC || cp == 0xFF;
}

}  // namespace

TCharFit AppendAsWindows1255(char32_t cp, std::vector<uint8_t>& out) {
  if (cp <= 0xFFFF && EncodeWindows1255Char(static_cast<char16_t>(cp), out)) return TCharFit::Kept;
  if (KeptAtUndefinedByte(cp)) {
    out.push_back(static_cast<uint8_t>(cp));
    return TCharFit::Kept;
  }
  if (cp >= 0xD800 && cp <= 0xDFFF) return TCharFit::Lost;
  thread_local TTransliterator transliterator;
  const std::string& text = transliterator.LookAlike(cp);
  if (text.empty()) return TCharFit::Lost;
  out.insert(out.end(), text.begin(), text.end());
  return TCharFit::LookAlike;
}

}  // namespace nuvel
