// RTF read in the code page it names: the bytes of its text, the \uN
// characters and their fallbacks, and what the system's set cannot hold
// counted as lost.
#include <gtest/gtest.h>

#include "core/border_order.h"
#include "formats/load_document.h"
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
      {"a private-use character whose low byte is undefined", "{\\rtf1 a\\u61569?b\\par}", "ab", 1},
  };
  for (const auto& c : cases) {
    const Loaded l = Load(c.rtf, true);
    ASSERT_EQ(l.logical.size(), 1u) << c.what;
    EXPECT_EQ(l.logical[0], c.text) << c.what;
    EXPECT_EQ(l.lost, c.lost) << c.what;
  }
}

}  // namespace
}  // namespace nuvel::test
