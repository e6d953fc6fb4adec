#pragma once
// Turns RTF into plain paragraphs: the text of the document body with its
// paragraph and cell ends, line breaks, tabs and escaped characters; all
// formatting, font and colour tables, pictures, headers, footers, footnotes,
// comments and document information are dropped. The paragraphs are bytes
// of Windows-1255, which the loader then converts into the system's set.
//
// The text is read in the code page the file names for it, not taken whole
// as Windows-1255: each byte (a \'hh escape or a character of the text) is a
// character of the code page in force, which is the \fcharset of the font in
// force when that font names one (the font in force: the last \fN of the
// group, else \deff; \plain goes back to \deff), else \ansicpg, else \pc
// (437), \pca (850) or \mac. A file that names none of them, or only \ansi,
// is read as Windows-1255, as are the program's own RTF files (\deff2, a
// \fcharset177 font). Bytes of Windows-1255 pass through as they are; the
// characters of another code page, and a \uN's character, become their
// Windows-1255 bytes where the code page holds them, else their look-alike
// (see windows1255_fit.h), else nothing: each such character is counted
// (LostChars). A \uN is the character it names (a negative N plus 65536), and
// its fallback text (\ucN characters, one by default) is skipped; only \u0
// and a half of a surrogate pair (counted once a pair) leave the fallback to
// be read. The private-use characters U+F020-U+F0FF of symbol fonts stand for
// the Windows-1252 character of their low byte (LibreOffice's list bullet
// U+F095 is the bullet U+2022). The control symbols \~, \- and \_ and the
// words \lquote, \rquote, \endash, \emdash and \bullet are the characters
// they name.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/code_page_decoder.h"
#include "formats/para_sink.h"
#include "formats/rtf_keywords.h"

namespace nuvel {

class TRtfReader {
 public:
  // Error bytes of ReadRtf.
  static constexpr uint8_t kOk = 0;
  static constexpr uint8_t kStackUnderflow = 1;
  static constexpr uint8_t kBadProperty = 2;
  static constexpr uint8_t kInvalidHex = 4;
  static constexpr uint8_t kBadTable = 5;
  static constexpr uint8_t kEndOfFile = 7;  // ended inside a control word or an open group
  static constexpr uint8_t kTextAfterEnd = 8;  // more than blanks and line ends after the closing brace

  // The paragraph buffer is appended as a paragraph of its own whenever it
  // holds more than this and another byte comes.
  static constexpr std::size_t kTextLimit = 30000;

  explicit TRtfReader(TParaSink& sink) : sink_(sink) {}

  // Parses the whole of `data` and appends its paragraphs to the sink.
  // Text after the last paragraph end is appended too. A damaged part is
  // passed over and the rest read: a bad hexadecimal escape is dropped, a
  // closing brace without its group ignored. The document ends at its
  // closing brace; what follows is not read, and anything there but blanks,
  // line ends and NUL bytes (text, a second document) is damage too.
  // Returns kOk, or the first damage met when the RTF was damaged or cut short.
  uint8_t ReadRtf(std::span<const uint8_t> data);

  // The first append error of the sink (0 when none); the parse stops there.
  uint16_t AppendError() const { return appendError_; }
  // The direction of the body's first paragraph that gives one (\ltrpar:
  // true, \rtlpar: false); nullopt when none does. A paragraph's direction
  // is the one in force at its first text: a writer may give both controls
  // (LibreOffice writes "\pard\plain ... \ltrpar ... \qr\rtlpar"), and the
  // later one holds; \pard takes the direction away again.
  std::optional<bool> FirstParagraphLeftToRight() const { return firstParLtr_; }
  // The characters the text could not keep: replaced by a look-alike, left
  // out, or bytes its code page does not define.
  uint64_t LostChars() const { return lostChars_; }

 private:
  enum Rds : uint8_t { kNorm = 0, kSkip = 1, kFontTable = 2, kColourTable = 3, kPict = 4, kPictFile = 5 };
  enum Ris : uint8_t { kRisNorm = 0, kRisHex = 2, kRisQuoted = 3 };
  struct Group {
    Rds rds;
    Ris ris;
    uint32_t uc;
    std::optional<bool> parLtr;
    std::optional<int32_t> font;
  };

  int GetChar();
  void UngetChar() { --pos_; }
  uint8_t PushGroup();
  uint8_t PopGroup();
  uint8_t ParseKeyword();
  uint8_t TranslateKeyword(const std::string& word, int64_t param, bool hasParam);
  uint8_t ParseChar(int c);
  void PutTextChar(int c);
  void ApplyProperty(int32_t index, int64_t value);
  void ChangeDestination(int32_t number);
  void PutUnicode(int64_t param);
  // Notes a control word that names a font or a code page.
  void NoteCodePageWord(const std::string& word, int64_t param, bool hasParam);
  // The code page of the text in force; 1255 when the file names none.
  int CodePageInForce();
  // The decoder of the code page in force; null for Windows-1255.
  TCodePageDecoder* DecoderInForce();
  TCodePageDecoder* Decoder(int codePage);
  // A byte of body text, in the code page in force.
  void PutTextByte(int c);
  // A character of body text, as Windows-1255 bytes.
  void PutCodePoint(char32_t cp);
  // A lead byte still waiting for its trail is lost.
  void FlushDecoder();
  void FlushParagraph();

  TParaSink& sink_;
  std::span<const uint8_t> data_;
  std::size_t pos_ = 0;

  std::vector<Group> stack_;
  int32_t groupCount_ = 0;
  Rds rds_ = kNorm;
  Ris ris_ = kRisNorm;
  uint32_t uc_ = 1;            // fallback characters after \uN
  uint32_t fallbackLeft_ = 0;  // of the last \uN, still to skip
  bool skipIfUnknown_ = false;
  bool verbatim_ = false;
  std::size_t verbatimMatched_ = 0;
  int hexValue_ = 0;
  int hexDigits_ = 0;
  int colourCount_ = 0;
  std::string fontName_;
  std::string pictFileName_;
  std::vector<uint8_t> text_;
  uint16_t appendError_ = 0;
  std::optional<bool> parLtr_;       // the paragraph direction in force
  std::optional<bool> firstParLtr_;  // the direction in force at the first text of a paragraph that had one

  std::map<int32_t, int> fontCodePages_;  // by font number, the fonts whose \fcharset names a code page
  int32_t fontEntry_ = -1;                // the font the font table is describing
  std::optional<int32_t> font_;           // the last \fN of the group
  std::optional<int32_t> deff_;
  int ansiCodePage_ = 0;                  // \ansicpg; 0 none
  int charsetCodePage_ = 0;               // \pc, \pca, \mac; 0 none
  std::map<int, std::unique_ptr<TCodePageDecoder>> decoders_;
  TCodePageDecoder* waiting_ = nullptr;   // the decoder holding a lead byte
  // DecoderInForce, until a word or a group's end changes the font or a code page.
  std::optional<TCodePageDecoder*> inForce_;
  std::u32string decoded_;
  std::vector<uint8_t> encoded_;
  uint64_t lostChars_ = 0;
  bool afterHighHalf_ = false;            // the last \uN was the first half of a surrogate pair
};

}  // namespace nuvel
