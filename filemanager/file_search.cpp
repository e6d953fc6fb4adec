/*
 * Splits the pattern list once when a FileSearch is made, then walks folders depth first with one
 * open DIR at a time. OpenNext pops the next folder off a stack, Step reads its entries, and the
 * subfolders met are pushed only when that folder is finished. Matching files come back as full
 * paths until Step returns false.
 */
#include "filemanager/file_search.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "platform/ascii_case.h"

namespace nuvel {

namespace {

// The length of the UTF-8 character that starts at `text[0]` (1 for a byte
// that starts none, so every byte is passed once).
std::size_t CharLength(std::string_view text) {
  // The caller must pass at least one byte. The lead byte gives the length, cut to what remains.
  // Any following byte that is not a continuation byte makes the length 1.
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  n = std::min(n, text.size());
  for (std::size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  return n;
}

bool SameByte(char a, char b) { return platform::AsciiLower(static_cast<unsigned char>(a)) == platform::AsciiLower(static_cast<unsigned char>(b)); }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string Join(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

}  // namespace

// Example: " *.txt ; ;*.md" gives "*.txt" and "*.md". Empty pieces are dropped, so a list of
// blanks gives no patterns.
std::vector<std::string> SplitNamePatterns(std::string_view patterns) {
  std::vector<std::string> out;
  while (true) {
    const std::size_t semi = patterns.find(';');
    const std::string_view one = Trimmed(patterns.substr(0, semi));
    if (!one.empty()) out.emplace_back(one);
    if (semi == std::string_view::npos) break;
    patterns.remove_prefix(semi + 1);
  }
  return out;
}

bool MatchesNamePattern(std::string_view name, std::string_view pattern) {
  // Greedy matching with one step back to the last "*".
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = ++p;
      starN = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      // A "?" takes a whole UTF-8 character, and the step back below also moves by characters, so
      // a match never splits one.
      n += CharLength(name.substr(n));
    } else if (p < pattern.size() && SameByte(pattern[p], name[n])) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP;
      starN += CharLength(name.substr(starN));
      n = starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

FileSearch::FileSearch(std::string folder, std::string_view patterns, bool subfolders)
    : patterns_(SplitNamePatterns(patterns)), subfolders_(subfolders) {
  folders_.push_back(std::move(folder));
}

FileSearch::~FileSearch() {
  if (dir_) ::closedir(dir_);
}

bool FileSearch::Matches(std::string_view name) const {
  if (patterns_.empty()) return true;
  return std::any_of(patterns_.begin(), patterns_.end(),
                     [name](const std::string& p) { return MatchesNamePattern(name, p); });
}

void FileSearch::OpenNext() {
  // Folders that fail to open are counted and dropped. Afterwards either a folder is open or none
  // are left.
  while (!dir_ && !folders_.empty()) {
    current_ = std::move(folders_.back());
    folders_.pop_back();
    dir_ = ::opendir(current_.c_str());
    if (!dir_) ++unreadable_;
  }
}

bool FileSearch::Step(std::size_t entries, std::vector<std::string>& found) {
  for (std::size_t seen = 0; seen < entries;) {
    OpenNext();
    if (!dir_) return false;
    const dirent* e = ::readdir(dir_);
    if (!e) {
      ::closedir(dir_);
      dir_ = nullptr;
      // The subfolders of this folder come next, in the order read.
      folders_.insert(folders_.end(), subfoldersOfCurrent_.rbegin(), subfoldersOfCurrent_.rend());
      // Example: subfolders B then C read in A are pushed as C, B. B is popped next, and its own
      // subfolders go above C.
      subfoldersOfCurrent_.clear();
      continue;
    }
    ++seen;
    const std::string_view name = e->d_name;
    if (name.empty() || name.front() == '.') continue;
    struct stat st;
    // The entry itself first: a link to a folder is never entered.
    if (::fstatat(::dirfd(dir_), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (subfolders_) subfoldersOfCurrent_.push_back(Join(current_, name));
      continue;
    }
    // A link is followed only here: a link to a regular file counts, while one to a folder is
    // neither entered nor listed.
    if (S_ISLNK(st.st_mode) && ::fstatat(::dirfd(dir_), e->d_name, &st, 0) != 0) continue;
    if (S_ISREG(st.st_mode) && Matches(name)) found.push_back(Join(current_, name));
  }
  // Opening the next folder now lets Done report truly: when the remaining folders cannot be read,
  // the search ends on this call.
  OpenNext();
  return !Done();
}

}  // namespace nuvel
