// The built program under a limit on its user's processes, as a low
// `ulimit -u` or a container's limit on tasks sets one: with room for no
// thread but Qt's own it opens and saves a large file byte for byte as
// without a limit, its own work done on the calling thread; with room for
// fewer than Qt's own it says why it cannot start and ends, rather than
// hang with a window never drawn.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/program_run_qt.h"
#include "tests/support/temp_program_folder.h"

namespace nuvel {
namespace {

namespace fs = std::filesystem;
using test::ProgramRun;

// A user id no process runs under, so that the limit counts this run's
// threads alone (other tests run programs as "nobody" meanwhile).
uid_t UnusedUserId() {
  for (uid_t id = 61000 + static_cast<uid_t>(::getpid() % 4000);; ++id) {
    bool used = false;
    for (const auto& entry : fs::directory_iterator("/proc")) {
      std::ifstream status(entry.path() / "status");
      for (std::string line; std::getline(status, line);) {
        if (line.rfind("Uid:", 0) == 0) {
          used = used || std::strtoul(line.c_str() + 4, nullptr, 10) == id;
          break;
        }
      }
    }
    if (!used) return id;
  }
}

TEST(ProgramThreads, UnderAProcessLimitALargeFileIsSavedAsWithoutOneOrTheProgramSaysWhyItCannotStart) {
  if (::geteuid() != 0 || ::access("/usr/bin/prlimit", X_OK) != 0 || ::access("/usr/bin/setpriv", X_OK) != 0) {
    GTEST_SKIP() << "needs the superuser, prlimit and setpriv: the limit must count a user of this run's own";
  }
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  ProgramRun run{fs::path(root.path().toStdString())};
  // A file of 16 MB and more in UTF-8, Hebrew with English: read by several
  // threads, checked and converted ahead, saved by parts on worker threads.
  std::string text;
  const std::string line =
      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D quick brown fox 3,500.25 "
      "\xD7\x91\xD6\xBC\xD7\xA8\xD6\xB5\xD7\x90\xD7\xA9\xD6\xB4\xD7\x81\xD7\x99\xD7\xAA (twice) Nuvel 12\n";
  while (text.size() < (std::size_t{17} << 20)) text += line;
  // LeakSanitizer checks a program's end from a thread of its own, which the
  // limit refuses.
  const std::string missing = run.UsePlainProgram();
  ASSERT_TRUE(missing.empty()) << missing;
  const uid_t user = UnusedUserId();
  ASSERT_TRUE(run.AsAnotherUser(user));
  const fs::path launcher = run.documents / "limited.sh";
  struct Case {
    int processes;  // the limit: the program's own thread, Qt's three and no more; fewer
    int exitCode;
    std::string saved;
  } const cases[] = {
      {4, 0, "7" + text},
      {3, 1, text},
      {1, 1, text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("at most " + std::to_string(c.processes) + " processes");
    const fs::path file = run.documents / "big.txt";
    ProgramRun::Write(file, text);
    ASSERT_EQ(::chown(file.c_str(), user, user), 0);
    ProgramRun::Write(launcher, "exec prlimit --nproc=" + std::to_string(c.processes) + " setpriv --reuid=" +
                                    std::to_string(user) + " --regid=" + std::to_string(user) +
                                    " --clear-groups \"$@\"\n");
    auto process = run.Start("wait 3000\ntype 7\nkey Ctrl+S\nwait 3000\nmenu Exit1\n",
                             {QString::fromStdString((run.program / "nuvel").string()),
                              QString::fromStdString(file.string())},
                             {}, QString::fromStdString(launcher.string()));
    EXPECT_EQ(run.Finish(*process, 120000), c.exitCode) << run.errors;
    const std::string saved = test::ReadWholeFile(file);
    EXPECT_TRUE(saved == c.saved) << "the file holds " << saved.size() << " bytes, starting "
                                  << testing::PrintToString(saved.substr(0, 40));
    EXPECT_EQ(run.errors.find("nuvel: message: "), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("not enough memory"), std::string::npos) << run.errors;
    if (c.exitCode != 0) {
      EXPECT_NE(run.errors.find("nuvel: the system gives the program too few threads to show its windows"),
                std::string::npos)
          << run.errors;
    }
  }
}

}  // namespace
}  // namespace nuvel
