/*
 * Checks that LocaleCharsetIsUtf8 goes by the codeset after the dot of a locale name, in any
 * letter case, with or without the hyphen, and ignores an @ modifier.
 */
#include "platform/system_locale.h"

#include <gtest/gtest.h>

namespace nuvel::platform {
namespace {

TEST(SystemLocale, CharsetIsUtf8ByTheCodesetOfTheName) {
  struct Case {
    const char* locale;
    bool utf8;
  } cases[] = {
      {"he_IL.UTF-8", true}, {"C.UTF-8", true},           {"en_US.utf8", true},   {"de_DE.UTF-8@euro", true},
      {"C.Utf8", true},      {"he_IL.ISO-8859-8", false}, {"he_IL", false},       {"C", false},
      {"POSIX", false},      {"", false},                 {"UTF-8", false},       {"xx.UTF-16", false},
  };
  // A name with no dot, such as "UTF-8" or "C", counts as not UTF-8, and so does another codeset
  // such as UTF-16.
  for (const auto& c : cases) EXPECT_EQ(LocaleCharsetIsUtf8(c.locale), c.utf8) << c.locale;
}

}  // namespace
}  // namespace nuvel::platform
