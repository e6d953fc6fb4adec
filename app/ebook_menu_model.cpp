/*
 * Turns a bookmark list and an e-book window's state into menu data. BuildBookmarkMenu makes one
 * item for each of the first kBookmarkMenuItems bookmarks, names it with BookmarkItemName and tags
 * it with the bookmark's index. BookmarkItemCaption builds an item's shown text, and
 * EbookMenuEnabled derives every command's flag from the state alone.
 */
#include "app/ebook_menu_model.h"

#include <algorithm>
#include <cstdio>

namespace nuvel {

std::string BookmarkItemName(std::size_t index) {
  char number[16];
  // Precision 3 pads the index with zeros to three digits: index 7 gives "007", so the name ends
  // in "007".
  std::snprintf(number, sizeof number, "%3.3zu", index);
  return kBookmarkItemPrefix + std::string(number);
}

BookmarkMenu BuildBookmarkMenu(const std::vector<TBookmark>& bookmarks) {
  BookmarkMenu menu;
  // With no bookmarks the separator and "More" stay hidden and there are no items.
  if (bookmarks.empty()) return menu;
  menu.separatorVisible = true;
  // For example, 17 bookmarks set moreVisible and show items 0 to 15.
  menu.moreVisible = bookmarks.size() > kBookmarkMenuItems;
  const std::size_t shown = std::min(bookmarks.size(), kBookmarkMenuItems);
  for (std::size_t i = 0; i < shown; ++i)
    menu.items.push_back({BookmarkItemName(i), bookmarks[i].Name, static_cast<int>(i)});
  return menu;
}

std::string BookmarkItemCaption(std::string_view name, char key) {
  std::string text;
  // For example, key 'A' and name "R&D" give "&A R&&D".
  if (key != 0) text = std::string("&") + key + " ";
  for (char c : name) {
    if (c == '&') text += '&';
    text += c;
  }
  return text;
}

EbookMenuRules EbookMenuEnabled(const EbookMenuState& s) {
  EbookMenuRules r;
  const bool ebook = s.activeWindow && s.hasEbook;
  const bool desktop = s.palmEnabled && s.activeWindow;
  r.settings = true;
  r.properties = ebook;
  r.bookmark = ebook;
  r.add = ebook;
  r.update = ebook && s.hasBookmarks;
  r.rename = ebook && s.hasBookmarks;
  r.more = ebook && s.hasBookmarks;
  // Install also needs the editor to be unmodified.
  r.install = desktop && ebook && !s.modified;
  r.sendToPalm = desktop && s.hasText;
  r.popupVisible = s.palmEnabled;
  r.checkPalm = desktop;
  r.installOnPalm = desktop && s.hasText;
  return r;
}

}  // namespace nuvel
