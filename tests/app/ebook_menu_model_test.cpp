/*
 * Checks the pure menu-building functions of the e-book window without any widgets.
 * BuildBookmarkMenu turns a bookmark list into at most sixteen tagged, named and captioned items
 * plus separator and "more" flags. BookmarkItemCaption builds one caption from a name and a key.
 * EbookMenuEnabled maps a snapshot of window state to the commands that menu may offer.
 */
#include "app/ebook_menu_model.h"

#include <gtest/gtest.h>

namespace nuvel {
namespace {

// Makes n bookmarks named "Mark 0", "Mark 1" and so on, so each item's caption and tag can be
// predicted from its index alone.
std::vector<TBookmark> Marks(std::size_t n) {
  std::vector<TBookmark> marks(n);
  for (std::size_t i = 0; i < n; ++i) marks[i].Name = "Mark " + std::to_string(i);
  return marks;
}

// The table shows the separator appears with the first bookmark, while "more" appears only from
// the seventeenth. The item count stops at sixteen.
TEST(BookmarkMenuModel, SixteenItemsAtMostAndMoreBeyond) {
  struct Case {
    std::size_t bookmarks;
    bool separator;
    bool more;
    std::size_t items;
  } cases[] = {{0, false, false, 0}, {1, true, false, 1}, {16, true, false, 16}, {17, true, true, 16}, {20, true, true, 16}};
  for (const Case& c : cases) {
    // Built again and again, as each opening of the menu does, it stays the same.
    for (int refresh = 0; refresh < 3; ++refresh) {
      const BookmarkMenu menu = BuildBookmarkMenu(Marks(c.bookmarks));
      EXPECT_EQ(menu.separatorVisible, c.separator) << c.bookmarks;
      EXPECT_EQ(menu.moreVisible, c.more) << c.bookmarks;
      ASSERT_EQ(menu.items.size(), c.items) << c.bookmarks;
      for (std::size_t i = 0; i < menu.items.size(); ++i) {
        // The tag equals the bookmark's index in the list, so a chosen item can find its bookmark
        // again.
        EXPECT_EQ(menu.items[i].tag, static_cast<int>(i));
        EXPECT_EQ(menu.items[i].caption, "Mark " + std::to_string(i));
      }
    }
  }
  const BookmarkMenu menu = BuildBookmarkMenu(Marks(20));
  // The index is zero-padded to three digits; the 1234 check shows wider numbers are kept whole,
  // not cut to three.
  EXPECT_EQ(menu.items.front().name, "BookmarkMenuJump000");
  EXPECT_EQ(menu.items.back().name, "BookmarkMenuJump015");
  EXPECT_EQ(BookmarkItemName(1234), "BookmarkMenuJump1234");
}

TEST(BookmarkMenuModel, AnItemShowsItsKeyThenTheNameAsItIs) {
  // The key comes first, marked with a single ampersand, then a space and the name.
  EXPECT_EQ(BookmarkItemCaption("Chapter 1", '1'), "&1 Chapter 1");
  EXPECT_EQ(BookmarkItemCaption("Tom & Jerry", 'C'), "&C Tom && Jerry");
  // Every ampersand in the name is doubled, even ones already paired, so "&&x&" becomes eight
  // characters of escaped text.
  EXPECT_EQ(BookmarkItemCaption("&&x&", 'A'), "&A &&&&x&&");
  // A zero key drops the prefix and space but the name's ampersands are still doubled.
  EXPECT_EQ(BookmarkItemCaption("R&D", 0), "R&&D") << "no key left: the name alone";
  EXPECT_EQ(BookmarkItemCaption("", '9'), "&9 ");
}

TEST(EbookMenuRules, WhatEachCommandNeeds) {
  // Fields: palm, window, ebook, modified, text, bookmarks.
  struct Case {
    const char* what;
    // Designated initializers leave every unnamed flag false, so each row lists only what is set
    // or expected true.
    EbookMenuState s;
    EbookMenuRules r;
  } cases[] = {
      {"nothing open", {}, {.settings = true}},
      {"desktop, nothing open", {.palmEnabled = true}, {.settings = true, .popupVisible = true}},
      {"plain text, no desktop",
       {.activeWindow = true, .hasText = true},
       {.settings = true}},
      {"plain text with the desktop",
       {.palmEnabled = true, .activeWindow = true, .hasText = true},
       {.sendToPalm = true, .settings = true, .popupVisible = true, .checkPalm = true, .installOnPalm = true}},
      {"e-book without desktop or bookmarks",
       {.activeWindow = true, .hasEbook = true, .hasText = true},
       {.properties = true, .settings = true, .bookmark = true, .add = true}},
      {"e-book with bookmarks, no desktop",
       {.activeWindow = true, .hasEbook = true, .hasText = true, .hasBookmarks = true},
       {.properties = true, .settings = true, .bookmark = true, .add = true, .update = true, .rename = true, .more = true}},
      {"unmodified e-book with the desktop",
       {.palmEnabled = true, .activeWindow = true, .hasEbook = true, .hasText = true},
       {.sendToPalm = true, .properties = true, .install = true, .settings = true, .bookmark = true, .add = true,
        .popupVisible = true, .checkPalm = true, .installOnPalm = true}},
      {"modified e-book with the desktop: not installed as it was",
       {.palmEnabled = true, .activeWindow = true, .hasEbook = true, .modified = true, .hasText = true},
       {.sendToPalm = true, .properties = true, .settings = true, .bookmark = true, .add = true, .popupVisible = true,
        .checkPalm = true, .installOnPalm = true}},
      {"empty e-book with the desktop: nothing to send",
       {.palmEnabled = true, .activeWindow = true, .hasEbook = true},
       {.properties = true, .install = true, .settings = true, .bookmark = true, .add = true, .popupVisible = true,
        .checkPalm = true}},
  };
  for (const Case& c : cases) {
    // In this table, settings is on in every row. popupVisible and checkPalm follow palmEnabled.
    // sendToPalm and installOnPalm also need text. install needs an unmodified e-book. update,
    // rename and more need bookmarks.
    const EbookMenuRules r = EbookMenuEnabled(c.s);
    // Each field is compared on its own so a failure names both the field and the case.
    EXPECT_EQ(r.sendToPalm, c.r.sendToPalm) << c.what;
    EXPECT_EQ(r.properties, c.r.properties) << c.what;
    EXPECT_EQ(r.install, c.r.install) << c.what;
    EXPECT_EQ(r.settings, c.r.settings) << c.what;
    EXPECT_EQ(r.bookmark, c.r.bookmark) << c.what;
    EXPECT_EQ(r.add, c.r.add) << c.what;
    EXPECT_EQ(r.update, c.r.update) << c.what;
    EXPECT_EQ(r.rename, c.r.rename) << c.what;
    EXPECT_EQ(r.more, c.r.more) << c.what;
    EXPECT_EQ(r.popupVisible, c.r.popupVisible) << c.what;
    EXPECT_EQ(r.checkPalm, c.r.checkPalm) << c.what;
    EXPECT_EQ(r.installOnPalm, c.r.installOnPalm) << c.what;
  }
}

}  // namespace
}  // namespace nuvel
