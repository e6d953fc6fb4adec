// Windows on a small screen, in the built program on an 800 x 600 X display
// of the test's own with the openbox window manager: the main window and
// the file manager open with their whole frames, title bars included,
// inside the screen, whether the main window is remembered at the screen's
// corner or opens maximized.
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run_qt.h"
#include "tests/support/x_display_qt.h"
#include "tests/support/x_program_qt.h"

namespace nuvel::test {
namespace {

namespace fs = std::filesystem;

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// A window's frame on the screen, as the window manager draws it.
struct Frame {
  bool known = false;
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The number after `label` in xwininfo's report, or -100000 when missing.
int Field(const std::string& report, const std::string& label) {
  const auto at = report.find(label);
  if (at == std::string::npos) return -100000;
  return std::atoi(report.c_str() + at + label.size());
}

Frame FrameOf(const XDisplay& display, const std::string& id) {
  Frame f;
  // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"; absent until
  // the window manager frames the window.
  const std::string extents = display.Run("xprop", {"-id", QString::fromStdString(id), "_NET_FRAME_EXTENTS"});
  const auto equals = extents.find('=');
  if (equals == std::string::npos) return f;
  std::string numbers = extents.substr(equals + 1);
  for (char& c : numbers)
    if (c == ',') c = ' ';
  std::istringstream in(numbers);
  int left = 0, right = 0, top = 0, bottom = 0;
  if (!(in >> left >> right >> top >> bottom)) return f;
  const std::string report = display.Run("xwininfo", {"-id", QString::fromStdString(id)});
  const int x = Field(report, "Absolute upper-left X:");
  const int y = Field(report, "Absolute upper-left Y:");
  const int width = Field(report, "Width:");
  const int height = Field(report, "Height:");
  if (x == -100000 || y == -100000 || width <= 0 || height <= 0) return f;
  f.known = true;
  f.left = x - left;
  f.top = y - top;
  f.right = x + width + right;
  f.bottom = y + height + bottom;
  return f;
}

bool Inside(const Frame& f) {
  return f.known && f.left >= 0 && f.top >= 0 && f.right <= kScreenWidth && f.bottom <= kScreenHeight;
}

std::string Describe(const Frame& f) {
  if (!f.known) return "not framed";
  return "frame " + std::to_string(f.left) + "," + std::to_string(f.top) + " to " + std::to_string(f.right) + "," +
         std::to_string(f.bottom);
}

class XWindowFrames : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const std::vector<std::string> missing = XDisplay::MissingTools();
    if (!missing.empty()) {
      if (UnderCi()) FAIL() << "CI runs the real X tests, and " << missing.front() << " is not installed";
      GTEST_SKIP() << "real X tests skipped: " << missing.front() << " not installed (scripts/setup.sh)";
    }
    ASSERT_TRUE(root.isValid());
    std::string error;
    ASSERT_TRUE(display.Start(Root() / "display", error, QStringLiteral("800x600"))) << error;
    run = std::make_unique<ProgramRun>(Root() / "run");
  }
  fs::path Root() const { return fs::path(root.path().toStdString()); }

  QTemporaryDir root;
  XDisplay display;
  std::unique_ptr<ProgramRun> run;
};

TEST_P(XWindowFrames, MainWindowAndFileManagerOpenInsideTheScreen) {
  // The file manager was showing when the program last ended.
  ProgramRun::Write(run->program / "NuvelW.INI",
                    std::string("[StartUp]\r\nEng_Prompts=English\r\n") + GetParam() +
                        "[GENPREFS]\r\nENG_FILE=1\r\n[FileManager]\r\nShowing=1\r\n");
  XProgram program(display, *run);
  std::string error;
  ASSERT_TRUE(program.StartWith({}, "", error)) << error;
  // The window manager frames each window, and the program then keeps the
  // frame on the screen: wait for both windows to be framed inside it.
  std::string seen;
  const QDeadlineTimer deadline(15000);
  for (;;) {
    const std::vector<std::string> ids = program.ShownWindowIds();
    bool allInside = ids.size() >= 2;
    seen = std::to_string(ids.size()) + " windows:";
    for (const std::string& id : ids) {
      const Frame f = FrameOf(display, id);
      allInside = allInside && Inside(f);
      seen += " " + Describe(f) + ";";
    }
    if (allInside) break;
    ASSERT_FALSE(deadline.hasExpired()) << "on an 800 x 600 screen, " << seen;
    QThread::msleep(100);
  }
  SUCCEED() << seen;
}

INSTANTIATE_TEST_SUITE_P(
    Placements, XWindowFrames,
    testing::Values("WindowState=0\r\nWindowPosition=560 760 0 0\r\n", "WindowState=2\r\n",
                    // Remembered from a larger screen, past its right and bottom.
                    "WindowState=0\r\nWindowPosition=700 1000 300 200\r\n"));

}  // namespace
}  // namespace nuvel::test
