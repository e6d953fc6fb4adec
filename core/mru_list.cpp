/*
 * Keeps the ordered names of a recent-files menu and turns each name into a menu caption. MruList
 * holds the items, a limit and a style. In a split list, one divider item separates group 1 above
 * it from group 2 below it. MRUAdd serves only normal lists and MRUAddSplit only split ones, and
 * ApplyClick sends a click back through whichever one fits. MRUCaption picks an accelerator key,
 * MRUCaptionWithKey strips, shortens, escapes and isolates the name, and ShortenPathToWidth fits
 * it against a width measure the caller gives.
 */
#include "core/mru_list.h"

#include <algorithm>

#include "core/message_table.h"

namespace nuvel {
namespace {

// Everything after the last '/', or the whole path when it has none: "/a/b.txt" gives "b.txt".
std::string FilePart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

void MruList::SetMaxItems(int max) {
  if (max < 1) return;
  maxItems_ = max;
  // Only a normal list is trimmed here; a split list keeps its items until MRUAddSplit, which
  // drops at most one per call.
  if (style_ == MruStyle::msNormal && items_.size() > static_cast<size_t>(max)) items_.resize(max);
}

void MruList::MRUAdd(std::string_view name) {
  if (style_ == MruStyle::msSplit) {
    throw EMenuMRUError(GetLibraryString(kMsgMruCallAddSplit));
  }
  if (!items_.empty() && items_.front() == name) return;
  auto found = std::find(items_.begin(), items_.end(), name);
  if (found != items_.end()) items_.erase(found);
  // The newest name goes to index 0, so the trim below cuts from the end, where the oldest names
  // are.
  items_.insert(items_.begin(), std::string(name));
  if (items_.size() > static_cast<size_t>(maxItems_)) items_.resize(maxItems_);
}

void MruList::MRUAddSplit(std::string_view name, int group) {
  if (group == 0 || style_ != MruStyle::msSplit) {
    throw EMenuMRUError(GetLibraryString(kMsgMruInvalidAnchor));
  }
  auto divider = std::find(items_.begin(), items_.end(), kMruDivider);
  if (divider == items_.end()) {
    // A split list with no divider gets one at its end, so every item already there counts as
    // group 1.
    items_.push_back(std::string(kMruDivider));
    divider = items_.end() - 1;
  }
  size_t dividerPos = divider - items_.begin();
  // An equal name moves: out of wherever it stands first.
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i != dividerPos && items_[i] == name) {
      items_.erase(items_.begin() + i);
      // Erasing above the divider moves it up one place; dividerPos must follow, or group 2 would
      // start one item late.
      if (i < dividerPos) --dividerPos;
      break;
    }
  }
  // Group 1 starts at index 0 and group 2 right after the divider; any group other than 1 is
  // treated as 2.
  const size_t groupStart = group == 1 ? 0 : dividerPos + 1;
  items_.insert(items_.begin() + groupStart, std::string(name));
  if (group == 1) ++dividerPos;
  // Past MaxItems names, the oldest of the same group falls off.
  const size_t names = items_.size() - 1;
  if (names > static_cast<size_t>(maxItems_)) {
    const size_t groupEnd = group == 1 ? dividerPos : items_.size();
    // When the group holds only the name just added, nothing is erased, so the list can exceed
    // MaxItems while the other group is full.
    if (groupEnd - groupStart > 1) items_.erase(items_.begin() + groupEnd - 1);
  }
}

void MruList::MRURemove(std::string_view name) {
  auto found = std::find(items_.begin(), items_.end(), name);
  if (found != items_.end()) items_.erase(found);
}

void MruList::ApplyClick(size_t index, int action) {
  if (index >= items_.size()) return;
  // Copied first, because MRUAdd and MRUAddSplit erase from and insert into items_.
  const std::string name = items_[index];
  if (action == kMruActionRemove) {
    items_.erase(items_.begin() + index);
  } else if (action == kMruActionMoveToTop) {
    if (style_ == MruStyle::msNormal) {
      MRUAdd(name);
    } else {
      const auto divider = std::find(items_.begin(), items_.end(), kMruDivider);
      // Without a divider, dividerPos equals the size, so every index counts as group 1.
      const size_t dividerPos = divider - items_.begin();
      MRUAddSplit(name, index < dividerPos ? 1 : 2);
    }
  }
}

std::string ShortenPathToWidth(std::string_view path, int maxWidth, const TextWidthFn& width) {
  // A maxWidth of 0 means no limit.
  if (maxWidth == 0 || width(path) <= maxWidth) return std::string(path);
  const size_t lastSlash = path.rfind('/');
  std::string candidate(path);
  if (lastSlash != std::string_view::npos) {
    const std::string_view fileName = path.substr(lastSlash + 1);
    const bool absolute = path.front() == '/';
    // The leading '/' and the last slash are left out: "/home/u/docs/a.txt" gives folders home, u
    // and docs.
    std::string_view folderPart = path.substr(absolute ? 1 : 0, lastSlash - (absolute ? 1 : 0));
    std::vector<std::string_view> folders;
    while (!folderPart.empty()) {
      const size_t slash = folderPart.find('/');
      folders.push_back(folderPart.substr(0, slash));
      if (slash == std::string_view::npos) break;
      folderPart.remove_prefix(slash + 1);
    }
    while (!folders.empty()) {
      // Folders come off starting nearest the file: the example tries "/home/u/.../a.txt", then
      // "/home/.../a.txt", then "/.../a.txt".
      folders.pop_back();
      candidate = absolute ? "/" : "";
      for (auto folder : folders) {
        candidate.append(folder);
        candidate.push_back('/');
      }
      candidate.append(".../");
      candidate.append(fileName);
      if (width(candidate) <= maxWidth) return candidate;
    }
  }
  // Even the shortest form is too wide: cut it and mark the cut.
  while (!candidate.empty() && width(candidate + "...") > maxWidth) {
    // Drop one whole character, never half of a multi-byte one.
    while (!candidate.empty() && (static_cast<uint8_t>(candidate.back()) & 0xC0) == 0x80) {
      candidate.pop_back();
    }
    if (!candidate.empty()) candidate.pop_back();
  }
  // A path with no slash that is too wide also ends up here, cut from its full text; if the loop
  // empties it, the result is "..." alone.
  return candidate + "...";
}

std::string MRUCaption(std::string_view name, int number, const MruOptions& options, int maxWidth,
                       const TextWidthFn& width) {
  char key = 0;
  // Numbers 1..9 take digits and 10..35 take letters, so 12 gives 'A'+2, which is 'C'; any other
  // number gets key 0.
  if (number >= 1 && number <= 9) key = static_cast<char>('0' + number);
  if (number >= 10 && number <= 35) key = static_cast<char>('A' + (number - 10));
  return MRUCaptionWithKey(name, key, options, maxWidth, width);
}

std::string MRUCaptionWithKey(std::string_view name, char key, const MruOptions& options, int maxWidth,
                              const TextWidthFn& width) {
  std::string text = options.StripPath ? FilePart(name) : std::string(name);
  // A file name reads left to right in a right-to-left menu too: isolated
  // (U+2066 ... U+2069), its leading "/" stays at its start.
  // An "&" of the name is doubled, so that it shows and takes no letter.
  std::string shown;
  // Shortening is measured before the '&' doubling, so the width checked is that of the name
  // without the added '&' bytes.
  for (char c : ShortenPathToWidth(text, maxWidth, width)) {
    if (c == '&') shown += '&';
    shown += c;
  }
  text = "\u2066" + shown + "\u2069";
  if (!options.AddAccelerators || key == 0) return text;
  // The leading '&' marks the key as the accelerator, giving for example "&3 " followed by the
  // isolated name.
  return std::string("&") + key + " " + text;
}

std::vector<char> MruAccelerators(std::size_t count, std::string_view taken) {
  std::vector<char> keys;
  keys.reserve(count);
  // Digits come first, then letters, skipping any in taken: with taken "AC" and count 11, the keys
  // are 1..9, B and D.
  for (char c = '1'; c <= '9' && keys.size() < count; ++c) {
    if (taken.find(c) == std::string_view::npos) keys.push_back(c);
  }
  for (char c = 'A'; c <= 'Z' && keys.size() < count; ++c) {
    if (taken.find(c) == std::string_view::npos) keys.push_back(c);
  }
  // Once the keys run out, the rest are filled with 0, which MRUCaptionWithKey treats as no
  // accelerator.
  keys.resize(count, 0);
  return keys;
}

std::string MruStoreSection(std::string_view ownerName, std::string_view name) {
  if (ownerName.empty()) return std::string(name) + ".Items";
  return std::string(ownerName) + "." + std::string(name) + ".Items";
}

}  // namespace nuvel
