#pragma once
// Search | Find a File: files whose names match patterns, looked for in a
// folder and, when asked, in its subfolders, a few entries at a time so
// that the window showing the results stays free between steps.
//
// A pattern holds "*" for any run of characters and "?" for one character
// (a letter of several UTF-8 bytes, such as a Hebrew one, is one
// character); ASCII letters match without regard to case, other bytes
// exactly. Several patterns are separated by ";", blanks around each are
// left out, and an empty list matches every name. Hidden names (a leading
// ".") are passed over, as the file list passes them; links to folders are
// not followed, so that no folder is searched twice; a folder that cannot be
// read is passed over.
#include <dirent.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nuvel {

// The patterns of a list separated by ";".
std::vector<std::string> SplitNamePatterns(std::string_view patterns);

// True when `name` matches the pattern as said above.
bool MatchesNamePattern(std::string_view name, std::string_view pattern);

class FileSearch {
 public:
  // `folder` is searched first; with `subfolders` its subfolders too, each
  // before the folders after it.
  FileSearch(std::string folder, std::string_view patterns, bool subfolders);
  ~FileSearch();
  FileSearch(const FileSearch&) = delete;
  FileSearch& operator=(const FileSearch&) = delete;

  // Looks at up to `entries` more names; the full paths of the files found
  // among them are appended to `found`. False once the search is over.
  bool Step(std::size_t entries, std::vector<std::string>& found);
  bool Done() const { return dir_ == nullptr && folders_.empty(); }
  // Folders that could not be read so far.
  int Unreadable() const { return unreadable_; }

 private:
  bool Matches(std::string_view name) const;
  void OpenNext();

  std::vector<std::string> patterns_;
  bool subfolders_;
  std::vector<std::string> folders_;  // still to search, the next one last
  std::vector<std::string> subfoldersOfCurrent_;
  std::string current_;
  DIR* dir_ = nullptr;
  int unreadable_ = 0;
};

}  // namespace nuvel
