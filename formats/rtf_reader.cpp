#include "formats/rtf_reader.h"

#include <limits>
#include <string_view>

#include "formats/windows1255_fit.h"

namespace nuvel {
namespace {

// Ends verbatim text after a \wprtf with a nonzero value; verbatimMatched_ counts how many of its
// bytes have matched so far.
constexpr std::string_view kVerbatimEnd = "\\wprtf0";
// A longer run of letters is cut here; ParseKeyword pushes back the letter that stopped it, so the
// rest of the run is read as text.
constexpr std::size_t kMaxWordLength = 30;
// Digits past twenty are left in the input and read as text.
constexpr std::size_t kMaxDigits = 20;
constexpr std::size_t kMaxPictFileName = 256;
constexpr int kWindows1255 = 1255;
constexpr int kWindows1252 = 1252;

// Control words are letters; today's writers use upper-case ones too
// (\trftsWidth, \mmathPr).
constexpr bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }
// Gives -1 for a byte that is not a hex digit; ReadRtf then drops the escape.
constexpr int HexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The characters RTF writes as control symbols and words of their own: the
// no-break space, the soft hyphen and the no-break hyphen, and Word's quotes,
// dashes and bullet. 0 for any other word.
char32_t NamedCharacter(std::string_view word) {
  if (word == "~") return 0x00A0;
  if (word == "-") return 0x00AD;
  if (word == "_") return 0x2011;
  if (word == "lquote") return 0x2018;
  if (word == "rquote") return 0x2019;
  if (word == "endash") return 0x2013;
  if (word == "emdash") return 0x2014;
  if (word == "bullet") return 0x2022;
  return 0;
}

}  // namespace

// Returns a byte as 0-255, so the -1 for end of data never clashes with 0xFF.
int TRtfReader::GetChar() {
  if (pos_ >= data_.size()) return -1;
  return data_[pos_++];
}

// Only the input and position are reset; the group stack, fonts, code pages and counters carry
// over from any earlier call on the same reader.
uint8_t TRtfReader::ReadRtf(std::span<const uint8_t> data) {
  data_ = data;
  pos_ = 0;
  // A damaged part (a bad escape, a stray closing brace) is noted and passed
  // over, so that everything after it is read too.
  uint8_t result = kOk;
  // Keeps only the first damage; later errors are passed over.
  auto note = [&result](uint8_t error) {
    if (result == kOk) result = error;
  };
  bool started = false;
  int c;
  while (appendError_ == 0 && (c = GetChar()) != -1) {
    // Hex digits of picture data are dropped before anything else, but braces and backslashes
    // inside a picture are still parsed.
    if (rds_ == kPict && (IsDigit(c) || (c >= 'a' && c <= 'f'))) continue;
    if (rds_ == kColourTable && c == ';') ++colourCount_;
    // Inside a quoted picture file name, every byte, braces and backslashes too, goes to ParseChar
    // until the closing quote.
    if (ris_ == kRisQuoted) {
      note(ParseChar(c));
      continue;
    }
    if (verbatim_) {
      // Text up to "\wprtf0" is taken as it stands; a partial match that
      // fails goes to the text too.
      if (c == kVerbatimEnd[verbatimMatched_]) {
        // On a mismatch, for example "\wprx", the four matched bytes "\wpr" go to the text and
        // then the 'x' does.
        if (++verbatimMatched_ == kVerbatimEnd.size()) {
          verbatim_ = false;
          verbatimMatched_ = 0;
        }
      } else {
        for (std::size_t i = 0; i < verbatimMatched_; ++i) ParseChar(static_cast<uint8_t>(kVerbatimEnd[i]));
        verbatimMatched_ = 0;
        ParseChar(c);
      }
      continue;
    }
    if (ris_ == kRisHex && (c == '{' || c == '}' || c == '\\')) {
      // A hexadecimal escape cut off by a brace or another control word.
      note(kInvalidHex);
      ris_ = kRisNorm;
      hexValue_ = 0;
      hexDigits_ = 0;
    }
    switch (c) {
      // A NUL byte ends the document wherever it stands, with groups still open.
      case 0:
        FlushParagraph();
        return result;
      // Raw tabs and line ends are layout only; text gets these characters from control words.
      case 9:
      case 10:
      case 13:
        break;
      case '{':
        started = true;
        note(PushGroup());
        break;
      case '}': {
        const uint8_t popped = PopGroup();
        note(popped);
        // Closing the outermost group ends the document; the rest of the data is only checked for
        // anything other than blanks.
        if (popped == kOk && started && groupCount_ == 0) {
          FlushParagraph();
          for (std::size_t at = pos_; at < data_.size(); ++at) {
            const uint8_t b = data_[at];
            if (b != ' ' && b != '\t' && b != '\r' && b != '\n' && b != 0) {
              note(kTextAfterEnd);
              break;
            }
          }
          return result;
        }
        break;
      }
      case '\\':
        note(ParseKeyword());
        break;
      default:
        if (ris_ == kRisNorm) {
          note(ParseChar(c));
        } else {
          const int v = HexValue(c);
          if (v < 0) {
            // The escape is dropped; the byte is read again as text.
            note(kInvalidHex);
            ris_ = kRisNorm;
            hexValue_ = 0;
            hexDigits_ = 0;
            // The byte goes back to the input so the next pass reads it as ordinary text.
            UngetChar();
            break;
          }
          // For example, \'e0 gives 14*16+0 = 224 once the second digit arrives.
          hexValue_ = hexValue_ * 16 + v;
          if (++hexDigits_ == 2) {
            ris_ = kRisNorm;
            const int value = hexValue_;
            hexValue_ = 0;
            hexDigits_ = 0;
            note(ParseChar(value));
          }
        }
        break;
    }
  }
  FlushParagraph();
  // Groups still open: the file was cut short.
  if (started && groupCount_ > 0) note(kEndOfFile);
  return result;
}

// The code-page cache is kept, because the font is unchanged on entry to a group.
uint8_t TRtfReader::PushGroup() {
  stack_.push_back({rds_, ris_, uc_, parLtr_, font_});
  ris_ = kRisNorm;
  fallbackLeft_ = 0;
  ++groupCount_;
  return kOk;
}

uint8_t TRtfReader::PopGroup() {
  if (stack_.empty()) return kStackUnderflow;
  const Group g = stack_.back();
  stack_.pop_back();
  rds_ = g.rds;
  ris_ = g.ris;
  uc_ = g.uc;
  parLtr_ = g.parLtr;
  // The cached decoder is dropped only when the group had set a different font.
  if (font_ != g.font) inForce_.reset();
  font_ = g.font;
  fallbackLeft_ = 0;
  --groupCount_;
  return kOk;
}

uint8_t TRtfReader::ParseKeyword() {
  int c = GetChar();
  if (c == -1) return kEndOfFile;
  std::string word;
  // A control symbol is a single non-letter such as \', \~ or \{, and it never takes a parameter.
  if (!IsLetter(c)) {
    word.push_back(static_cast<char>(c));
    return TranslateKeyword(word, 0, false);
  }
  while (IsLetter(c) && word.size() < kMaxWordLength) {
    word.push_back(static_cast<char>(c));
    c = GetChar();
  }
  bool negative = false;
  if (c == '-') {
    negative = true;
    c = GetChar();
  }
  bool hasParam = false;
  int64_t param = 0;
  for (std::size_t digits = 0; IsDigit(c) && digits < kMaxDigits; ++digits) {
    hasParam = true;
    // Growth stops once the value reaches the int32 maximum, so twenty digits stay well inside
    // int64.
    if (param < std::numeric_limits<int32_t>::max()) param = param * 10 + (c - '0');
    c = GetChar();
  }
  if (negative) param = -param;
  // A space after the word belongs to it and is consumed; any other byte is read again. At end of
  // data nothing was taken, so nothing goes back.
  if (c != ' ' && c != -1) UngetChar();
  return TranslateKeyword(word, param, hasParam);
}

uint8_t TRtfReader::TranslateKeyword(const std::string& word, int64_t param, bool hasParam) {
  if (word == "'") {
    ris_ = kRisHex;
    hexValue_ = 0;
    hexDigits_ = 0;
    return kOk;
  }
  // Escaped braces and backslashes are literal text.
  if (word == "{" || word == "}" || word == "\\") {
    fallbackLeft_ = 0;
    return ParseChar(static_cast<uint8_t>(word[0]));
  }
  fallbackLeft_ = 0;
  if (const char32_t named = NamedCharacter(word)) {
    skipIfUnknown_ = false;
    if (rds_ == kNorm) {
      FlushDecoder();
      PutCodePoint(named);
    }
    return kOk;
  }
  if (word == "u" && hasParam) {
    skipIfUnknown_ = false;
    PutUnicode(param);
    return kOk;
  }
  if (word == "uc" && hasParam) {
    skipIfUnknown_ = false;
    uc_ = param < 0 ? 0 : static_cast<uint32_t>(param > 16 ? 16 : param);
    return kOk;
  }
  if (word == "bin" && hasParam) {
    // Binary data: the given number of bytes, never read as RTF.
    skipIfUnknown_ = false;
    // The skip is clamped to the bytes left, so pos_ never passes the end; a zero or negative
    // count skips nothing.
    const std::size_t left = data_.size() - pos_;
    pos_ += param <= 0 ? 0 : (static_cast<uint64_t>(param) >= left ? left : static_cast<std::size_t>(param));
    return kOk;
  }
  // Runs for every remaining word, known or not, before the table lookup.
  NoteCodePageWord(word, param, hasParam);
  if (word == "ltrpar" || word == "rtlpar") {
    parLtr_ = word == "ltrpar";
  } else if (word == "pard") {
    parLtr_.reset();
  }
  const TRtfKeyword* k = FindRtfKeyword(word);
  // An unknown word after \* sends the whole group to kSkip; any other unknown word is ignored.
  if (k == nullptr) {
    if (skipIfUnknown_) rds_ = kSkip;
    skipIfUnknown_ = false;
    return kOk;
  }
  skipIfUnknown_ = false;
  switch (k->kind) {
    case TRtfKind::Char:
      return ParseChar(k->index);
    case TRtfKind::Dest:
      ChangeDestination(k->index);
      return kOk;
    case TRtfKind::Prop:
      // A word marked useDefault, or one without a number, takes the table's default parameter.
      ApplyProperty(k->index, (k->useDefault || !hasParam) ? k->defaultParam : param);
      return kOk;
    case TRtfKind::Special:
      switch (k->index) {
        case kRtfActionBin:
          return kOk;
        case kRtfActionHex:
          ris_ = kRisHex;
          hexValue_ = 0;
          hexDigits_ = 0;
          return kOk;
        case kRtfActionSkipDest:
          skipIfUnknown_ = true;
          return kOk;
        default:
          return kBadTable;
      }
  }
  return kBadTable;
}

// Words outside this list return early and leave the code-page cache in place.
void TRtfReader::NoteCodePageWord(const std::string& word, int64_t param, bool hasParam) {
  auto number = [param] { return static_cast<int32_t>(param); };
  if (word == "f") {
    if (!hasParam) return;
    if (rds_ == kFontTable) {
      fontEntry_ = number();
    } else if (rds_ == kNorm) {
      font_ = number();
    }
  } else if (word == "fcharset") {
    if (rds_ == kFontTable && fontEntry_ >= 0 && hasParam) {
      // A charset with no code page removes any earlier entry for the same font number.
      const int codePage = CodePageOfCharset(param);
      if (codePage != 0) {
        fontCodePages_[fontEntry_] = codePage;
      } else {
        fontCodePages_.erase(fontEntry_);
      }
    }
  } else if (word == "plain") {
    if (rds_ == kNorm) font_.reset();
  } else if (word == "deff") {
    if (hasParam) deff_ = number();
  } else if (word == "ansicpg") {
    if (hasParam && param > 0 && param < 65536) ansiCodePage_ = number();
  } else if (word == "ansi") {
    charsetCodePage_ = 0;
  } else if (word == "pc") {
    charsetCodePage_ = kCodePageDos;
  } else if (word == "pca") {
    charsetCodePage_ = kCodePageDosMultilingual;
  } else if (word == "mac") {
    charsetCodePage_ = kCodePageMacRoman;
  } else {
    return;
  }
  inForce_.reset();
}

// Creates each code page's decoder once and keeps it even when unknown, so later lookups do not
// rebuild it; an unknown one is returned as null.
TCodePageDecoder* TRtfReader::Decoder(int codePage) {
  auto found = decoders_.find(codePage);
  if (found == decoders_.end()) {
    found = decoders_.emplace(codePage, std::make_unique<TCodePageDecoder>(codePage)).first;
  }
  return found->second->Known() ? found->second.get() : nullptr;
}

// Example: a document with \ansicpg1251 whose font has no \fcharset uses 1251 if its decoder is
// known, else 1255.
int TRtfReader::CodePageInForce() {
  // A code page named that iconv does not know is passed over for the next.
  auto readable = [this](int codePage) {
    return codePage != 0 && (codePage == kWindows1255 || Decoder(codePage) != nullptr);
  };
  const std::optional<int32_t> font = font_ ? font_ : deff_;
  if (font) {
    const auto found = fontCodePages_.find(*font);
    if (found != fontCodePages_.end() && readable(found->second)) return found->second;
  }
  if (readable(ansiCodePage_)) return ansiCodePage_;
  if (readable(charsetCodePage_)) return charsetCodePage_;
  return kWindows1255;
}

TCodePageDecoder* TRtfReader::DecoderInForce() {
  if (!inForce_) {
    const int codePage = CodePageInForce();
    // An engaged optional holding null caches Windows-1255, which differs from an empty one that
    // still needs resolving.
    inForce_ = codePage == kWindows1255 ? nullptr : Decoder(codePage);
  }
  return *inForce_;
}

void TRtfReader::PutTextByte(int c) {
  // Control characters, ASCII (outside a double-byte character) and the
  // line break are the same in every code page.
  if (c < 0x20 || c > 0xFF || (c < 0x80 && waiting_ == nullptr)) {
    FlushDecoder();
    PutTextChar(c);
    return;
  }
  TCodePageDecoder* decoder = DecoderInForce();
  if (decoder == nullptr) {
    // The bytes the loader converts from Windows-1255 pass as they are.
    FlushDecoder();
    PutTextChar(c);
    return;
  }
  // A lead byte waiting in another decoder is flushed before this decoder takes the byte.
  if (decoder != waiting_) FlushDecoder();
  decoded_.clear();
  decoder->Put(static_cast<uint8_t>(c), decoded_, lostChars_);
  waiting_ = decoder->Waiting() ? decoder : nullptr;
  for (const char32_t cp : decoded_) PutCodePoint(cp);
}

void TRtfReader::FlushDecoder() {
  if (waiting_ != nullptr) waiting_->Flush(lostChars_);
  waiting_ = nullptr;
}

void TRtfReader::PutCodePoint(char32_t cp) {
  // Symbol fonts' characters in the private-use area: the Windows-1252
  // character of their low byte.
  if (cp >= 0xF020 && cp <= 0xF0FF) {
    // Bytes that Windows-1252 leaves undefined are not added to lostChars_.
    if (TCodePageDecoder* cp1252 = Decoder(kWindows1252)) {
      decoded_.clear();
      uint64_t undefined = 0;
      cp1252->Put(static_cast<uint8_t>(cp & 0xFF), decoded_, undefined);
      if (decoded_.size() == 1) cp = decoded_[0];
    }
  }
  encoded_.clear();
  switch (AppendAsWindows1255(cp, encoded_)) {
    case TCharFit::Kept: break;
    case TCharFit::LookAlike:
    case TCharFit::Lost: ++lostChars_; break;
  }
  for (const uint8_t b : encoded_) PutTextChar(b);
}

void TRtfReader::PutUnicode(int64_t param) {
  if (rds_ != kNorm) return;
  const int64_t code = param < 0 ? param + 65536 : param;
  const bool highHalf = code >= 0xD800 && code <= 0xDBFF;
  const bool lowHalf = code >= 0xDC00 && code <= 0xDFFF;
  const bool afterHigh = afterHighHalf_;
  afterHighHalf_ = highHalf;
  if (highHalf || lowHalf) {
    // A character past U+FFFF, written as its two halves: its fallback is
    // read in its place, and it counts as lost once.
    if (highHalf || !afterHigh) ++lostChars_;
    return;
  }
  if (code <= 0 || code > 0xFFFF) return;  // the fallback stays
  FlushDecoder();
  PutCodePoint(static_cast<char32_t>(code));
  fallbackLeft_ = uc_;
}

uint8_t TRtfReader::ParseChar(int c) {
  switch (rds_) {
    case kNorm:
      if (fallbackLeft_ > 0) {
        --fallbackLeft_;
        return kOk;
      }
      PutTextByte(c);
      return kOk;
    case kFontTable:
      // Each ';' ends a font entry's name; names are capped at 256 bytes.
      if (c == ';') {
        fontName_.clear();
      } else if (fontName_.size() < 256) {
        fontName_.push_back(static_cast<char>(c));
      }
      return kOk;
    case kPictFile:
      if (c == '"') {
        // Quotes toggle the quoted input state, and in that state ReadRtf sends every byte here.
        ris_ = ris_ == kRisQuoted ? kRisNorm : kRisQuoted;
      } else if (ris_ == kRisQuoted && pictFileName_.size() < kMaxPictFileName) {
        pictFileName_.push_back(static_cast<char>(c));
      }
      return kOk;
    default:
      return kOk;
  }
}

void TRtfReader::PutTextChar(int c) {
  // Raw line ends are dropped before the line-break conversion, so text_ gets byte 10 only from
  // kRtfLineChar.
  if (c == 10 || c == 13 || c <= 0) return;
  // The first paragraph whose text starts under a direction gives the
  // document's.
  if (!firstParLtr_ && text_.empty()) firstParLtr_ = parLtr_;
  if (c == kRtfLineChar) c = 10;
  // A paragraph that grows past kTextLimit is split, and its 30001st byte starts a new one.
  if (text_.size() > kTextLimit) FlushParagraph();
  text_.push_back(static_cast<uint8_t>(c));
}

void TRtfReader::FlushParagraph() {
  FlushDecoder();
  // An empty buffer appends nothing, so the end of the document adds no blank paragraph.
  if (text_.empty()) return;
  if (appendError_ == 0) appendError_ = sink_.AppendParaText(text_);
  text_.clear();
}

void TRtfReader::ApplyProperty(int32_t index, int64_t value) {
  if (rds_ == kSkip) return;
  // Unlike FlushParagraph, this appends even an empty buffer, so blank paragraphs are kept.
  if (index == kRtfPropPar || index == kRtfPropCell) {
    FlushDecoder();
    if (appendError_ == 0) appendError_ = sink_.AppendParaText(text_);
    text_.clear();
  } else if (index == kRtfPropWpRtf) {
    verbatim_ = value != 0;
    verbatimMatched_ = 0;
  }
}

void TRtfReader::ChangeDestination(int32_t number) {
  // A destination word inside a skipped group changes nothing, and the group's end restores the
  // earlier destination.
  if (rds_ == kSkip) return;
  switch (number) {
    case kRtfDestPict:
      rds_ = kPict;
      break;
    case kRtfDestFontTable:
      rds_ = kFontTable;
      break;
    case kRtfDestColourTable:
      rds_ = kColourTable;
      colourCount_ = 0;
      break;
    case kRtfDestPictFile:
      rds_ = kPictFile;
      break;
    case kRtfDestField:
      // A field keeps the current destination, so the text of its result is read.
      break;
    default:
      rds_ = kSkip;
      break;
  }
}

}  // namespace nuvel
