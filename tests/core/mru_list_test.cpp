/*
 * Tests MruList, a most-recently-used list of names, together with the free functions that build
 * menu captions, shorten paths to a pixel width and name a storage section. A list is set up with
 * SetMaxItems and SetItems, changed through MRUAdd, MRURemove, MRUClear or ApplyClick, and checked
 * through Items(). A split-style list keeps two groups with a "-" entry between them and takes
 * only MRUAddSplit. Caption and shortening tests pass TenPerChar as the width callback, so every
 * pixel limit below is ten times a byte count.
 */
#include "core/mru_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvel {
namespace {

using Names = std::vector<std::string>;

// Every character is 10 pixels wide.
int TenPerChar(std::string_view s) { return static_cast<int>(s.size()) * 10; }

// Adding a name already present moves it to the top, matching case exactly. A new name goes on
// top, and the last entry is dropped past the limit: {a,b,c,d} with max 4 plus "e" gives
// {e,a,b,c}.
TEST(MruList, AddMovesAndDrops) {
  struct Case {
    Names before;
    int max;
    std::string add;
    Names after;
  };
  const Case cases[] = {
      {{}, 4, "a.txt", {"a.txt"}},
      {{"b", "c"}, 4, "a", {"a", "b", "c"}},
      {{"a", "b", "c", "d"}, 4, "e", {"e", "a", "b", "c"}},
      {{"a", "b", "c"}, 4, "c", {"c", "a", "b"}},
      {{"a", "b"}, 4, "a", {"a", "b"}},
      // Linux names differ by case: both are kept.
      {{"A.TXT", "b"}, 4, "a.txt", {"a.txt", "A.TXT", "b"}},
      {{"a", "b"}, 1, "c", {"c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.add);
    MruList list;
    list.SetMaxItems(c.max);
    list.SetItems(c.before);
    list.MRUAdd(c.add);
    EXPECT_EQ(list.Items(), c.after);
  }
}

TEST(MruList, RemoveClearAndMaxItems) {
  MruList list;
  list.SetItems({"a", "B", "c"});
  // Removal matches case exactly, so "b" leaves "B" in place.
  list.MRURemove("b");
  EXPECT_EQ(list.Items(), (Names{"a", "B", "c"}));
  list.MRURemove("B");
  EXPECT_EQ(list.Items(), (Names{"a", "c"}));
  // A limit of 0 is not taken; MaxItems reads 4 afterwards.
  list.SetMaxItems(0);
  EXPECT_EQ(list.MaxItems(), 4);
  // Lowering the limit trims the existing list from the bottom, keeping the newest entry.
  list.SetMaxItems(1);
  EXPECT_EQ(list.Items(), (Names{"a"}));
  list.MRUClear();
  EXPECT_TRUE(list.Items().empty());
}

// The index counts into Items(). An unknown action (7) or an index past the end (9) leaves the
// list as it was.
TEST(MruList, ClickActions) {
  struct Case {
    size_t index;
    int action;
    Names after;
  };
  const Case cases[] = {
      {2, kMruActionMoveToTop, {"c", "a", "b"}},
      {1, kMruActionRemove, {"a", "c"}},
      {1, 7, {"a", "b", "c"}},
      {9, kMruActionRemove, {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    MruList list;
    list.SetItems({"a", "b", "c"});
    list.ApplyClick(c.index, c.action);
    EXPECT_EQ(list.Items(), c.after);
  }
}

TEST(MruList, SplitListsTakeTheirOwnOperation) {
  MruList list;
  list.SetStyle(MruStyle::msSplit);
  try {
    list.MRUAdd("a");
    FAIL() << "MRUAdd on a split list must raise";
  } catch (const EMenuMRUError& e) {
    EXPECT_STREQ(e.what(), "Invalid operation: Call AddSplit for split menus");
  }
  try {
    list.MRUAddSplit("a", 0);
    FAIL() << "group 0 must raise";
  } catch (const EMenuMRUError& e) {
    EXPECT_STREQ(e.what(), "Invalid parameter: mpAnchor");
  }
  // Both rejected calls left the list untouched.
  EXPECT_TRUE(list.Items().empty());

  list.MRUAddSplit("x", 2);
  list.MRUAddSplit("a", 1);
  list.MRUAddSplit("b", 1);
  // Group 1 names come before the "-", and group 2 names after it, each group newest first.
  EXPECT_EQ(list.Items(), (Names{"b", "a", "-", "x"}));
  list.MRUAddSplit("a", 2);
  // Adding a name to the other group moves it there: "a" leaves group 1 and goes to the top of
  // group 2.
  EXPECT_EQ(list.Items(), (Names{"b", "-", "a", "x"}));
  // A click moves the name to the top of its own group.
  list.ApplyClick(3, kMruActionMoveToTop);
  EXPECT_EQ(list.Items(), (Names{"b", "-", "x", "a"}));

  MruList normal;
  // A list of the default style rejects the split operation.
  EXPECT_THROW(normal.MRUAddSplit("a", 1), EMenuMRUError);
}

// The limit counts names, not the separator. After z and y, then a, the list is {a,-,y,z}. Adding
// b to group 2 drops z, the oldest of that group, and does not touch group 1's a.
TEST(MruList, SplitListsDropTheOldestOfTheGroup) {
  MruList list;
  list.SetStyle(MruStyle::msSplit);
  list.SetMaxItems(3);
  for (const char* n : {"z", "y"}) list.MRUAddSplit(n, 2);
  list.MRUAddSplit("a", 1);
  list.MRUAddSplit("b", 2);
  EXPECT_EQ(list.Items(), (Names{"a", "-", "b", "y"}));
}

// Numbers 1 to 9 give digit keys and 10 to 35 give A to Z, while 36 gets no key. The name sits
// between U+2066 and U+2069 so its text keeps left-to-right order. StripPath keeps only the file
// name. At 170 pixels, "/home/user/.../a.txt" (200) is too wide, so the name becomes
// "/home/.../a.txt" (150).
TEST(MruList, Captions) {
  struct Case {
    std::string name;
    int number;
    bool accel, strip;
    int maxWidth;
    std::string caption;
  };
  const Case cases[] = {
      {"/home/u/a.txt", 1, true, false, 0, "&1 \u2066/home/u/a.txt\u2069"},
      {"/home/u/a.txt", 9, true, false, 0, "&9 \u2066/home/u/a.txt\u2069"},
      {"b.txt", 10, true, false, 0, "&A \u2066b.txt\u2069"},
      {"b.txt", 35, true, false, 0, "&Z \u2066b.txt\u2069"},
      {"b.txt", 36, true, false, 0, "\u2066b.txt\u2069"},
      {"/home/u/a.txt", 3, false, false, 0, "\u2066/home/u/a.txt\u2069"},
      {"/home/u/a.txt", 2, true, true, 0, "&2 \u2066a.txt\u2069"},
      {"/home/user/docs/a.txt", 1, true, false, 170, "&1 \u2066/home/.../a.txt\u2069"},
      // A Hebrew folder name stays inside the isolated name.
      {"/tmp/\u05D0/a.txt", 1, true, false, 0, "&1 \u2066/tmp/\u05D0/a.txt\u2069"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    MruOptions options;
    options.AddAccelerators = c.accel;
    options.StripPath = c.strip;
    EXPECT_EQ(MRUCaption(c.name, c.number, options, c.maxWidth, TenPerChar), c.caption);
  }
}

// Folders nearest the file name give way to "..." first. Once even "/.../a.txt" (100) is too wide,
// the file name itself is cut and ends in "...": 90 gives "/.../a..." at 9 bytes. A name with no
// folder is cut the same way: 100 gives "averylo...".
TEST(MruList, ShortenPathToWidth) {
  struct Case {
    std::string path;
    int maxWidth;
    std::string shortened;
  };
  const Case cases[] = {
      {"/home/user/docs/a.txt", 0, "/home/user/docs/a.txt"},
      {"/home/user/docs/a.txt", 210, "/home/user/docs/a.txt"},
      {"/home/user/docs/a.txt", 200, "/home/user/.../a.txt"},
      {"/home/user/docs/a.txt", 150, "/home/.../a.txt"},
      {"/home/user/docs/a.txt", 100, "/.../a.txt"},
      {"/home/user/docs/a.txt", 90, "/.../a..."},
      {"docs/work/a.txt", 140, "docs/.../a.txt"},
      {"docs/work/a.txt", 100, ".../a.txt"},
      {"averylongname.txt", 100, "averylo..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(c.maxWidth));
    const std::string s = ShortenPathToWidth(c.path, c.maxWidth, TenPerChar);
    // A width of 0 means no limit, so any large bound serves for the check.
    EXPECT_LE(TenPerChar(s), c.maxWidth == 0 ? 1 << 30 : c.maxWidth);
    EXPECT_EQ(s, c.shortened);
  }
  // A cut never splits a multi-byte character.
  const std::string hebrew = "\xD7\x90\xD7\x91\xD7\x92";
  // The 50-pixel limit admits five bytes. "..." takes three, and the two left hold one whole
  // character, never a partial one.
  const std::string cut = ShortenPathToWidth(hebrew, 50, TenPerChar);
  EXPECT_EQ(cut, "\xD7\x90...");
}

TEST(MruList, StoreSection) {
  // Joins the form name, the list name and "Items" with dots. An empty form name drops its part
  // together with its dot.
  EXPECT_EQ(MruStoreSection("MainForm", "ReopenMRU"), "MainForm.ReopenMRU.Items");
  EXPECT_EQ(MruStoreSection("", "ReopenMRU"), "ReopenMRU.Items");
}

}  // namespace
}  // namespace nuvel

namespace nuvel {
namespace {

// A long list's letters pass over those of the menu's other items: with
// "Add &Current File", "Add Current File &Path", "&Remove Item" and
// "C&lear List" beside them, the 12th entry takes D, not C.
TEST(MruAccelerators, LettersOfTheOtherItemsAreLeftOut) {
  // Keys run 1 to 9 and then A to Z, skipping the letters given in the second argument.
  const std::vector<char> keys = MruAccelerators(30, "CPRL");
  ASSERT_EQ(keys.size(), 30u);
  EXPECT_EQ(std::string(keys.begin(), keys.begin() + 9), "123456789");
  EXPECT_EQ(std::string(keys.begin() + 9, keys.begin() + 14), "ABDEF");
  EXPECT_EQ(keys[29], 'Y');  // 9 digits and 21 letters: A..Z less C, L, P, R, up to Y
  // Only 9 digits and 26 letters exist, so keys past the 35th come back as 0.
  EXPECT_EQ(MruAccelerators(40, "").back(), 0);  // 35 keys at most
  // The exclusion also applies to digits: with "2" left out, the second key is '3'.
  EXPECT_EQ(MruAccelerators(3, "2").at(1), '3');
  MruOptions options;
  options.AddAccelerators = true;
  const auto width = [](std::string_view) { return 0; };
  EXPECT_EQ(MRUCaptionWithKey("/a/b.txt", 'D', options, 0, width), "&D \u2066/a/b.txt\u2069");
  // A key of 0 leaves the caption without any "&" prefix.
  EXPECT_EQ(MRUCaptionWithKey("/a/b.txt", 0, options, 0, width), "\u2066/a/b.txt\u2069");
  // A name's "&" shows as it is: doubled, it is no letter.
  EXPECT_EQ(MRUCaptionWithKey("/R&D/a&&b.txt", '3', options, 0, width), "&3 \u2066/R&&D/a&&&&b.txt\u2069");
  EXPECT_EQ(MRUCaptionWithKey("/R&D.txt", 0, options, 0, width), "\u2066/R&&D.txt\u2069");
}

}  // namespace
}  // namespace nuvel
