/*
 * Checks how a plain-ASCII file's text form is chosen. IsPlainAscii must reject a file with a byte
 * above 0x7F wherever it lies. ReadsAsciiAsUtf8 must answer UTF-8 for the general-pass Lines and
 * Unicode rules in the default configuration under a UTF-8 locale, and not for the DOS readers, a
 * rule without a load pass, the other configurations, or a non-UTF-8 locale.
 */
#include "formats/ascii_file_form.h"

#include <gtest/gtest.h>

#include <string>

namespace nuvel::test {
namespace {

// Views the string's own bytes without copying, so the span is good only while the string lives;
// each call here uses it within the same expression.
std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(AsciiFileForm, PlainAsciiHasNoByteAboveSeventyF) {
  EXPECT_TRUE(IsPlainAscii(Bytes("")));  // an empty file is written as the locale's text
  EXPECT_TRUE(IsPlainAscii(Bytes("a")));
  // The explicit length of 16 keeps the embedded NUL and the bytes after it, so control
  // characters, NUL and 0x7F itself must all count as plain.
  EXPECT_TRUE(IsPlainAscii(Bytes(std::string("tab\tcr\rnul\0del\x7F", 16))));
  // A byte above 0x7F anywhere: inside the first eight, at the eighth,
  // past the last whole eight, last.
  for (std::size_t at : {0u, 7u, 8u, 15u, 16u, 20u}) {
    // Twenty-one bytes make two whole eights and a tail of five, so positions 16 and 20 fall in
    // the tail.
    std::string s(21, 'x');
    s[at] = '\x80';
    EXPECT_FALSE(IsPlainAscii(Bytes(s))) << at;
  }
}

TEST(AsciiFileForm, OnlyFilesWhoseBytesChooseTheFormUnderAUtf8Locale) {
  const TLoadRule lines{'i', TReaderKind::Lines, TLoadPass::General, 0};
  const TLoadRule unicode{'i', TReaderKind::Unicode, TLoadPass::General, 0};
  const TLoadRule dosText{'i', TReaderKind::DosText, TLoadPass::General, 0};
  const TLoadRule smartDos{'i', TReaderKind::SmartDos, TLoadPass::General, 0};
  // Row 'b' with no load pass, though its reader is Lines like the case that answers UTF-8.
  const TLoadRule nvw{'b', TReaderKind::Lines, TLoadPass::None, 0};
  const TLoadRule configLines{'h', TReaderKind::Lines, TLoadPass::General, 0};
  struct Case {
    TLoadRule rule;
    TEditConfig config;
    bool localeUtf8;
    bool utf8;
  } cases[] = {
      {lines, TEditConfig::Default, true, true},
      {unicode, TEditConfig::Default, true, true},
      {lines, TEditConfig::Default, false, false},
      {dosText, TEditConfig::Default, true, false},
      {smartDos, TEditConfig::Default, true, false},
      {nvw, TEditConfig::Default, true, false},
      {configLines, TEditConfig::NuvelDos, true, false},
      {lines, TEditConfig::ThreeB2, true, false},
      {lines, TEditConfig::ProgramEditor, true, false},
  };
  for (const auto& c : cases) {
    // The row, reader and configuration are streamed so a failing case can be told from the others
    // sharing a rule.
    EXPECT_EQ(ReadsAsciiAsUtf8(c.rule, c.config, c.localeUtf8), c.utf8)
        << c.rule.row << " " << static_cast<int>(c.rule.reader) << " " << static_cast<int>(c.config);
  }
}

}  // namespace
}  // namespace nuvel::test
