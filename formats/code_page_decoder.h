#pragma once
// The bytes of a Windows, DOS or Mac code page as Unicode characters, for
// files that name the code page of their text (RTF's \ansicpg, \pc, \mac and
// a font's \fcharset). The tables are glibc's iconv(3): it is part of the C
// library every Debian system has, holds every code page such a file may
// name (the double-byte ones of Japanese, Chinese and Korean too) as the
// code pages define them, and needs nothing of the program's own; a code
// page it does not know is not read as one. Each single byte is decoded once
// per code page and kept in a table; a lead byte of a double-byte code page
// is decoded with its trail byte as the pair comes.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace nuvel {

// The code page numbers RTF uses for the character sets it names apart from
// Windows code pages: \pc, \pca and \mac.
inline constexpr int kCodePageDos = 437;
inline constexpr int kCodePageDosMultilingual = 850;
inline constexpr int kCodePageMacRoman = 10000;

// The Windows code page of a font's \fcharset, or 0 when the number names
// none (1 default and 2 symbol, and numbers without one).
int CodePageOfCharset(int64_t charset);

class TCodePageDecoder {
 public:
  // The decoder of `codePage`; one whose code page iconv does not know
  // decodes nothing (Known() is false).
  explicit TCodePageDecoder(int codePage);
  ~TCodePageDecoder();
  TCodePageDecoder(const TCodePageDecoder&) = delete;
  TCodePageDecoder& operator=(const TCodePageDecoder&) = delete;

  bool Known() const { return table_ != nullptr; }
  int CodePage() const { return codePage_; }

  // Takes the next byte of text. Appends the characters it completes to
  // `out`, and adds to `undecodable` the bytes the code page does not define
  // (a lead byte whose trail does not make a character counts once, and the
  // trail byte is taken again on its own). A lead byte waits for its trail.
  void Put(uint8_t b, std::u32string& out, uint64_t& undecodable);
  // A lead byte still waiting counts as undecodable; nothing waits after.
  void Flush(uint64_t& undecodable);
  // A lead byte waits for its trail.
  bool Waiting() const { return lead_ >= 0; }

  struct TTable;

 private:
  char32_t Pair(uint8_t lead, uint8_t trail);

  int codePage_;
  std::shared_ptr<const TTable> table_;
  int lead_ = -1;                      // the lead byte waiting for its trail
  std::map<uint16_t, char32_t> pairs_;  // the pairs decoded so far
  void* pairConverter_ = nullptr;       // the iconv descriptor for pairs, opened at the first
};

}  // namespace nuvel
