/*
 * Checks pure placement and file-dialog helpers that take plain numbers, strings and PlaceRect
 * values ({x, y, width, height}) and return a result, so each test is a table of cases compared
 * with EXPECT_EQ. Screen, frame and workspace rectangles are passed in by hand, so no real window
 * or display is involved. The folder helper gets its existence check as a function, and Exists
 * below answers it from a fixed set. PrintTo lets gtest show a failing PlaceRect as "WxH at x,y".
 */
#include "app/window_placement.h"

#include <gtest/gtest.h>

#include <set>

namespace nuvel {

// Declared in namespace nuvel, beside PlaceRect, so gtest finds it through argument-dependent
// lookup.
void PrintTo(const PlaceRect& r, std::ostream* os) {
  *os << r.width << "x" << r.height << " at " << r.x << "," << r.y;
}

namespace {

TEST(WindowPlacement, CascadedWindowsKeepTheNewWindowSizeAndStayInTheArea) {
  struct Case {
    int width, height, index, step, minWidth, minHeight;
    PlaceRect expected;
  };
  // The window is three quarters of the area (800 x 600 gives 600 x 450), but never below the
  // minimum. It steps down and right by index × step while it still fits: 150 pixels of room over
  // 25 gives index 6 at 150, and index 7 wraps. On 2000 x 1600 index 7 still fits at 175 but index
  // 8 wraps, so there are at most eight places.
  const Case cases[] = {
      {800, 600, 0, 25, 100, 80, {0, 0, 600, 450}},
      {800, 600, 3, 25, 100, 80, {75, 75, 600, 450}},
      {800, 600, 6, 25, 100, 80, {150, 150, 600, 450}},  // the last that fits
      {800, 600, 7, 25, 100, 80, {0, 0, 600, 450}},      // from the corner again
      {2000, 1600, 7, 25, 100, 80, {175, 175, 1500, 1200}},  // eight steps at most
      {2000, 1600, 8, 25, 100, 80, {0, 0, 1500, 1200}},
      {200, 160, 0, 25, 300, 200, {0, 0, 300, 200}},     // never below the minimum
      {200, 160, 5, 25, 300, 200, {0, 0, 300, 200}},     // no room to step
      {800, 300, 4, 25, 100, 80, {0, 0, 600, 225}},      // three steps fit: 0, 25, 50, 75 -> 4 wraps
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CascadePlace(c.width, c.height, c.index, c.step, c.minWidth, c.minHeight), c.expected)
        << c.width << "x" << c.height << " #" << c.index;
  }
}

// Only these two folders count as existing, so the results do not depend on the disk.
bool Exists(const std::string& f) {
  static const std::set<std::string> folders = {"/docs/", "/last/"};
  return folders.count(f) != 0;
}

// The active document's folder is used when the flag says it has a file and its folder exists;
// otherwise the last folder if it exists; otherwise the home folder.
TEST(WindowPlacement, OpenDialogStartsInTheActiveDocumentsFolder) {
  EXPECT_EQ(OpenDialogFolder("/docs/a.txt", true, "/last/", "/home/u", Exists), "/docs/");
  EXPECT_EQ(OpenDialogFolder("NEWDOC1", false, "/last/", "/home/u", Exists), "/last/");
  EXPECT_EQ(OpenDialogFolder("/gone/a.txt", true, "/last/", "/home/u", Exists), "/last/");
  EXPECT_EQ(OpenDialogFolder("", false, "/gone/", "/home/u", Exists), "/home/u");
  EXPECT_EQ(OpenDialogFolder("", false, "", "/home/u", Exists), "/home/u");
}

// "All files" is moved to the front of the description|pattern pairs, or added there when it is
// missing; an empty filter gives just that entry.
TEST(WindowPlacement, AllFilesComeFirst) {
  EXPECT_EQ(WithAllFilesFirst("Nuvel Windows files (*.nvw)|*.nvw|Text files (*.txt)|*.txt|All files (*.*)|*.*"),
            "All files (*.*)|*.*|Nuvel Windows files (*.nvw)|*.nvw|Text files (*.txt)|*.txt");
  EXPECT_EQ(WithAllFilesFirst("*.rtf files (*.rtf)|*.rtf|Docs|*.doc;*.rtf"),
            "All files (*.*)|*.*|*.rtf files (*.rtf)|*.rtf|Docs|*.doc;*.rtf");
  EXPECT_EQ(WithAllFilesFirst(""), "All files (*.*)|*.*");
}

TEST(WindowPlacement, TheFrameIsKeptOnTheScreen) {
  const PlaceRect screen{0, 0, 1280, 900};
  EXPECT_EQ(KeepOnScreen({100, -20, 640, 500}, screen), (PlaceRect{100, 0, 640, 500}));
  // The right edge at 1640 passes 1280, so x becomes 1280 - 640 = 640; y likewise becomes 900 -
  // 500 = 400.
  EXPECT_EQ(KeepOnScreen({1000, 800, 640, 500}, screen), (PlaceRect{640, 400, 640, 500}));
  EXPECT_EQ(KeepOnScreen({-50, 10, 2000, 1200}, screen), (PlaceRect{0, 0, 1280, 900}));
  EXPECT_EQ(KeepOnScreen({10, 10, 640, 500}, screen), (PlaceRect{10, 10, 640, 500}));
  // A second screen to the right.
  EXPECT_EQ(KeepOnScreen({1200, 30, 400, 300}, {1280, 0, 1920, 1080}), (PlaceRect{1280, 30, 400, 300}));
}

TEST(WindowPlacement, TheTitleBarStaysOnTheScreen) {
  // An 800 x 600 screen with a 24-pixel panel at the bottom; the window
  // manager's title bar 22 high, borders 1 wide.
  const PlaceRect screen{0, 0, 800, 576};
  // Read left, top, right, bottom, as the cases bear out. The taller window gets 576 - 22 - 1 =
  // 553 of height; the one past the corner gets x = 800 - 1 - 300 = 499 and y = 576 - 1 - 200 =
  // 375.
  const FrameMargins margins{1, 22, 1, 1};
  struct Case {
    const char* what;
    PlaceRect client, expected;
  };
  const Case cases[] = {
      {"a window placed at the screen's top gets its title bar on the screen", {100, 0, 500, 400}, {100, 22, 500, 400}},
      {"a window taller than the screen is cut to it, frame included", {0, 0, 640, 600}, {1, 22, 640, 553}},
      {"a window wider than the screen is cut to it", {-40, 100, 900, 300}, {1, 100, 798, 300}},
      {"a window past the bottom right comes back whole", {700, 500, 300, 200}, {499, 375, 300, 200}},
      {"a window inside stays", {50, 60, 300, 200}, {50, 60, 300, 200}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeepClientOnScreen(c.client, margins, screen), c.expected) << c.what;
  // Without a frame it is the frame rule itself.
  EXPECT_EQ(KeepClientOnScreen({100, -20, 640, 500}, {}, {0, 0, 1280, 900}), (PlaceRect{100, 0, 640, 500}));
}

// With room below the main window the keyboard is centred under it: 100 + (800 - 600) / 2 = 200,
// and y = 50 + 600 = 650. Otherwise it sits over the workspace's bottom (90 + 780 - 220 = 650) or,
// when the workspace is lower than the keyboard, at the workspace's top. A centre x of -200 is
// held at the screen's edge, 0.
TEST(WindowPlacement, TheOnScreenKeyboardCoversNeitherMenusNorToolbar) {
  struct Case {
    const char* what;
    PlaceRect screen, mainFrame, workspace;
    PlaceRect expected;
  };
  // The keyboard is 600 x 220.
  const Case cases[] = {
      {"room below the main window", {0, 0, 1280, 1024}, {100, 50, 800, 600}, {105, 140, 790, 480},
       {200, 650, 600, 220}},
      {"a maximized main window: over the bottom of the workspace", {0, 0, 1280, 900}, {0, 0, 1280, 900},
       {0, 90, 1280, 780}, {340, 650, 600, 220}},
      {"a workspace lower than the keyboard starts it at its top", {0, 0, 1280, 400}, {0, 0, 1280, 400},
       {0, 90, 1280, 150}, {340, 90, 600, 220}},
      {"a main window near the left edge stays on the screen", {0, 0, 1280, 900}, {-300, 0, 800, 500},
       {-295, 90, 790, 400}, {0, 500, 600, 220}},
      {"a small screen", {0, 0, 800, 600}, {0, 0, 800, 600}, {0, 90, 800, 480}, {100, 350, 600, 220}},
  };
  for (const Case& c : cases) {
    const PlaceRect at = KeyboardPlace(600, 220, c.screen, c.mainFrame, c.workspace);
    EXPECT_EQ(at, c.expected) << c.what << ": " << at.x << "," << at.y;
    // Whatever the case, the keyboard never starts above the workspace, where the menus and
    // toolbar are.
    EXPECT_GE(at.y, c.workspace.y) << c.what << ": over the menus or the toolbar";
  }
}

// Right to left starts at the workspace's right: 1280 - 445 = 835. Each index moves 24 inward and
// down (811, 134). Height is cut to the workspace's 300, which leaves no room to step. At index
// 19, 456 pixels pass the 435 of vertical room, and the window lands 20 in, not in the corner.
TEST(WindowPlacement, AFileManagerFirstOpensInsideTheWorkspace) {
  struct Case {
    const char* what;
    PlaceRect screen, workspace;
    bool rightToLeft;
    int index;
    PlaceRect expected;
  };
  // The window with its frame is 445 x 330; one step is 24.
  const Case cases[] = {
      {"English: the workspace's top left", {0, 0, 1280, 900}, {0, 110, 1280, 765}, false, 0, {0, 110, 445, 330}},
      {"Hebrew: the workspace's top right", {0, 0, 1280, 900}, {0, 110, 1280, 765}, true, 0, {835, 110, 445, 330}},
      {"a second window one step in", {0, 0, 1280, 900}, {0, 110, 1280, 765}, true, 1, {811, 134, 445, 330}},
      {"a main window not at the screen's corner", {0, 0, 1280, 1024}, {105, 140, 790, 480}, false, 0,
       {105, 140, 445, 330}},
      {"a small screen: cut to the workspace", {0, 0, 800, 600}, {0, 110, 800, 300}, true, 0, {355, 110, 445, 300}},
      {"no room to step in: the corner", {0, 0, 800, 600}, {0, 110, 800, 300}, false, 3, {0, 110, 445, 300}},
      {"steps beyond the room start again from the corner", {0, 0, 1280, 900}, {0, 110, 1280, 765}, false, 19,
       {20, 130, 445, 330}},
  };
  for (const Case& c : cases) {
    const PlaceRect at = ToolWindowPlace(445, 330, c.screen, c.workspace, c.rightToLeft, c.index, 24);
    EXPECT_EQ(at, c.expected) << c.what << ": " << at.x << "," << at.y << " " << at.width << "x" << at.height;
    // Never over the menus or the toolbar, never out of the workspace.
    EXPECT_GE(at.y, c.workspace.y) << c.what;
    EXPECT_GE(at.x, c.workspace.x) << c.what;
    EXPECT_LE(at.x + at.width, c.workspace.x + c.workspace.width) << c.what;
    EXPECT_LE(at.y + at.height, c.workspace.y + c.workspace.height) << c.what;
  }
}

}  // namespace
}  // namespace nuvel
