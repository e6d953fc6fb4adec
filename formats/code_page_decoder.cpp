#include "formats/code_page_decoder.h"

#include <iconv.h>

#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <mutex>

namespace nuvel {

namespace {

// What a byte is in a code page.
constexpr char32_t kUndefined = 0xFFFFFFFF;
constexpr char32_t kLeadByte = 0xFFFFFFFE;

std::string IconvName(int codePage) {
  if (codePage == kCodePageMacRoman) return "MACINTOSH";
  char digits[16];
  const auto r = std::to_chars(digits, digits + sizeof digits, codePage);
  return "CP" + std::string(digits, r.ptr);
}

iconv_t OpenDecoder(int codePage) {
  // UTF-32 in the machine's order, without a byte-order mark: one char32_t
  // a character.
  const char* to = std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
  return iconv_open(to, IconvName(codePage).c_str());
}

bool IsOpen(iconv_t cd) { return cd != reinterpret_cast<iconv_t>(-1); }

// Decodes `in` whole: the one character it makes, kLeadByte when it is the
// start of a longer sequence, kUndefined when it is no character (or more
// than one).
char32_t DecodeAlone(iconv_t cd, const uint8_t* in, std::size_t size) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::array<char32_t, 4> out{};
  char* src = const_cast<char*>(reinterpret_cast<const char*>(in));
  std::size_t srcLeft = size;
  char* dst = reinterpret_cast<char*>(out.data());
  std::size_t dstLeft = sizeof out;
  const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  const int error = r == static_cast<std::size_t>(-1) ? errno : 0;
  // A code page that composes (Windows-1258) may hold a letter back for a
  // mark that could follow: the end of the input gives it.
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  const std::size_t made = (sizeof out - dstLeft) / sizeof(char32_t);
  if (error == EINVAL && made == 0) return kLeadByte;
  if (error != 0 || made != 1) return kUndefined;
  return out[0];
}

}  // namespace

int CodePageOfCharset(int64_t charset) {
  switch (charset) {
    case 0: return 1252;    // ANSI
    case 77: return kCodePageMacRoman;
    case 128: return 932;   // Shift-JIS
    case 129: return 949;   // Hangul
    case 130: return 1361;  // Johab
    case 134: return 936;   // GB 2312
    case 136: return 950;   // Big5
    case 161: return 1253;  // Greek
    case 162: return 1254;  // Turkish
    case 163: return 1258;  // Vietnamese
    case 177: return 1255;  // Hebrew
    case 178: return 1256;  // Arabic
    case 186: return 1257;  // Baltic
    case 204: return 1251;  // Cyrillic
    case 222: return 874;   // Thai
    case 238: return 1250;  // Eastern European
    default: return 0;
  }
}

struct TCodePageDecoder::TTable {
  std::array<char32_t, 256> chars{};
};

namespace {

// The single-byte table of `codePage`, made once for the program; null when
// iconv does not know the code page.
std::shared_ptr<const TCodePageDecoder::TTable> TableOf(int codePage) {
  static std::mutex mutex;
  static std::map<int, std::shared_ptr<const TCodePageDecoder::TTable>> tables;
  const std::lock_guard<std::mutex> lock(mutex);
  if (const auto found = tables.find(codePage); found != tables.end()) return found->second;
  std::shared_ptr<TCodePageDecoder::TTable> table;
  const iconv_t cd = OpenDecoder(codePage);
  if (IsOpen(cd)) {
    table = std::make_shared<TCodePageDecoder::TTable>();
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<uint8_t>(b);
      table->chars[byte] = DecodeAlone(cd, &byte, 1);
    }
    iconv_close(cd);
  }
  tables.emplace(codePage, table);
  return table;
}

}  // namespace

TCodePageDecoder::TCodePageDecoder(int codePage) : codePage_(codePage), table_(TableOf(codePage)) {}

TCodePageDecoder::~TCodePageDecoder() {
  if (pairConverter_ != nullptr) iconv_close(static_cast<iconv_t>(pairConverter_));
}

char32_t TCodePageDecoder::Pair(uint8_t lead, uint8_t trail) {
  const auto key = static_cast<uint16_t>(lead << 8 | trail);
  if (const auto found = pairs_.find(key); found != pairs_.end()) return found->second;
  if (pairConverter_ == nullptr) {
    const iconv_t cd = OpenDecoder(codePage_);
    if (!IsOpen(cd)) return kUndefined;
    pairConverter_ = cd;
  }
  const uint8_t bytes[2] = {lead, trail};
  const char32_t c = DecodeAlone(static_cast<iconv_t>(pairConverter_), bytes, 2);
  const char32_t result = c == kLeadByte ? kUndefined : c;
  pairs_.emplace(key, result);
  return result;
}

void TCodePageDecoder::Put(uint8_t b, std::u32string& out, uint64_t& undecodable) {
  if (table_ == nullptr) return;
  if (lead_ >= 0) {
    const char32_t c = Pair(static_cast<uint8_t>(lead_), b);
    lead_ = -1;
    if (c != kUndefined) {
      out.push_back(c);
      return;
    }
    // The lead byte makes nothing with this one: it alone is lost, and the
    // byte starts afresh.
    ++undecodable;
  }
  const char32_t c = table_->chars[b];
  if (c == kLeadByte) {
    lead_ = b;
  } else if (c == kUndefined) {
    ++undecodable;
  } else {
    out.push_back(c);
  }
}

void TCodePageDecoder::Flush(uint64_t& undecodable) {
  if (lead_ >= 0) ++undecodable;
  lead_ = -1;
}

}  // namespace nuvel
