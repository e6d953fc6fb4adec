// The user's own folder for the copies of saves into folders the user
// cannot write: made for the user alone where it is missing, and refused
// where another user made it, could change it, or a link leads to it.
#include "platform/user_save_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_program_folder.h"

namespace nuvel {
namespace {

namespace fs = std::filesystem;

// This is a user id other than the test's own; it is used only in the case that needs the
// superuser, because only root may hand a folder to another user.
constexpr uid_t kOtherUser = 65533;

// symlink_status makes a link report its own bits rather than its target's, and the mask keeps
// only the nine rwx bits, so a sticky bit never upsets a comparison with owner_all.
fs::perms Mode(const fs::path& p) { return fs::symlink_status(p).permissions() & fs::perms::all; }

class UserSaveFolder : public testing::Test {
 protected:
  void SetUp() override {
    home = temp.UserHome();
    shared = temp.SharedTemp();
    // This folder lies beside the home, not under it, so links can lead out of the home to a
    // folder the user owns.
    elsewhere = home.parent_path() / "elsewhere";
    fs::create_directories(elsewhere);
  }
  fs::path UnderHome() const { return home / ".local/state/nuvel/unfinished-saves"; }
  // The folder in the shared place is named by effective user id, so each user gets a folder of
  // their own.
  fs::path InShared() const { return shared / ("nuvel-" + std::to_string(::geteuid())); }

  test::TempProgramFolder temp;
  fs::path home, shared, elsewhere;
};

TEST_F(UserSaveFolder, MissingFoldersAreMadeForTheUserAlone) {
  EXPECT_TRUE(platform::UserSaveFolders().empty()) << "a lookup makes nothing";
  EXPECT_FALSE(fs::exists(home / ".local"));
  EXPECT_EQ(platform::UserSaveFolder(), UnderHome().string());
  // The loop walks up from the save folder to the home, so .local, state, nuvel and
  // unfinished-saves must each have been made 0700.
  for (fs::path p = UnderHome(); p != home; p = p.parent_path()) EXPECT_EQ(Mode(p), fs::perms::owner_all) << p;
  EXPECT_EQ(platform::UserSaveFolderIn(shared.string(), true), InShared().string());
  EXPECT_EQ(Mode(InShared()), fs::perms::owner_all);
  // Once both folders exist the lookup lists them, the one under the home first.
  EXPECT_EQ(platform::UserSaveFolders(), (std::vector<std::string>{UnderHome().string(), InShared().string()}));
  // Without a usable home, the shared folder's.
  EXPECT_EQ(platform::UserSaveFolderUnderHome((home / "missing").string(), true), "");
  // A relative home is refused just as a missing one is.
  EXPECT_EQ(platform::UserSaveFolderUnderHome("relative/home", true), "");
}

TEST_F(UserSaveFolder, FoldersOthersCouldChangeOrThatLinksLeadToAreRefused) {
  struct Case {
    const char* what;
    std::function<void()> make;  // spoils the folder under the home and the one in the shared folder
    // A case with this set is skipped unless the test runs as root.
    bool needsSuperuser;
  };
  const Case cases[] = {
      {"links to a folder of the user's",
       [&] {
         fs::create_directories(UnderHome().parent_path());
         fs::create_directory_symlink(elsewhere, UnderHome());
         fs::create_directory_symlink(elsewhere, InShared());
       },
       false},
      {"a link on the way under the home",
       [&] {
         fs::create_directories(elsewhere / "state/nuvel/unfinished-saves");
         fs::create_directory_symlink(elsewhere, home / ".local");
         fs::create_directory_symlink(elsewhere, InShared());
       },
       false},
      {"writable by others",
       [&] {
         for (const fs::path& p : {UnderHome(), InShared()}) {
           fs::create_directories(p);
           fs::permissions(p, fs::perms(0777), fs::perm_options::replace);
         }
       },
       false},
      {"a folder on the way writable by others",
       [&] {
         fs::create_directories(UnderHome());
         fs::permissions(home / ".local/state", fs::perms(0777), fs::perm_options::replace);
         fs::create_directories(InShared());
         fs::permissions(shared, fs::perms(0777), fs::perm_options::replace);  // no longer sticky
       },
       false},
      {"made by another user",
       [&] {
         for (const fs::path& p : {UnderHome(), InShared()}) {
           fs::create_directories(p);
           fs::permissions(p, fs::perms(0700), fs::perm_options::replace);
           ASSERT_EQ(::chown(p.c_str(), kOtherUser, kOtherUser), 0);
         }
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsSuperuser && ::geteuid() != 0) continue;
    // Every case starts from a fresh home, shared folder and link target, and the shared folder
    // gets back 01777 because one case takes its sticky bit away.
    fs::remove_all(home / ".local");
    fs::remove_all(InShared());
    fs::remove_all(elsewhere);
    fs::create_directories(elsewhere);
    fs::permissions(shared, fs::perms(01777), fs::perm_options::replace);
    c.make();
    // This lists everything under the link target, so the test can see that the refused lookup
    // created nothing there.
    const auto entries = [&] {
      std::vector<std::string> names;
      for (const auto& e : fs::recursive_directory_iterator(elsewhere)) names.push_back(e.path().string());
      return names;
    };
    const auto before = entries();
    // An empty string is how a refused folder is reported, and the whole list comes back empty
    // too.
    EXPECT_EQ(platform::UserSaveFolder(), "");
    EXPECT_TRUE(platform::UserSaveFolders().empty());
    EXPECT_EQ(entries(), before) << "nothing is made through a link";
  }
}

}  // namespace
}  // namespace nuvel
