// The keystroke recorder across an X11 desktop, in the built program on an
// X display of the test's own: keys and clicks that go to a second X client
// (another copy of the editor) and to the editor itself are recorded until
// Ctrl+Break, the .mcr holds one 20-byte record of the in-program form for
// each event, and playing it back types the same text into a fresh window
// of that client and into a new document.
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/program_run_qt.h"
#include "tests/support/x_display_qt.h"
#include "tests/support/x_program_qt.h"
#include "tools/macro_records.h"

namespace nuvel::test {
namespace {

namespace fs = std::filesystem;

class XDesktopRecorder : public testing::Test {
 protected:
  void SetUp() override {
    const std::vector<std::string> missing = XDisplay::MissingTools();
    if (!missing.empty()) {
      if (UnderCi()) FAIL() << "CI runs the real X key tests, and " << missing.front() << " is not installed";
      GTEST_SKIP() << "real X key tests skipped: " << missing.front() << " not installed (scripts/setup.sh)";
    }
    ASSERT_TRUE(root.isValid());
    std::string error;
    ASSERT_TRUE(display.Start(Root() / "display", error)) << error;
    editorRun = std::make_unique<ProgramRun>(Root() / "editor");
    otherRun = std::make_unique<ProgramRun>(Root() / "other");
    // Side by side on the 1024 x 768 screen: the editor on the left.
    // WindowPosition is height, width, left and top.
    ProgramRun::Write(editorRun->program / "NuvelW.INI",
                      Ini("400 480 0 0"));
    ProgramRun::Write(otherRun->program / "NuvelW.INI",
                      Ini("400 480 530 0"));
    for (const char* name : {"a.txt", "d.txt"}) ProgramRun::Write(editorRun->documents / name, "");
    for (const char* name : {"b.txt", "c.txt"}) ProgramRun::Write(otherRun->documents / name, "");
    editor = std::make_unique<XProgram>(display, *editorRun);
    other = std::make_unique<XProgram>(display, *otherRun);
  }
  fs::path Root() const { return fs::path(root.path().toStdString()); }
  static std::string Ini(const char* place) {
    return std::string("[StartUp]\r\nEng_Prompts=English\r\nWindowState=0\r\nWindowPosition=") + place +
           "\r\n[GENPREFS]\r\nENG_FILE=1\r\n";
  }

  // The active window's X id.
  std::string ActiveWindow() const {
    std::string id = display.Run("xdotool", {"getactivewindow"});
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    return id;
  }
  bool Xdotool(const QStringList& arguments) const {
    bool ok = false;
    display.Run("xdotool", arguments, &ok);
    return ok;
  }
  // A click at a place of the screen, as the mouse gives it.
  bool ClickAt(int x, int y) const {
    return Xdotool({"mousemove", QString::number(x), QString::number(y)}) && Xdotool({"click", "1"});
  }
  bool TypeText(const char* text) const { return Xdotool({"type", "--delay", "60", text}); }
  bool Activate(const std::string& window) const {
    return Xdotool({"windowactivate", "--sync", QString::fromStdString(window)});
  }
  // Ends the recording with Ctrl+Break and waits for its file: its bytes,
  // or nothing when it was not written in time.
  std::optional<std::string> EndRecording() const {
    const fs::path recording = editorRun->data / "nuvel" / "Didod.mcr";
    if (!Xdotool({"key", "ctrl+Break"})) return std::nullopt;
    for (QDeadlineTimer deadline(10000); !fs::exists(recording) && !deadline.hasExpired();) QThread::msleep(50);
    if (!fs::exists(recording)) return std::nullopt;
    std::ifstream in(recording, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

  QTemporaryDir root;
  XDisplay display;
  std::unique_ptr<ProgramRun> editorRun, otherRun;
  std::unique_ptr<XProgram> editor, other;
};

TEST_F(XDesktopRecorder, RecordsAndPlaysBackEveryWindowOfTheDesktop) {
  std::string error;
  ASSERT_TRUE(editor->Start("a.txt", error)) << error;
  const std::string editorWindow = ActiveWindow();
  ASSERT_TRUE(other->Start("b.txt", error)) << error;
  const std::string otherWindow = ActiveWindow();
  ASSERT_NE(editorWindow, otherWindow);
  // The two windows' places, as the window manager gave them.
  const std::string places = display.Run("xdotool", {"getwindowgeometry", QString::fromStdString(editorWindow)}) +
                             display.Run("xdotool", {"getwindowgeometry", QString::fromStdString(otherWindow)});
  const int editorX = 240, otherX = 770, y = 250;

  ASSERT_TRUE(Activate(editorWindow));
  ASSERT_TRUE(editor->Keys("ctrl+shift+r"));
  // The recording starts once the editor has taken the keys: the status
  // bar's mark shows then, which only a look at the screen would tell, so
  // the test gives it the time a busy machine may take.
  QThread::msleep(1500);
  // After each click the test pauses as a person would before typing: the
  // playback keeps that pause, and the window manager needs it there to move
  // the focus before the keys come, however busy the machine is.
  ASSERT_TRUE(ClickAt(otherX, y));
  ASSERT_TRUE(other->WaitForWindow("b.txt", error)) << error << "\n" << places;
  QThread::msleep(800);
  ASSERT_TRUE(TypeText("hello"));
  ASSERT_TRUE(ClickAt(editorX, y));
  ASSERT_TRUE(editor->WaitForWindow("a.txt", error)) << error;
  QThread::msleep(800);
  ASSERT_TRUE(TypeText("world"));
  const std::optional<std::string> recorded = EndRecording();
  ASSERT_TRUE(recorded) << editor->Errors();

  // One 20-byte record an event, of the in-program recorder's form: the
  // keys by their virtual keys, the two clicks by the screen place.
  const std::string& bytes = *recorded;
  ASSERT_EQ(bytes.size() % kMacroRecordSize, 0u);
  const auto events = ParseMacroRecords(bytes);
  ASSERT_TRUE(events);
  std::string keys;
  int clicks = 0, ups = 0;
  for (const MacroEvent& e : *events) {
    if (const auto k = KeyOfRecord(e)) {
      if (k->down) keys += static_cast<char>(k->vk);
      if (!k->down) ++ups;
    } else if (const auto m = MouseOfRecord(e); m && m->action == MouseAction::Down) {
      ++clicks;
      EXPECT_EQ(m->button, MouseButton::Left);
      EXPECT_TRUE(m->x == otherX || m->x == editorX) << m->x;
    }
  }
  EXPECT_EQ(keys, "HELLOWORLD");  // no Ctrl+Break, no Ctrl+Shift+R
  EXPECT_EQ(ups, 10);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(bytes.size(), events->size() * kMacroRecordSize);

  // What the windows got while it recorded (an empty file gets no line end
  // after its one line).
  ASSERT_TRUE(Activate(otherWindow));
  EXPECT_EQ(other->SaveAndRead("b.txt"), "hello");
  ASSERT_TRUE(Activate(editorWindow));
  EXPECT_EQ(editor->SaveAndRead("a.txt"), "world");

  // A fresh window of the other program and a new document of the editor,
  // in the same places; the recording plays into them.
  ASSERT_TRUE(Activate(otherWindow));
  ASSERT_TRUE(other->Open("c.txt", error)) << error;
  ASSERT_TRUE(Activate(editorWindow));
  ASSERT_TRUE(editor->Open("d.txt", error)) << error;
  ASSERT_TRUE(editor->Keys("ctrl+shift+p"));
  // The playback keeps the recorded pauses: it is over after the last one.
  const uint32_t length = events->empty() ? 0 : events->back().time - events->front().time;
  QThread::msleep(length + 3000);
  ASSERT_TRUE(Activate(otherWindow));
  EXPECT_EQ(other->SaveAndRead("c.txt"), "hello");
  ASSERT_TRUE(Activate(editorWindow));
  EXPECT_EQ(editor->SaveAndRead("d.txt"), "world");
}

// A playback asked for by its shortcut held as a hand holds it starts once
// the keys are up: none of the recorded keys goes out with Ctrl and Shift,
// and the program leaves no key pressed or released in the user's place,
// so the next letter typed arrives as it is.
TEST_F(XDesktopRecorder, PlaybackByAHeldShortcutStartsOnceItsKeysAreUp) {
  std::string error;
  ASSERT_TRUE(editor->Start("a.txt", error)) << error;
  ASSERT_TRUE(editor->Keys("ctrl+shift+r"));
  QThread::msleep(1500);
  ASSERT_TRUE(TypeText("abc"));
  const std::optional<std::string> recorded = EndRecording();
  ASSERT_TRUE(recorded) << editor->Errors();
  const auto events = ParseMacroRecords(*recorded);
  ASSERT_TRUE(events);
  std::string keys;
  for (const MacroEvent& e : *events) {
    if (const auto k = KeyOfRecord(e); k && k->down) keys += static_cast<char>(k->vk);
  }
  ASSERT_EQ(keys, "ABC");

  ASSERT_TRUE(editor->Open("d.txt", error)) << error;
  ASSERT_TRUE(Xdotool({"keydown", "ctrl+shift+p"}));
  QThread::msleep(300);
  ASSERT_TRUE(Xdotool({"keyup", "ctrl+shift+p"}));
  const uint32_t length = events->empty() ? 0 : events->back().time - events->front().time;
  QThread::msleep(length + 2000);
  ASSERT_TRUE(TypeText("x"));
  EXPECT_EQ(editor->SaveAndRead("d.txt"), "abcx");
}

}  // namespace
}  // namespace nuvel::test
