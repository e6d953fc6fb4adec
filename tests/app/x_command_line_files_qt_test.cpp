// Every file named on the command line opens, in order, in one copy of the
// built program on a real X display; a missing one is reported and the rest
// still open; a second start hands all its names to the running copy. The
// windows are told apart by typing into each as the Window menu's Next
// Window reaches them (in the order they were made) and reading the saved
// files.
#include "tests/support/x_key_rows_qt.h"

namespace nuvel::test {
namespace {

using XCommandLineFiles = XKeyRowsTest;

TEST_F(XCommandLineFiles, EveryNamedFileOpensInOrder) {
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
    ProgramRun::Write(Run().documents / name, std::string(1, name[0]) + "\n");
  }
  std::string error;
  // The missing file's message comes between the two that open.
  ASSERT_TRUE(Program().StartWith({"a.txt", "gone.txt", "b.txt"}, "", error)) << error;
  ASSERT_TRUE(Program().WaitForWindow("Information", error)) << error;
  ASSERT_TRUE(Program().Keys("Return"));
  // The last named is the active one; the next window after it is the first.
  ASSERT_TRUE(Program().WaitForWindow("/b.txt", error)) << error;
  ASSERT_EQ(Program().SaveAndRead("b.txt", "ctrl+Home B ctrl+s"), "Bb\n");
  ASSERT_TRUE(Program().ChooseFromMenu("alt+w", "n", error)) << error;
  ASSERT_TRUE(Program().WaitForWindow("/a.txt", error)) << error;
  ASSERT_EQ(Program().SaveAndRead("a.txt", "ctrl+Home A ctrl+s"), "Aa\n");

  // A second start names two more: both open in order, the last active.
  ASSERT_TRUE(Program().OpenWith({"c.txt", "d.txt"}, "d.txt", error)) << error;
  ASSERT_EQ(Program().SaveAndRead("d.txt", "ctrl+Home D ctrl+s"), "Dd\n");
  // After d (the fourth made) come a, b, then c.
  for (const char* next : {"/a.txt", "/b.txt", "/c.txt"}) {
    ASSERT_TRUE(Program().ChooseFromMenu("alt+w", "n", error)) << error;
    ASSERT_TRUE(Program().WaitForWindow(next, error)) << next << ": " << error;
  }
  ASSERT_EQ(Program().SaveAndRead("c.txt", "ctrl+Home C ctrl+s"), "Cc\n");
}

}  // namespace
}  // namespace nuvel::test
