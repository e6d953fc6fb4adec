/*
 * Checks how the program finds its own folder, the user's config and data folders, and its data
 * files. The platform calls are made directly, and test::TempProgramFolder points the program
 * folder, the config folder, the data home and the shared ProgPath at a scratch folder for as long
 * as it lives, putting them back when it goes out of scope. The base directory test changes
 * process environment variables, so it saves them before its first case and restores them after
 * its last.
 */
#include "platform/program_path.h"

#include "core/shared_state.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_program_folder.h"

namespace nuvel {
namespace {

TEST(ProgramPath, FolderOfTheRunningExecutableEndsWithSlash) {
  std::string folder = platform::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  // rfind with a start position of 0 finds the folder only as a prefix, so a result of 0 means the
  // executable's path begins with the folder.
  EXPECT_EQ(platform::ProgramFile().rfind(folder, 0), 0u);
}

TEST(ProgramPath, TestFolderRedirectsProgramAndConfigFolders) {
  // Read before the scratch folder exists, so the check after the block shows the redirect is
  // undone when temp is destroyed.
  std::string before = platform::ProgramFolder();
  {
    test::TempProgramFolder temp;
    EXPECT_EQ(platform::ProgramFolder(), temp.Folder());
    EXPECT_EQ(platform::UserConfigFolder(), temp.ConfigFolder());
    EXPECT_EQ(platform::UserDataHome(), temp.DataHome());
    // The "\r\n" in the content shows the helper writes and reads bytes unchanged, with no
    // line-end translation.
    temp.WriteFile("a.txt", "x\r\ny");
    EXPECT_EQ(temp.ReadFile("a.txt"), "x\r\ny");
  }
  EXPECT_EQ(platform::ProgramFolder(), before);
}

// The user's folders follow the desktop's base directory variables, with
// their defaults under the home folder when a variable is unset, empty or
// relative (the base directory rules ignore a relative one); the home
// folder is $HOME when it is absolute, else the password database's.
TEST(ProgramPath, UserFoldersFollowTheBaseDirectoryVariables) {
  // The optional tells an unset variable (nullopt) apart from one set to an empty string, so the
  // restore can unset rather than set it empty.
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME"}) {
    const char* value = std::getenv(name);
    saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
  }
  // The fallback home comes from the password database for the running user; a slash is added only
  // when missing, so "/home/u" becomes "/home/u/" while "/" stays "/".
  const passwd* entry = ::getpwuid(::getuid());
  ASSERT_NE(entry, nullptr);
  const std::string database = std::string(entry->pw_dir) + (std::string(entry->pw_dir).ends_with('/') ? "" : "/");
  // A null entry means the variable is unset for that case; for example the fourth row gives the
  // relative "conf" and "./share", which are ignored, so both folders fall back under "/home/u".
  const struct {
    const char* config;
    const char* data;
    const char* home;
    std::string expectedConfig, expectedData;
  } cases[] = {
      {"/x/conf", "/x/share/", "/home/u", "/x/conf/", "/x/share/"},
      {nullptr, nullptr, "/home/u", "/home/u/.config/", "/home/u/.local/share/"},
      {"", "", "/home/u", "/home/u/.config/", "/home/u/.local/share/"},
      {"conf", "./share", "/home/u", "/home/u/.config/", "/home/u/.local/share/"},
      {nullptr, nullptr, nullptr, database + ".config/", database + ".local/share/"},
      {"conf", "share", "", database + ".config/", database + ".local/share/"},
      {nullptr, nullptr, "home/u", database + ".config/", database + ".local/share/"},
      {"/x/conf", nullptr, nullptr, "/x/conf/", database + ".local/share/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("HOME=") + (c.home ? c.home : "(unset)") + " XDG_CONFIG_HOME=" +
                 (c.config ? c.config : "(unset)"));
    // All three variables are set or unset in every case, because otherwise a value left by the
    // previous case would leak into this one.
    for (const auto& [name, value] :
         {std::pair{"XDG_CONFIG_HOME", c.config}, std::pair{"XDG_DATA_HOME", c.data}, std::pair{"HOME", c.home}}) {
      if (value) {
        setenv(name, value, 1);
      } else {
        unsetenv(name);
      }
    }
    EXPECT_EQ(platform::UserConfigFolder(), c.expectedConfig);
    EXPECT_EQ(platform::UserDataHome(), c.expectedData);
  }
  // The EXPECT checks above do not return early, so this restore runs even when a case fails.
  for (const Saved& s : saved) {
    if (s.value) {
      setenv(s.name, s.value->c_str(), 1);
    } else {
      unsetenv(s.name);
    }
  }
}

TEST(ProgramPath, TestFolderSetsAndRestoresProgPath) {
  // ProgPath is the shared global from core/shared_state.h; giving it a known value first lets the
  // test see exactly that value come back.
  ProgPath = "/before/";
  {
    test::TempProgramFolder temp;
    EXPECT_EQ(ProgPath, temp.Folder());
  }
  EXPECT_EQ(ProgPath, "/before/");
}

TEST(ProgramPath, DataFilesAreFoundWithoutRegardToCase) {
  test::TempProgramFolder temp;
  temp.WriteFile("didod.KEY", "x");
  // A name with no match on disk, in any case, comes back in the spelling asked for, joined to the
  // program folder.
  EXPECT_EQ(platform::ProgramDataFile("DIDOD.key"), temp.Folder() + "didod.KEY");
  EXPECT_EQ(platform::ProgramDataFile("Missing.Drf"), temp.Folder() + "Missing.Drf");
  temp.WriteFile("DIDOD.key", "y");  // an exact match wins over a case-blind one
  EXPECT_EQ(platform::ProgramDataFile("DIDOD.key"), temp.Folder() + "DIDOD.key");
}

}  // namespace
}  // namespace nuvel
