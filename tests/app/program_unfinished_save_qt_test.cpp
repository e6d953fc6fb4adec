// The built program over a save that was cut off while it wrote a file in
// place: another run, with settings of its own (another settings folder, or
// no home and another working folder), saves the same file meanwhile, and
// the first run, started again, still offers the old text and puts it back
// byte for byte.
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/unfinished_save.h"
#include "tests/support/program_run_qt.h"
#include "tests/support/temp_program_folder.h"

namespace nuvel {
namespace {

namespace fs = std::filesystem;
using test::ProgramRun;

// Waits until `file` holds `bytes`: true when it did within half a minute.
bool AwaitContent(const fs::path& file, const std::string& bytes) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < end) {
    if (test::ReadWholeFile(file) == bytes) return true;
    QThread::msleep(20);
  }
  return false;
}

// The names in `folder` of the program's temporary files and markers.
std::vector<std::string> SaveLeftovers(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.find(".nuvel-") != std::string::npos) names.push_back(name);
  }
  return names;
}

TEST(ProgramUnfinishedSave, RunsWithOtherSettingsLeaveTheCopyOfACutOffSave) {
  struct Case {
    const char* what;
    bool noHome;  // runs as another user without HOME, each from a working folder of its own
  };
  const Case cases[] = {{"two settings folders", false}, {"no home, two working folders", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.noHome && ::geteuid() != 0)
      GTEST_SKIP() << "a run without a home needs another user's password entry: run as the superuser";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ProgramRun run(fs::path(root.path().toStdString()));
    const fs::path file = run.documents / "letter.txt";
    const fs::path link = run.documents / "link.txt";
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + " of the letter\n";
    ProgramRun::Write(file, text);
    fs::create_hard_link(file, link);
    const fs::path firstFolder = run.documents / "first", secondFolder = run.documents / "second";
    fs::create_directories(firstFolder);
    fs::create_directories(secondFolder);
    const fs::path otherConfig = fs::path(root.path().toStdString()) / "other-config";
    fs::create_directories(otherConfig);
    if (c.noHome) {
      ASSERT_TRUE(run.AsAnotherUser());
      run.unsetVariables = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
    }
    // Without a home the run is told at start that its settings will not
    // be kept: Return closes that notice first.
    const std::string notice = c.noHome ? "key Return\n" : "";
    const auto start = [&](const std::string& steps, bool first) {
      const std::string script = notice + steps;
      QProcessEnvironment env;
      if (!c.noHome && !first) env.insert("XDG_CONFIG_HOME", QString::fromStdString(otherConfig.string()));
      run.workingFolder = c.noHome ? (first ? firstFolder : secondFolder) : fs::path();
      return run.Start(script, {QString::fromStdString(file.string())}, env);
    };

    // The second run has the file open and saves it ("b" typed at its start) ...
    auto second = start("type b\nkey Ctrl+S\nwait 4000\ntype c\nkey Ctrl+S\nwait 800\nkey Return\nwait 800\n"
                        "menu Exit1\nwait 300\nkey N\n",
                        false);
    const std::string before = "b" + text;
    if (!AwaitContent(file, before)) {
      run.Finish(*second, 1000);
      FAIL() << "the second run's first save did not come: " << test::ReadWholeFile(file).substr(0, 40) << "\n"
             << run.errors;
    }
    // ... while the first run's save is killed half way through its write
    // into the file (the same atomic write the program uses, and its
    // settings folder's marker where it has one).
    const std::string edited = "a new first line\n" + text;
    const int64_t kill = static_cast<int64_t>(edited.size() + before.size() + edited.size() / 2);
    const pid_t killed = ::fork();
    if (killed == 0) {
      if (c.noHome) {
        ::unsetenv("HOME");
        ::unsetenv("XDG_CONFIG_HOME");
        if (::setgid(ProgramRun::kOtherUser) != 0 || ::setuid(ProgramRun::kOtherUser) != 0) ::_exit(3);
      } else {
        ::setenv("XDG_CONFIG_HOME", (run.config).c_str(), 1);
      }
      platform::AtomicWriteOptions options;
      options.markerFolder = platform::UnfinishedSaveFolder();
      platform::SetWriteKillForTests(kill);
      platform::ReplaceFileContents(file.string(), edited, options);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(killed, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    const std::string mixture = test::ReadWholeFile(file);
    ASSERT_NE(mixture, before);
    ASSERT_NE(mixture, edited);

    // The second run's next save ("c" typed; asked whether to replace the
    // changes another program made, it answers yes) sweeps what killed runs
    // left beside the file.
    EXPECT_EQ(run.Finish(*second), 0) << run.errors;
    EXPECT_EQ(test::ReadWholeFile(file), "bc" + text) << run.errors;

    // The first run, started again, offers the old text, saying that the
    // file was saved whole since; asked to, it puts the old text back and
    // keeps that later save as the backup copy.
    EXPECT_EQ(run.Finish(*start("wait 1000\nkey Y\nwait 800\nmenu Exit1\nwait 300\nkey N\n", true)), 0)
        << run.errors;
    EXPECT_TRUE(run.Told("was cut off, but the file was saved whole after that")) << run.errors;
    EXPECT_EQ(test::ReadWholeFile(file), before);
    EXPECT_EQ(test::ReadWholeFile(link), before);
    EXPECT_EQ(test::ReadWholeFile(run.documents / "letter.BAK"), "bc" + text);
    EXPECT_TRUE(SaveLeftovers(run.documents).empty()) << testing::PrintToString(SaveLeftovers(run.documents));
    // No run left settings in its working folder.
    EXPECT_TRUE(fs::is_empty(firstFolder));
    EXPECT_TRUE(fs::is_empty(secondFolder));
  }
}

}  // namespace
}  // namespace nuvel
