/*
 * Checks SniffTextForm, which sorts a byte buffer into plain bytes, UTF-8 with or without a mark,
 * or UTF-16 of either byte order with or without a mark. It runs over literal byte strings and
 * over files iconv wrote. It also checks that AppendUtf8 and DecodeUtf8 agree. Each case carries
 * its expected form, and the failure message names the case or fixture.
 */
#include "formats/text_form.h"

#include <gtest/gtest.h>

#include "tests/formats/formats_test_support.h"

namespace nuvel::test {
namespace {

// The cases pin these rules. A mark decides. Valid multi-byte UTF-8 gives Utf8, while ASCII alone
// stays Bytes. UTF-8 that is cut short, overlong, a surrogate or above U+10FFFF falls back to
// Bytes. Unmarked UTF-16 needs an even length and no zero, control, lone-surrogate or other-script
// unit, and the little-endian reading is tried first.
TEST(TextForm, SniffedFromTheBytes) {
  struct Case {
    const char* what;
    std::string bytes;
    TTextForm form;
  } cases[] = {
      {"empty", "", TTextForm::Bytes},
      {"ASCII only", "plain text\r\n", TTextForm::Bytes},
      {"UTF-16 mark", std::string("\xFF\xFE" "a\0", 4), TTextForm::Utf16Mark},
      {"UTF-8 mark before ASCII", "\xEF\xBB\xBF" "abc", TTextForm::Utf8Mark},
      {"UTF-8 Hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", TTextForm::Utf8},
      {"Windows-1255 Hebrew", "\xF9\xEC\xE5\xED", TTextForm::Bytes},
      {"a sequence cut short at the end", "ab\xD7", TTextForm::Bytes},
      {"an overlong form", "\xC0\xAF", TTextForm::Bytes},
      {"a surrogate", "\xED\xA0\x80", TTextForm::Bytes},
      {"past U+10FFFF", "\xF4\x90\x80\x80", TTextForm::Bytes},
      {"a four-byte emoji", "\xF0\x9F\x98\x80", TTextForm::Utf8},
      {"UTF-16 big-endian mark", std::string("\xFE\xFF\0a", 4), TTextForm::Utf16BigMark},
      // UTF-16 little-endian without a mark: every character one of text.
      {"ASCII and Hebrew", std::string("H\0i\0\t\0\xD0\x05\xB8\x05\xAA\x20\r\0\n\0", 16), TTextForm::Utf16},
      {"Latin-1 and a right-to-left mark", std::string("\xE9\0\x0F\x20", 4), TTextForm::Utf16},
      {"an odd length", std::string("H\0i\0\n", 5), TTextForm::Bytes},
      {"a zero character", std::string("H\0\0\0", 4), TTextForm::Bytes},
      {"a control character", std::string("H\0\x01\0", 4), TTextForm::Bytes},
      {"a character of another script", std::string("H\0\x00\x4E", 4), TTextForm::Bytes},
      {"a lone surrogate", std::string("H\0\x00\xD8", 4), TTextForm::Bytes},
      {"Windows-1255 of even length", "\xF9\xEC\xE5\xED", TTextForm::Bytes},
      {"ASCII of even length", "text", TTextForm::Bytes},
      // UTF-16 big-endian without a mark, by the same test, once the
      // little-endian reading fails.
      {"big-endian Hebrew and ASCII", std::string("\x05\xD0\x00\x20\x00\x61\x00\n", 8), TTextForm::Utf16Big},
      {"big-endian ASCII", std::string("\0H\0i", 4), TTextForm::Utf16Big},
      {"both readings are text: little-endian", std::string(" \0 \0", 4), TTextForm::Utf16},
      {"big-endian with a control character", std::string("\0H\0\x01", 4), TTextForm::Bytes},
      {"big-endian with a zero character", std::string("\0H\0\0", 4), TTextForm::Bytes},
  };
  // Strings built with an explicit length keep their embedded zero bytes, which a plain literal
  // would cut off before B turns them into bytes.
  for (const auto& c : cases) EXPECT_EQ(SniffTextForm(B(c.bytes)), c.form) << c.what;
}

// Files iconv wrote: UTF-16 little-endian without a mark (the only zero
// bytes of the second come from its line end), big-endian with one and
// without.
TEST(TextForm, SniffedFromFilesOfIconv) {
  struct Case {
    const char* fixture;
    TTextForm form;
  } cases[] = {
      {"unicode/hello_utf16le.txt", TTextForm::Utf16},
      {"unicode/shalom_utf16le.txt", TTextForm::Utf16},
      {"unicode/hello_utf16be.txt", TTextForm::Utf16BigMark},
      {"unicode/shalom_utf16be.txt", TTextForm::Utf16Big},
  };
  for (const auto& c : cases) {
    const std::string bytes = ReadWholeFile(FixturePath(c.fixture));
    // An empty read means the fixture was not found. The assert stops there rather than sniffing
    // an empty buffer, which would give Bytes.
    ASSERT_FALSE(bytes.empty()) << c.fixture;
    EXPECT_EQ(SniffTextForm(B(bytes)), c.form) << c.fixture;
  }
}

TEST(TextForm, Utf8EncodesWhatItDecodes) {
  // These code points take one to four UTF-8 bytes, so DecodeUtf8 must consume exactly what
  // AppendUtf8 wrote: 3 bytes for U+20AA, 4 for U+1F600.
  for (char32_t cp : {U'\u0041', U'\u05D0', U'\u20AA', U'\uFB31', U'\U0001F600'}) {
    std::vector<uint8_t> bytes;
    AppendUtf8(bytes, cp);
    char32_t back = 0;
    EXPECT_EQ(DecodeUtf8(bytes, 0, back), bytes.size());
    EXPECT_EQ(back, cp);
  }
}

}  // namespace
}  // namespace nuvel::test
