#include "formats/paragraph_in_conversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "core/conv_context.h"
#include "core/conv_engine.h"
#include "formats/text_conversion.h"
#include "tests/formats/formats_test_support.h"

namespace nuvel::test {
namespace {

class ParagraphInConversionTest : public FormatsTest {};

// A byte the conversion changes, in a paragraph of letters it keeps, is
// changed wherever it stands: the paragraph is not taken for one to be
// copied as it stands, whether the byte falls in a block of sixteen, in the
// last bytes checked over again or in a paragraph shorter than sixteen.
TEST_F(ParagraphInConversionTest, AByteTheConversionChangesIsFoundWhereverItStands) {
  SetConvMode(2);
  struct Case {
    const char* what;
    uint8_t byte, converted;
    uint64_t lost;
  } cases[] = {
      {"a curly quote, kept as a straight one", 0x93, 0x22, 1},
      {"a feminine ordinal, kept as the system's own", 0xAA, 0xD7, 0},
      {"a byte the code page leaves undefined", 0x8A, 0x8A, 1},
  };
  for (const Case& c : cases) {
    for (std::size_t length = 1; length <= 40; ++length) {
      for (std::size_t at = 0; at < length; ++at) {
        std::vector<uint8_t> para, expected;
        for (std::size_t k = 0; k < length; ++k) para.push_back(static_cast<uint8_t>(k % 2 ? 0xE0 + k % 27 : 'a'));
        expected = para;
        para[at] = c.byte;
        expected[at] = c.converted;
        TParagraphInConversion conversion(kConvCp1255, std::nullopt);
        std::vector<uint8_t> out;
        conversion.Convert(para, out);
        ASSERT_EQ(out, expected) << c.what << ", " << at << " of " << length;
        EXPECT_EQ(conversion.Report().lostChars, c.lost) << c.what << ", " << at << " of " << length;
        EXPECT_EQ(conversion.Report().changed, c.lost != 0) << c.what << ", " << at << " of " << length;
      }
    }
  }
}

// Paragraphs of bytes that come back unchanged, among pointed ones that
// send the next paragraph the long way first, are saved back as they came,
// and the report notes nothing lost or changed.
TEST_F(ParagraphInConversionTest, PlainParagraphsAmongPointedOnesComeBackAsTheyWere) {
  SetConvMode(2);
  std::mt19937 random(1255);
  const std::vector<uint8_t> plain = {'a', 'Z', ' ', '1', '.', 0xE0, 0xE1, 0xF9, 0xAA, 0xFA};
  const std::vector<std::vector<uint8_t>> pointed = {{0xE1, 0xC8, 0xCC}, {0xF9, 0xC4, 0xD1}, {0xE5, 0xC9}};
  TParagraphInConversion conversion(kConvCp1255, std::nullopt);
  const PreparedConv back(kConvCp1255, true);
  std::vector<uint8_t> in, out;
  for (int i = 0; i < 3000; ++i) {
    std::vector<uint8_t> para(1 + random() % 90);
    for (uint8_t& b : para) b = plain[random() % plain.size()];
    if (random() % 3 == 0) {
      const std::vector<uint8_t>& p = pointed[random() % pointed.size()];
      para.insert(para.begin() + static_cast<std::ptrdiff_t>(random() % para.size()), p.begin(), p.end());
    }
    conversion.Convert(para, in);
    ConvertParagraphOut(back.Settings(), in, out);
    ASSERT_EQ(out, para) << "paragraph " << i;
  }
  EXPECT_EQ(conversion.Report().lostChars, 0u);
  EXPECT_FALSE(conversion.Report().changed);
}

}  // namespace
}  // namespace nuvel::test
