// RTF read in the code page it names: the bytes of its text, the \uN
// characters and their fallbacks, and what the system's set cannot hold
// counted as lost.
#include <gtest/gtest.h>

#include "core/border_order.h"
#include "core/charset.h"
#include "core/point_order.h"
#include "formats/load_document.h"
#include "formats/text_form.h"
#include "formats/rtf_reader.h"
#include "tests/formats/formats_test_support.h"
#include "tests/formats/load_test_target.h"

namespace nuvel::test {
namespace {

// The header the program's own RTF writer gives every file.
constexpr std::string_view kOwnHeader =
    "{\\rtf1\\adeflang1037\\ansi\\deff2\\deftab720{\\fonttbl{\\f0\\fnil MS Sans Serif;}{\\f1\\fnil\\fcharset2 MT "
    "Symbol;}{\\f2\\fbidi\\fnil\\fcharset177 Times New Roman (Hebrew);}{\\f3\\fnil Times New Roman;}{\\f4\\fbidi"
    "\\fnil\\fcharset177 David;}}{\\colortbl\\red0\\green0\\blue0;}{\\footer \\ltrpar \\qr\\pard\\plain "
    "\\af15\\afs24 \\ltrch \\tab - \\chpgn  - }";

// A font table of a Latin font 0 and a Hebrew font 1.
constexpr std::string_view kTwoFonts = "{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset177 David;}}";

class RtfCodePages : public FormatsTest {
 protected:
  struct Loaded {
    std::vector<std::string> logical;  // the paragraphs in logical order
    uint64_t lost = 0;
    bool modified = false;
  };
  Loaded Load(const std::string& rtf, bool english) {
    TestLoadTarget t;
    t.english = english;
    const TLoadResult r = LoadDocument(t, WriteTemp("f.rtf", rtf));
    Loaded l;
    for (std::vector<uint8_t> p : t.paras.Paras()) {
      StorageToLogical(t.english, p);
      l.logical.push_back(S(p));
    }
    l.lost = r.losses.lostChars;
    l.modified = t.modified;
    return l;
  }
};

TEST_F(RtfCodePages, EachByteIsReadInTheCodePageInForce) {
  struct Case {
    const char* what;
    std::string rtf;
    std::string text;  // the one paragraph, in the system's set, logical order
    uint64_t lost;
  } cases[] = {
      {"the program's own header", std::string(kOwnHeader) + "\\rtlpar\\qr\\plain\\rtlch \\'e0\\'e1\\par\n\r}",
       "\xE0\xE1", 0},
      {"no code page named", "{\\rtf1 \\'e0\\par}", "\xE0", 0},
      {"\\ansi alone", "{\\rtf1\\ansi \\'f9\\'ec\\par}", "\xF9\xEC", 0},
      {"\\ansicpg1255", "{\\rtf1\\ansi\\ansicpg1255 \\'e0\\par}", "\xE0", 0},
      {"a Hebrew font in force under \\ansicpg1252",
       "{\\rtf1\\ansi\\ansicpg1252\\deff0" + std::string(kTwoFonts) + "\\f1 \\'f9\\par}", "\xF9", 0},
      {"\\ansicpg1252: e acute has no place, its look-alike does",
       "{\\rtf1\\ansi\\ansicpg1252 caf\\'e9\\par}", "cafe", 1},
      {"a Latin font in force by \\deff",
       "{\\rtf1\\ansi\\ansicpg1255\\deff0" + std::string(kTwoFonts) + "na\\'efve \\'a3\\par}", "naive \xA3", 1},
      {"a font without \\fcharset names none: \\ansicpg holds",
       "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 \\'e9\\par}", "e", 1},
      {"the symbol charset names none",
       "{\\rtf1\\ansi\\ansicpg1255\\deff0{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0 \\'e0\\par}", "\xE0", 0},
      {"a font's code page lasts to the end of its group",
       "{\\rtf1\\ansi\\ansicpg1255\\deff1" + std::string(kTwoFonts) + "{\\f0 \\'e9}\\'e9\\par}", "e\xE9", 1},
      {"\\plain goes back to \\deff",
       "{\\rtf1\\ansi\\deff1" + std::string(kTwoFonts) + "\\f0 \\'e9\\plain \\'e9\\par}", "e\xE9", 1},
      {"a font table without groups",
       "{\\rtf1\\ansi{\\fonttbl\\f0\\fcharset0 Helvetica;\\f1\\fcharset177 David;}\\f0 \\'e8\\f1 \\'e8\\par}",
       "e\xE8", 1},
      {"\\pc: code page 437", "{\\rtf1\\pc \\'9c\\'f8\\'82\\par}", "\xA3\xB0" "e", 1},
      {"\\pca: code page 850", "{\\rtf1\\pca \\'9c\\'f8\\'d4\\par}", "\xA3\xB0" "E", 1},
      {"\\mac: Mac Roman", "{\\rtf1\\mac \\'a3\\'a1\\'8e\\par}", "\xA3\xB0" "e", 1},
      {"\\ansicpg names before \\pc", "{\\rtf1\\pc\\ansicpg1252 \\'a3\\par}", "\xA3", 0},
      // A letter without a look-alike is left out.
      {"Cyrillic by \\fcharset204", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 x\\'e0y\\par}", "xy",
       1},
      {"Greek by \\fcharset161, a sign it shares",
       "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset161 Arial;}}\\f0 \\'e1\\'a3\\par}", "\xA3", 1},
      // A Shift-JIS lead byte and its trail make one character, lost once.
      {"a double-byte character", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'82\\'a0x\\par}", "x",
       1},
      {"a lead byte and a trail byte written as text",
       "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'83Ax\\par}", "x", 1},
      {"Latin letters the system's set keeps at bytes Windows-1255 leaves undefined",
       "{\\rtf1\\ansi\\ansicpg1252 \\'dc\\'df\\'fc\\par}", "\xDC\xDF\xFC", 0},
      {"a byte the code page leaves undefined", "{\\rtf1\\ansi\\ansicpg1252 a\\'81b\\par}", "ab", 1},
      {"a code page iconv does not know is passed over", "{\\rtf1\\ansi\\ansicpg7 \\'e0\\par}", "\xE0", 0},
  };
  for (const auto& c : cases) {
    for (const bool english : {true, false}) {
      const Loaded l = Load(c.rtf, english);
      ASSERT_EQ(l.logical.size(), 1u) << c.what;
      EXPECT_EQ(l.logical[0], c.text) << c.what << ", English " << english;
      EXPECT_EQ(l.lost, c.lost) << c.what;
      if (c.lost != 0) {
        EXPECT_TRUE(l.modified) << c.what;
      }
    }
  }
}

TEST_F(RtfCodePages, UnicodeCharactersTheirFallbacksAndUc) {
  struct Case {
    const char* what;
    std::string rtf;
    std::string text;
    uint64_t lost;
  } cases[] = {
      {"with a fallback", "{\\rtf1 \\u1488\\'3f\\u1489?\\par}", "\xE0\xE1", 0},
      {"without a fallback", "{\\rtf1 \\uc0\\u1488 \\u1489\\par}", "\xE0\xE1", 0},
      {"\\uc2 skips two bytes", "{\\rtf1\\ansi\\ansicpg1252\\uc2 \\u1488\\'e0\\'e0\\u1489\\'e1\\'e1\\par}", "\xE0\xE1",
       0},
      {"\\uc lasts to the end of its group", "{\\rtf1 {\\uc2\\u1488??}\\u1489?\\par}", "\xE0\xE1", 0},
      {"negative N", "{\\rtf1 \\u-1231?\\par}", "\x81", 0},
      // LibreOffice's Latin letters: the character, not its fallback byte.
      {"a Latin letter with a Windows-1252 fallback", "{\\rtf1\\ansi caf\\u233\\'e9\\par}", "cafe", 1},
      {"a sign both code pages hold", "{\\rtf1\\ansi \\u163\\'a3\\par}", "\xA3", 0},
      {"a character without a place or a look-alike", "{\\rtf1 x\\u9731?y\\par}", "xy", 1},
      {"\\u0 leaves its fallback", "{\\rtf1 \\u0 x\\par}", "x", 0},
      // A character past U+FFFF, as a surrogate pair: the fallbacks stay,
      // one character lost.
      {"a surrogate pair", "{\\rtf1 a\\u-10179?\\u-8704?b\\par}", "a??b", 1},
      // A symbol font's private-use character is the Windows-1252 one of
      // its low byte: LibreOffice's bullet is U+2022, an asterisk here.
      {"LibreOffice's list bullet", "{\\rtf1 {\\listtext\\pard\\plain \\u61589\\'3f\\tab}Item\\par}", "*\tItem", 1},
      {"characters RTF names by control symbols and words", "{\\rtf1 a\\~b\\-c don\\rquote t\\par}",
       "a\xA0" "b\xAD" "c don't", 1},
      {"a private-use character whose low byte is undefined", "{\\rtf1 a\\u61569?b\\par}", "ab", 1},
  };
  for (const auto& c : cases) {
    const Loaded l = Load(c.rtf, true);
    ASSERT_EQ(l.logical.size(), 1u) << c.what;
    EXPECT_EQ(l.logical[0], c.text) << c.what;
    EXPECT_EQ(l.lost, c.lost) << c.what;
  }
}

// The byte of the system's set for a character of another program's text,
// from the set's definition: 0 where it has none that its Windows-1255 and
// Unicode text keep (¤, whose place is the sheqel's; ª, º and Ø, whose
// places Windows-1255 gives to ×, ÷ and gershayim; the other accented
// letters, whose places are Hebrew).
int OwnByte(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  if (c >= 0x5D0 && c <= 0x5EA) return static_cast<int>(0xE0 + (c - 0x5D0));
  if (c >= 0x5B0 && c <= 0x5C3) return static_cast<int>(0xC0 + (c - 0x5B0));
  if (c == 0x20AA) return 0xA4;
  if (c == 0x200E) return 0xFD;
  if (c == 0x200F) return 0xFE;
  const bool latin1 = (c >= 0xA0 && c <= 0xBF && c != 0xA4 && c != 0xAA && c != 0xBA) || c == 0xD7 ||
                      (c >= 0xD9 && c <= 0xDF) || c == 0xFB || c == 0xFC || c == 0xFF;
  return latin1 ? static_cast<int>(c) : 0;
}

// A paragraph of LibreOffice's text export as the system's set can hold it:
// the runs of characters it has a byte for, each character it has none for
// between two runs.
struct ExpectedParagraph {
  std::vector<std::vector<uint8_t>> runs{{}};
  uint64_t without = 0;  // characters without a byte
};

ExpectedParagraph Expected(const std::vector<char32_t>& line) {
  ExpectedParagraph e;
  for (const char32_t c : line) {
    if (const int b = OwnByte(c)) {
      e.runs.back().push_back(static_cast<uint8_t>(b));
    } else {
      ++e.without;
      e.runs.emplace_back();
    }
  }
  for (auto& run : e.runs) PutPointsInCanonicalOrder(run);
  return e;
}

// Whether `text` is the runs in order, each two with nothing between them
// or a look-alike of printable ASCII (at most four characters).
bool Matches(std::span<const uint8_t> text, const std::vector<std::vector<uint8_t>>& runs, std::size_t run = 0) {
  const std::vector<uint8_t>& r = runs[run];
  if (text.size() < r.size() || !std::equal(r.begin(), r.end(), text.begin())) return false;
  text = text.subspan(r.size());
  if (run + 1 == runs.size()) return text.empty();
  for (std::size_t gap = 0; gap <= 4 && gap <= text.size(); ++gap) {
    if (gap > 0 && (text[gap - 1] < 0x20 || text[gap - 1] > 0x7E)) break;
    if (Matches(text.subspan(gap), runs, run + 1)) return true;
  }
  return false;
}

// The lines of LibreOffice's UTF-8 text export, as characters, its list
// labels ("    • text") written as the RTF writes them: the label and a tab.
std::vector<std::vector<char32_t>> ExportLines(const std::string& file) {
  const std::vector<uint8_t> bytes = B(file);
  std::vector<std::vector<char32_t>> lines(1);
  for (std::size_t i = bytes.size() >= 3 && bytes[0] == 0xEF ? 3 : 0; i < bytes.size();) {
    char32_t c = 0;
    const std::size_t n = DecodeUtf8(bytes, i, c);
    EXPECT_NE(n, 0u);
    if (n == 0) break;
    i += n;
    if (c == '\r') continue;
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  if (lines.back().empty()) lines.pop_back();
  for (auto& line : lines) {
    std::size_t blanks = 0;
    while (blanks < line.size() && line[blanks] == ' ') ++blanks;
    if (blanks >= 4 && blanks + 2 < line.size() && line[blanks + 1] == ' ') {
      line.erase(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(blanks));
      line[1] = '\t';
    }
  }
  return lines;
}

// RTF files LibreOffice made from the flat ODT files beside them, every
// character U+00A0-U+00FF and bulleted lists in each, read as LibreOffice's
// own text export reads (its marks in canonical order): the same text
// wherever the system's set has the character, and each other character
// counted as lost, its look-alike or nothing in its place.
TEST_F(RtfCodePages, LibreOfficeFilesReadAsLibreOfficeExportsThem) {
  for (const char* name : {"lo_latin1_english", "lo_latin1_hebrew", "lo_latin1_fonts"}) {
    const std::string base = std::string("rtf/latin1/") + name;
    const std::string rtf = ReadWholeFile(FixturePath(base + ".rtf"));
    const std::string text = ReadWholeFile(FixturePath(base + ".txt"));
    ASSERT_FALSE(rtf.empty()) << name;
    ASSERT_FALSE(text.empty()) << name;
    const std::vector<std::vector<char32_t>> lines = ExportLines(text);
    for (const bool english : {true, false}) {
      TestLoadTarget t;
      t.english = english;
      const TLoadResult r = LoadDocument(t, WriteTemp("lo.rtf", rtf));
      EXPECT_EQ(r.rtfError, TRtfReader::kOk) << name;
      ASSERT_EQ(t.paras.Paras().size(), lines.size()) << name;
      uint64_t without = 0;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<uint8_t> para = t.paras.Paras()[i];
        StorageToLogical(t.english, para);
        std::vector<uint8_t> plain;
        for (const uint8_t b : para) {
          if (IsPointedLetter(b)) {
            const auto parts = PointedLetterParts(b);
            plain.insert(plain.end(), parts.begin(), parts.end());
          } else {
            plain.push_back(b);
          }
        }
        PutPointsInCanonicalOrder(plain);
        const ExpectedParagraph e = Expected(lines[i]);
        without += e.without;
        EXPECT_TRUE(Matches(plain, e.runs)) << name << " line " << i + 1 << ": " << S(plain);
      }
      EXPECT_EQ(r.losses.lostChars, without) << name;
      EXPECT_TRUE(t.modified) << name;
    }
  }
}

}  // namespace
}  // namespace nuvel::test
