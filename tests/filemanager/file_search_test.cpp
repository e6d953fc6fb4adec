/*
 * Checks name patterns and a stepped file search over a real folder tree. A table of name and
 * pattern pairs drives MatchesNamePattern, and SplitNamePatterns is checked on blanks and empty
 * pieces. The fixture builds a tree holding a locked folder, a link that loops back to a
 * subfolder, a link to a file, a folder whose name ends in ".txt", a file whose name starts with a
 * dot, and a Hebrew name. Find calls Step until it returns false, then reads the count of
 * unreadable folders and turns each path into a name relative to the root.
 */
#include "filemanager/file_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/folder_permissions_hold.h"
#include "tests/support/temp_program_folder.h"

namespace nuvel {
namespace {

namespace fs = std::filesystem;

// Hebrew names in UTF-8: "ספר" (book) and "ש" (shin).
const std::string kSefer = "\xD7\xA1\xD7\xA4\xD7\xA8";
const std::string kShin = "\xD7\xA9";

TEST(FileSearchPatterns, StarQuestionMarkCaseAndSeveralPatterns) {
  const struct {
    std::string name;
    std::string pattern;
    bool match;
  } rows[] = {
      {"notes.txt", "*.txt", true},
      {"notes.TXT", "*.txt", true},          // ASCII case does not count
      {"notes.txt.bak", "*.txt", false},     // the whole name must match
      {"a.txt", "?.txt", true},
      {"ab.txt", "?.txt", false},
      {kSefer + ".txt", "???.txt", true},     // a Hebrew letter is one character
      {kSefer + ".txt", "??????.txt", false},
      {kShin + kSefer, "?" + kSefer, true},
      {kSefer + ".doc", "*" + kSefer.substr(2) + ".doc", true},  // "*" then the last two letters
      {"report", "re*rt", true},
      {"rert", "re*rt", true},
      {"report", "re*x", false},
      {"abcabd", "*abd", true},               // the star takes back what it gave
      {"x", "*", true},
      {"x", "", false},
      {"readme", "readme", true},
  };
  for (const auto& r : rows) EXPECT_EQ(MatchesNamePattern(r.name, r.pattern), r.match) << r.name << " " << r.pattern;
  // Splits at ';', trims blanks and drops empty pieces, so " *.txt ; ;?a.doc;" gives two patterns.
  EXPECT_EQ(SplitNamePatterns(" *.txt ; ;?a.doc;"), (std::vector<std::string>{"*.txt", "?a.doc"}));
  EXPECT_TRUE(SplitNamePatterns("  ").empty());
}

class FileSearchTree : public testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& name : {std::string("a.txt"), std::string("b.doc"), std::string("Notes.TXT"),
                                     std::string("sub/c.txt"), std::string("sub/c.text"), "sub/" + kSefer + ".doc",
                                     "sub/deep/" + kSefer + ".txt", std::string("sub/.hidden.txt"),
                                     std::string("locked/x.txt")}) {
      // The parent folders are made first, so that names such as "sub/deep/..." can be written.
      fs::create_directories((root / name).parent_path());
      std::ofstream(root / name) << "x";
    }
    fs::create_directories(root / "folder.txt");               // a folder is no file
    fs::create_directory_symlink(root / "sub", root / "loop");  // never followed
    fs::create_symlink(root / "a.txt", root / "link.txt");      // a link to a file is one
    // TearDown gives the owner's permissions back, since a folder with none cannot be listed or
    // emptied.
    fs::permissions(root / "locked", fs::perms::none);
  }
  void TearDown() override { fs::permissions(root / "locked", fs::perms::owner_all); }

  // The step value sets how much each Step call takes on, and small values make the search pass
  // through many calls.
  std::set<std::string> Find(std::string_view patterns, bool subfolders, size_t step = 3) {
    test::FolderPermissionsHold hold;
    FileSearch search(root.string(), patterns, subfolders);
    std::vector<std::string> found;
    while (search.Step(step, found)) {
    }
    EXPECT_TRUE(search.Done());
    unreadable = search.Unreadable();
    std::set<std::string> names;
    for (const std::string& path : found) {
      // rfind at position 0 checks that the path starts with the root and a slash before that
      // prefix is cut off.
      EXPECT_EQ(path.rfind(root.string() + "/", 0), 0u) << path;
      names.insert(path.substr(root.string().size() + 1));
    }
    // The set only equals the list in size when no file came twice, for example once more through
    // the "loop" link.
    EXPECT_EQ(names.size(), found.size());  // each file once
    return names;
  }

  test::TempProgramFolder folder;
  fs::path root = fs::path(folder.ConfigFolder()) / "tree";
  // Stays at -1 until a Find call has run.
  int unreadable = -1;
};

TEST_F(FileSearchTree, FindsExactlyTheMatchingFiles) {
  // kSefer.substr(2) drops the first Hebrew letter's two bytes, and "?" stands in for that letter.
  EXPECT_EQ(Find("*.txt;?" + kSefer.substr(2) + ".doc", true),
            (std::set<std::string>{"a.txt", "Notes.TXT", "link.txt", "sub/c.txt", "sub/" + kSefer + ".doc",
                                   "sub/deep/" + kSefer + ".txt"}));
  EXPECT_EQ(unreadable, 1);  // the locked folder, passed over
  EXPECT_EQ(Find("*.txt", false), (std::set<std::string>{"a.txt", "Notes.TXT", "link.txt"}));
  // An empty pattern list matches every file, although an empty pattern on its own matches no name
  // in the table above.
  EXPECT_EQ(Find("", false, 1), (std::set<std::string>{"a.txt", "b.doc", "Notes.TXT", "link.txt"}));
  EXPECT_TRUE(Find("*.pdf", true).empty());
}

// A root that is missing counts as one unreadable folder, and the first Step call returns false.
TEST_F(FileSearchTree, AFolderThatCannotBeReadEndsTheSearchAtOnce) {
  FileSearch search((root / "missing").string(), "*", true);
  std::vector<std::string> found;
  EXPECT_FALSE(search.Step(10, found));
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(search.Unreadable(), 1);
}

}  // namespace
}  // namespace nuvel
