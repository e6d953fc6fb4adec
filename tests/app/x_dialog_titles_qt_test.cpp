// Dialogs of the built program on a real X display are at least as wide as
// the title the window manager shows for them (read back from the X server)
// set in a bold title font beside the bar's buttons, so that it is not cut
// in the middle: message boxes, which size themselves to their text, and the
// Find dialog.
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

#include "tests/support/x_key_rows_qt.h"

namespace nuvel::test {
namespace {

using XDialogTitles = XKeyRowsTest;

// The title in a bold title font, with room for the bar's icon and close,
// minimize and maximize buttons (at least 16 pixels each).
int BoldTitleWidth(const std::string& title) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(QString::fromStdString(title)) + 4 * 16;
}

TEST_F(XDialogTitles, DialogsAreAsWideAsTheirTitles) {
  ProgramRun::Write(Run().documents / "a.txt", "a\n");
  std::string error;
  // A missing file's message, then the Find dialog over a document.
  ASSERT_TRUE(Program().StartWith({"x", "a.txt"}, "", error)) << error;
  ASSERT_TRUE(Program().WaitForWindow("Information", error)) << error;
  const std::string message = Program().ActiveWindowTitle();
  EXPECT_GT(Program().ActiveWindowWidth(), BoldTitleWidth(message)) << message;
  ASSERT_TRUE(Program().Keys("Return"));
  ASSERT_TRUE(Program().WaitForWindow("/a.txt", error)) << error;
  ASSERT_TRUE(Program().Keys("ctrl+f"));
  ASSERT_TRUE(Program().WaitForWindow("Find", error)) << error;
  const std::string find = Program().ActiveWindowTitle();
  EXPECT_GT(Program().ActiveWindowWidth(), BoldTitleWidth(find)) << find;
  // A word the text lacks: a short message in a box of its own.
  ASSERT_TRUE(Program().Type("zq"));
  ASSERT_TRUE(Program().Keys("Return"));
  ASSERT_TRUE(Program().WaitForWindow("Find", error, false)) << error;
  const std::string notFound = Program().ActiveWindowTitle();
  EXPECT_GT(Program().ActiveWindowWidth(), BoldTitleWidth(notFound)) << notFound;
  ASSERT_TRUE(Program().Keys("Return"));
  ASSERT_TRUE(Program().WaitForWindow("Find", error)) << error;
  ASSERT_TRUE(Program().Keys("Escape"));
  ASSERT_TRUE(Program().WaitForWindow("Find", error, false)) << error;
}

}  // namespace
}  // namespace nuvel::test
