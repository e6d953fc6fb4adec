// The built program, run as a user of its own, over the markers of cut-off
// saves: what another user plants in a shared folder or beside a document
// is never acted on, offered or removed, and no pipe holds up a start; the
// program's own markers are honoured wherever the save put its copy; a save
// into a folder the user cannot write is found by every run of that user;
// and an offer after a later whole save keeps that save.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/atomic_file.h"
#include "platform/temporary_files.h"
#include "platform/unfinished_save.h"
#include "tests/support/program_run_qt.h"
#include "tests/support/scratch_users.h"
#include "tests/support/temp_program_folder.h"

namespace nuvel {
namespace {

namespace fs = std::filesystem;
using test::ProgramRun;

constexpr uid_t kUser = ProgramRun::kOtherUser;  // the user the program runs as
constexpr uid_t kIntruder = 65533;               // another user, who plants files

std::string Read(const fs::path& p) { return test::ReadWholeFile(p); }

void Own(const fs::path& p, uid_t uid) { ASSERT_EQ(::lchown(p.c_str(), uid, uid), 0) << p; }

std::string Lines(const std::string& what, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += what + " " + std::to_string(i) + "\n";
  return text;
}

// A process number that no process has any more.
long EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// The folders of a run of the program that saves, as a process of its own.
struct Saver {
  uid_t uid = kUser;
  fs::path config, temp;
  std::string backup;  // the backup file the save makes; empty: none
};

// Saves `text` into `file` as `s` would, killed after `kill` bytes were
// written (the save whole when negative). True when it ended so.
bool Save(const Saver& s, const fs::path& file, const std::string& text, int64_t kill) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("XDG_CONFIG_HOME", s.config.c_str(), 1);
    ::setenv("TMPDIR", s.temp.c_str(), 1);
    if (s.uid != 0 && (::setgroups(0, nullptr) != 0 || ::setgid(s.uid) != 0 || ::setuid(s.uid) != 0)) ::_exit(3);
    platform::AtomicWriteOptions options;
    options.markerFolder = platform::UnfinishedSaveFolder();
    options.backupPath = s.backup;
    platform::SetWriteKillForTests(kill);
    ::_exit(platform::ReplaceFileContents(file.string(), text, options).Ok() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return kill >= 0 ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL : WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Every entry under `folder`: its kind and bytes, or where a link points.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const fs::file_status st = e.symlink_status();
    std::string what = fs::is_symlink(st)   ? "link " + fs::read_symlink(e.path()).string()
                       : fs::is_fifo(st)    ? "pipe"
                       : fs::is_directory(st) ? "folder"
                                            : "file " + Read(e.path());
    struct stat owner {};
    ::lstat(e.path().c_str(), &owner);
    entries[e.path().string()] = what + " of " + std::to_string(owner.st_uid);
  }
  return entries;
}

// The text of a marker as the program writes it.
std::string MarkerText(const fs::path& target, const fs::path& copy, bool backup) {
  struct stat st {};
  ::stat(target.c_str(), &st);
  return "nuvel unfinished save\ntarget\t" + target.string() + "\ncopy\t" + copy.string() + "\nbackup\t" +
         (backup ? "1" : "0") + "\nprocess\t" + std::to_string(EndedProcess()) + "\nfile\t" + std::to_string(st.st_dev) +
         " " + std::to_string(st.st_ino) + "\nend\n";
}

class ProgramSaveMarkers : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    root = fs::path(dir.path().toStdString());
    if (::geteuid() != 0) GTEST_SKIP() << "needs files of two users and a home of the test's own: run as the superuser";
    run = std::make_unique<ProgramRun>(root);
    home = root / "home-user";
    fs::create_directories(home);
    ASSERT_TRUE(test::ScratchUsers(root, {{kUser, home}, {0, root / "home-root"}}))
        << "no mount namespace of the test's own";
    ASSERT_TRUE(run->AsAnotherUser());
    saver.config = run->config;
    saver.temp = run->temp;
  }
  fs::path OwnFolder() const { return home / ".local/state/nuvel/unfinished-saves"; }
  // A folder of the user's that only the superuser may write, with the user's file in it.
  fs::path LockedFile(const std::string& text) {
    const fs::path locked = run->documents / "locked";
    fs::create_directories(locked);
    const fs::path file = locked / "big.txt";
    ProgramRun::Write(file, text);
    Own(file, kUser);
    fs::permissions(locked, fs::perms(0755), fs::perm_options::replace);
    return file;
  }
  // Starts the program on `file` with `steps`; its exit code.
  int Open(const fs::path& file, const std::string& steps, const QProcessEnvironment& env = {}) {
    return run->Finish(*run->Start(steps, {QString::fromStdString(file.string())}, env));
  }

  QTemporaryDir dir;
  fs::path root, home;
  std::unique_ptr<ProgramRun> run;
  Saver saver;
};

// Another user plants markers in the shared temporary folder (mode 1777)
// and beside the user's document: naming the user's file as the file and
// as the copy, a copy of other text, the user's backup file as the copy,
// links as the marker, the copy or the file, and pipes. The user's runs
// start, save and open as usual: nothing is offered, removed or changed,
// and no start waits on a pipe.
TEST_F(ProgramSaveMarkers, MarkersAnotherUserPlantedAreNeitherActedOnNorOffered) {
  const fs::path shared = root / "shared", common = root / "common";
  for (const fs::path& f : {shared, common}) {
    fs::create_directories(f);
    fs::permissions(f, fs::perms(01777), fs::perm_options::replace);
  }
  const std::string text = Lines("the user's line", 50);
  const fs::path important = common / "important.txt", backup = common / "important.BAK";
  const fs::path theirs = common / "theirs.txt";  // the intruder's own file, which the user may write
  ProgramRun::Write(important, text);
  ProgramRun::Write(backup, "the user's backup\n");
  ProgramRun::Write(theirs, text);
  Own(important, kUser);
  Own(backup, kUser);
  Own(theirs, kIntruder);
  fs::permissions(theirs, fs::perms(0666), fs::perm_options::replace);

  const auto plant = [&](const fs::path& p, const std::string& bytes) {
    ProgramRun::Write(p, bytes);
    Own(p, kIntruder);
  };
  const auto link = [&](const fs::path& to, const fs::path& p) {
    fs::create_symlink(to, p);
    Own(p, kIntruder);
  };
  const auto pipe = [&](const fs::path& p) {
    ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0);
    Own(p, kIntruder);
  };
  const auto marker = [](const fs::path& copy) {
    return copy.parent_path() / platform::SaveMarkerName(copy.filename().string());
  };
  // The user's file named as the file and as the copy, beside it and in the shared folder.
  plant(marker(important), MarkerText(important, important, false));
  plant(shared / ".important.txt.nuvel-save", MarkerText(important, important, false));
  // A copy of other text for the user's file.
  plant(common / ".other", "the intruder's text\n");
  plant(marker(common / ".other"), MarkerText(important, common / ".other", false));
  // The user's backup file as the copy.
  plant(marker(backup), MarkerText(important, backup, true));
  // Links: the marker, the copy (to the user's file) and the file (to the user's file).
  plant(shared / "real-marker", MarkerText(theirs, shared / ".c1", false));
  plant(shared / ".c1", "the intruder's text\n");
  link(shared / "real-marker", marker(shared / ".c1"));
  link(important, shared / ".c2");
  plant(marker(shared / ".c2"), MarkerText(theirs, shared / ".c2", false));
  link(important, shared / "file-link");
  plant(shared / ".c3", "the intruder's text\n");
  plant(marker(shared / ".c3"), MarkerText(shared / "file-link", shared / ".c3", false));
  // Pipes: as a marker, as the file and as the copy.
  pipe(shared / ".x.nuvel-save");
  pipe(common / ".y.nuvel-save");
  pipe(shared / "pipe-file");
  plant(shared / ".c4", "the intruder's text\n");
  plant(marker(shared / ".c4"), MarkerText(shared / "pipe-file", shared / ".c4", false));
  pipe(shared / ".c5");
  plant(marker(shared / ".c5"), MarkerText(theirs, shared / ".c5", false));
  const auto sharedBefore = Snapshot(shared);
  auto commonBefore = Snapshot(common);

  QProcessEnvironment env;
  env.insert("TMPDIR", QString::fromStdString(shared.string()));
  // A start, a save of the user's file and an opening of the intruder's.
  ASSERT_EQ(Open(important, "wait 1000\ntype z\nkey Ctrl+S\nwait 800\nmenu Exit1\nwait 300\n", env), 0) << run->errors;
  EXPECT_FALSE(run->Told("was cut off")) << run->errors;
  ASSERT_EQ(Open(theirs, "wait 1000\nmenu Exit1\nwait 300\n", env), 0) << run->errors;
  EXPECT_FALSE(run->Told("was cut off")) << run->errors;

  EXPECT_EQ(Read(important), "z" + text);
  commonBefore[important.string()] = "file z" + text + " of " + std::to_string(kUser);
  EXPECT_EQ(Snapshot(shared), sharedBefore);
  EXPECT_EQ(Snapshot(common), commonBefore);
}

// The program's own markers, each left by a save killed half way through
// the write into the file, then the file opened by the user's next run:
// the old text is offered and comes back byte for byte.
TEST_F(ProgramSaveMarkers, TheProgramsOwnMarkersAreHonoured) {
  enum class Where { BesideTheFile, OwnFolder, Backup, OnlyThroughTheSettingsFolder, SavedByTheSuperuser };
  struct Case {
    const char* what;
    Where where;
  };
  const Case cases[] = {
      {"copy beside the file", Where::BesideTheFile},
      {"copy in the user's own folder (a folder the user cannot write)", Where::OwnFolder},
      {"copy is the backup file", Where::Backup},
      {"found only through the settings folder's marker", Where::OnlyThroughTheSettingsFolder},
      {"the owner opens a save the superuser cut off", Where::SavedByTheSuperuser},
  };
  const std::string oldText = Lines("old line", 3000), newText = Lines("NEW LINE", 3500);
  const int64_t kill = static_cast<int64_t>(newText.size() + oldText.size() + newText.size() / 2);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = run->documents / ("case" + std::to_string(++n));
    fs::create_directories(folder / "other");
    Own(folder, kUser);
    Own(folder / "other", kUser);
    fs::path file = folder / "doc.txt", opened = file;
    Saver s = saver;
    if (c.where == Where::OwnFolder) {
      file = opened = LockedFile(oldText);
    } else {
      ProgramRun::Write(file, oldText);
      Own(file, kUser);
      // A second link writes the file in place.
      const fs::path second = folder / (c.where == Where::OnlyThroughTheSettingsFolder ? "other/link.txt" : "link.txt");
      fs::create_hard_link(file, second);
      if (c.where == Where::OnlyThroughTheSettingsFolder) opened = second;
    }
    if (c.where == Where::Backup) s.backup = (folder / "doc.BAK").string();
    if (c.where == Where::SavedByTheSuperuser) {
      s.uid = 0;
      s.config = root / "root-config";
    }
    ASSERT_TRUE(Save(s, file, newText, kill));
    const std::string mixture = Read(file);
    ASSERT_NE(mixture, oldText);
    ASSERT_NE(mixture, newText);
    if (c.where == Where::OwnFolder) {
      EXPECT_FALSE(fs::is_empty(OwnFolder())) << "the copy is in the user's own folder";
      EXPECT_EQ(fs::status(OwnFolder()).permissions() & fs::perms::all, fs::perms::owner_all);
    }

    ASSERT_EQ(Open(opened, "wait 1500\nkey Return\nwait 800\nmenu Exit1\nwait 300\n"), 0) << run->errors;
    EXPECT_TRUE(run->Told("may hold neither its old text nor its new one")) << run->errors;
    EXPECT_EQ(Read(file), oldText);
    if (c.where == Where::OwnFolder) {
      // What the file held is kept there under a name of its own.
      for (const auto& e : fs::directory_iterator(OwnFolder())) {
        EXPECT_NE(e.path().filename().string().find("big.txt.before-restore-"), std::string::npos) << e.path();
        EXPECT_EQ(Read(e.path()), mixture);
      }
    }
    // Answered: the next opening asks nothing.
    ASSERT_EQ(Open(opened, "wait 1000\nmenu Exit1\nwait 300\n"), 0) << run->errors;
    EXPECT_FALSE(run->Told("was cut off")) << run->errors;
  }
}

// A marker of the user's whose copy someone removed has nothing left to
// offer: the next start removes it, whether it lies in the user's own
// folder or beside the file (found through the settings folder).
TEST_F(ProgramSaveMarkers, OwnMarkerWhoseCopyWasRemovedIsGoneAfterTheNextStart) {
  const std::string oldText = Lines("old line", 1000), newText = Lines("NEW LINE", 1200);
  const int64_t kill = static_cast<int64_t>(newText.size() + oldText.size() + newText.size() / 2);
  const fs::path locked = LockedFile(oldText);
  const fs::path linked = run->documents / "doc.txt";
  ProgramRun::Write(linked, oldText);
  Own(linked, kUser);
  fs::create_hard_link(linked, run->documents / "link.txt");
  ASSERT_TRUE(Save(saver, locked, newText, kill));
  ASSERT_TRUE(Save(saver, linked, newText, kill));
  std::vector<fs::path> markers;
  for (const fs::path& f : {OwnFolder(), run->documents})
    for (const auto& e : fs::directory_iterator(f)) {
      const std::string copy = platform::CopyNameOfMarker(e.path().filename().string());
      if (copy.empty()) continue;
      markers.push_back(e.path());
      fs::remove(f / copy);
    }
  ASSERT_EQ(markers.size(), 2u);
  ASSERT_EQ(run->Run("wait 800\nmenu Exit1\nwait 300\n", {}), 0) << run->errors;
  for (const fs::path& m : markers) EXPECT_FALSE(fs::exists(m)) << m;
  EXPECT_TRUE(fs::is_empty(run->config / "nuvel" / "unfinished-saves"));
}

// A cut-off save into a folder the user cannot write is found by a run of
// the same user with another TMPDIR and settings folder. The user's own
// folder made beforehand by another user, or a link, is refused and nothing
// is written through it: the copy then stays in the temporary folder, a
// run with that TMPDIR offers it, and a save there says once that other
// runs would not see it.
TEST_F(ProgramSaveMarkers, CutOffSaveInAFolderTheUserCannotWriteIsFoundByTheUsersOtherRuns) {
  enum class Folder { Usable, MadeByAnotherUser, Link };
  struct Case {
    const char* what;
    Folder own;
  };
  const Case cases[] = {
      {"the user's own folder", Folder::Usable},
      {"made beforehand by another user", Folder::MadeByAnotherUser},
      {"symbolic links", Folder::Link},
  };
  const std::string oldText = Lines("old line", 3000), newText = Lines("NEW LINE", 3500);
  const int64_t kill = static_cast<int64_t>(newText.size() + oldText.size() + newText.size() / 2);
  const fs::path shared = root / "var-tmp" / ("nuvel-" + std::to_string(kUser));
  const fs::path elsewhere = root / "elsewhere";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home / ".local");
    fs::remove_all(shared);
    fs::remove_all(elsewhere);
    fs::create_directories(elsewhere);
    Own(elsewhere, kUser);
    fs::create_directories(OwnFolder().parent_path());
    for (fs::path p = OwnFolder().parent_path(); p != home; p = p.parent_path()) Own(p, kUser);
    if (c.own == Folder::MadeByAnotherUser) {
      for (const fs::path& f : {OwnFolder(), shared}) {
        fs::create_directories(f);
        Own(f, kIntruder);
        fs::permissions(f, fs::perms(0777), fs::perm_options::replace);
      }
    } else if (c.own == Folder::Link) {
      fs::create_directory_symlink(elsewhere, OwnFolder());
      fs::create_directory_symlink(elsewhere, shared);
      Own(OwnFolder(), kUser);
      Own(shared, kUser);
    }
    const fs::path file = LockedFile(oldText);
    Saver first = saver;
    first.temp = root / "first-tmp";
    first.config = root / "first-config";
    for (const fs::path& f : {first.temp, first.config}) {
      fs::create_directories(f);
      Own(f, kUser);
    }
    ASSERT_TRUE(Save(first, file, newText, kill));
    ASSERT_NE(Read(file), oldText);
    const std::string restore = "wait 1500\nkey Return\nwait 800\nmenu Exit1\nwait 300\n";

    if (c.own == Folder::Usable) {
      // Another run, with a TMPDIR and a settings folder of its own.
      ASSERT_EQ(Open(file, restore), 0) << run->errors;
      EXPECT_TRUE(run->Told("was cut off")) << run->errors;
      EXPECT_EQ(Read(file), oldText);
      continue;
    }
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "written through a link";
    if (c.own == Folder::MadeByAnotherUser) {
      EXPECT_TRUE(fs::is_empty(OwnFolder()));
      EXPECT_TRUE(fs::is_empty(shared));
    }
    // A run with the first run's TMPDIR (and another settings folder)
    // offers it; its own save then says once where its copy was.
    QProcessEnvironment env;
    env.insert("TMPDIR", QString::fromStdString(first.temp.string()));
    ASSERT_EQ(Open(file,
                   "wait 1500\nkey Return\nwait 800\ntype x\nkey Ctrl+S\nwait 800\nkey Return\nwait 300\ntype y\n"
                   "key Ctrl+S\nwait 800\nmenu Exit1\nwait 300\n",
                   env),
              0)
        << run->errors;
    EXPECT_TRUE(run->Told("was cut off")) << run->errors;
    EXPECT_TRUE(run->Told("only a run with the same TMPDIR")) << run->errors;
    EXPECT_EQ(run->errors.find("only a run with the same TMPDIR"), run->errors.rfind("only a run with the same TMPDIR"))
        << "said once";
    EXPECT_EQ(Read(file), "xy" + oldText);
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "written through a link";
  }
}

// Offers of a cut-off save: with no later save the file may hold neither
// text, and putting the old one back is the default; after a whole save by
// another run the offer says so and keeps the file by default, and putting
// the old text back keeps that save where the offer says (the backup copy,
// or the user's own folder when the backup is the copy or the folder
// cannot be written).
TEST_F(ProgramSaveMarkers, OfferAfterALaterWholeSaveKeepsItByDefault) {
  enum class Kind { Linked, Backup, Locked };
  struct Case {
    const char* what;
    Kind kind;
    bool laterSave;
    const char* answer;
    bool restored;
  };
  const Case cases[] = {
      {"no later save", Kind::Linked, false, "key Return", true},
      {"later save, default", Kind::Linked, true, "key Return", false},
      {"later save, Yes", Kind::Linked, true, "key Y", true},
      {"copy is the backup, later save, default", Kind::Backup, true, "key Return", false},
      {"copy is the backup, later save, Yes", Kind::Backup, true, "key Y", true},
      {"folder the user cannot write, later save, default", Kind::Locked, true, "key Return", false},
      {"folder the user cannot write, later save, Yes", Kind::Locked, true, "key Y", true},
  };
  const std::string oldText = Lines("old line", 3000), newText = Lines("NEW LINE", 3500);
  const std::string laterText = Lines("later line", 2000);
  const int64_t kill = static_cast<int64_t>(newText.size() + oldText.size() + newText.size() / 2);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home / ".local");
    const fs::path folder = run->documents / ("case" + std::to_string(++n));
    fs::create_directories(folder);
    Own(folder, kUser);
    fs::path file = folder / "doc.txt";
    Saver s = saver;
    if (c.kind == Kind::Locked) {
      fs::remove_all(run->documents / "locked");
      file = LockedFile(oldText);
    } else {
      ProgramRun::Write(file, oldText);
      Own(file, kUser);
      fs::create_hard_link(file, folder / "link.txt");
    }
    if (c.kind == Kind::Backup) s.backup = (folder / "doc.BAK").string();
    ASSERT_TRUE(Save(s, file, newText, kill));
    if (c.laterSave) {
      // Another run, with folders of its own, saves the file whole.
      Saver later = saver;
      later.config = root / ("later-config" + std::to_string(n));
      later.temp = root / ("later-tmp" + std::to_string(n));
      for (const fs::path& f : {later.config, later.temp}) {
        fs::create_directories(f);
        Own(f, kUser);
      }
      ASSERT_TRUE(Save(later, file, laterText, -1));
      ASSERT_EQ(Read(file), laterText);
    }
    const std::string before = Read(file);

    ASSERT_EQ(Open(file, "wait 1500\n" + std::string(c.answer) + "\nwait 800\nmenu Exit1\nwait 300\n"), 0)
        << run->errors;
    if (c.laterSave) {
      EXPECT_TRUE(run->Told("was cut off, but the file was saved whole after that")) << run->errors;
    } else {
      EXPECT_TRUE(run->Told("may hold neither its old text nor its new one")) << run->errors;
    }
    const std::string& expected = c.restored ? oldText : laterText;
    EXPECT_EQ(Read(file), expected) << run->errors;
    // The offer names where the file's current text goes.
    const std::string said = "keeps the file's current text in ";
    const size_t at = run->errors.find(said);
    ASSERT_NE(at, std::string::npos) << run->errors;
    const size_t from = run->errors.find("\u2066", at), to = run->errors.find("\u2069", at);
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << run->errors;
    const std::string kept = run->errors.substr(from + 3, to - from - 3);
    const fs::path expectedFolder = c.kind == Kind::Linked ? folder : OwnFolder();
    EXPECT_EQ(fs::path(kept).parent_path(), expectedFolder) << kept;
    if (c.restored) {
      EXPECT_EQ(Read(kept), before) << kept;
    }
    if (c.kind == Kind::Backup) {
      EXPECT_EQ(Read(folder / "doc.BAK"), oldText) << "the backup stays";
    }
    // Answered: the next opening asks nothing.
    ASSERT_EQ(Open(file, "wait 1000\nmenu Exit1\nwait 300\n"), 0) << run->errors;
    EXPECT_FALSE(run->Told("was cut off")) << run->errors;
  }
}

}  // namespace
}  // namespace nuvel
