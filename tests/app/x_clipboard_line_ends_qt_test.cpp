// The desktop clipboard between the built program and another X program
// (xclip): copied lines reach other programs with Linux line ends, in the
// CLIPBOARD and the PRIMARY selection alike, and text another program
// offers with LF or CR LF line ends pastes as lines either way.
#include "tests/support/x_key_rows_qt.h"

namespace nuvel::test {
namespace {

using XClipboardLineEnds = XKeyRowsTest;

// "shalom"
#define SHALOM "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"

TEST_F(XClipboardLineEnds, CopyGivesLineFeedsAndPasteTakesEitherLineEnd) {
  const XKeyRow rows[] = {
      {"copy of a two-line file",
       "Hello world\n" SHALOM "\n",
       {"key ctrl+a ctrl+c", "clipboard? Hello world\n" SHALOM "\n", "primary? Hello world\n" SHALOM "\n"},
       "Hello world\n" SHALOM "\n"},
      {"paste of CR LF and of LF lines",
       "Hello world\n",
       {"clipboard one\r\ntwo\r\n", "key ctrl+End ctrl+v", "clipboard three\nfour\n", "key ctrl+v"},
       "Hello world\none\ntwo\nthree\nfour\n"},
  };
  PlayRows(rows);
}

}  // namespace
}  // namespace nuvel::test
