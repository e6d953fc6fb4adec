/*
 * Splits file names at the last "/" or "\" into folder, name and extension, and tells names
 * holding wildcards from plain ones. ExpandFileName makes a name absolute, and
 * WithoutFirstDoubledSeparator removes one character of the first doubled separator. All splitting
 * goes through LastSeparator, so both separator kinds count equally.
 */
#include "app/file_name_parts.h"

#include <filesystem>

namespace nuvel {
namespace {
// Either separator counts, whichever comes last.
size_t LastSeparator(std::string_view name) { return name.find_last_of("/\\"); }
}  // namespace

std::string_view NameWithoutFolder(std::string_view name) {
  size_t at = LastSeparator(name);
  return at == std::string_view::npos ? name : name.substr(at + 1);
}

std::string_view FolderOf(std::string_view name) {
  size_t at = LastSeparator(name);
  // For example, "a/b.txt" gives "a/", with its separator kept.
  return at == std::string_view::npos ? std::string_view() : name.substr(0, at + 1);
}

std::string_view ExtensionOf(std::string_view name) {
  std::string_view base = NameWithoutFolder(name);
  // Only the part after the folder is searched, so "dir.v2/file" has no extension, and "x.tar.gz"
  // gives ".gz".
  size_t dot = base.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : base.substr(dot);
}

bool IsNamePattern(std::string_view name) {
  return NameWithoutFolder(name).find_first_of("*?") != std::string_view::npos;
}

std::string ExpandFileName(std::string_view name) {
  if (name.empty()) return {};
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(std::string(name)), ec);
  // When the path cannot be made absolute, the name comes back unchanged.
  if (ec) return std::string(name);
  return p.lexically_normal().string();
}

std::string WithoutFirstDoubledSeparator(std::string_view name) {
  std::string s(name);
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    // Only two equal separators count, so "\/" is left alone; "a//b//c" becomes "a/b//c".
    if ((s[i] == '\\' && s[i + 1] == '\\') || (s[i] == '/' && s[i + 1] == '/')) {
      s.erase(i, 1);
      break;
    }
  }
  return s;
}

}  // namespace nuvel
