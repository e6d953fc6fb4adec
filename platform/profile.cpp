/*
 * Reads and edits profile (INI) files through an in-memory list of lines that keeps each line's
 * own end and any leading byte-order mark, so Join rebuilds every untouched byte as it was. Load
 * takes the bytes from a kept memory copy when one exists, else from disk; Split makes the lines;
 * FindSection and FindKey scan them in order; a write edits the list, joins it, and StoreProfile
 * sends it to the memory copy or replaces the file on disk. The memory copies form one map by
 * path, shared by all callers and guarded by gMemoryLock.
 */
#include "platform/profile.h"

#include <cerrno>
#include <map>
#include <mutex>

#include "platform/ascii_case.h"
#include "platform/atomic_file.h"

namespace nuvel::platform {
namespace {

struct Line {
  std::string text;  // without its line end
  std::string eol;   // "\r\n", "\n" or "" for a last line without one
};

struct ProfileFile {
  std::string bom;  // a UTF-8 byte-order mark found at the start, kept on write
  std::vector<Line> lines;
};

// A CR counts as part of the line end only directly before LF, so a lone CR stays in the text; for
// example "a\r\nb" gives {"a", "\r\n"} and {"b", ""}, and an empty input gives no lines.
ProfileFile Split(std::string_view bytes) {
  ProfileFile f;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    f.bom = bytes.substr(0, 3);
    bytes.remove_prefix(3);
  }
  while (!bytes.empty()) {
    size_t lf = bytes.find('\n');
    Line line;
    if (lf == std::string_view::npos) {
      line.text = bytes;
      bytes = {};
    } else {
      std::string_view t = bytes.substr(0, lf);
      if (!t.empty() && t.back() == '\r') {
        t.remove_suffix(1);
        line.eol = "\r\n";
      } else {
        line.eol = "\n";
      }
      line.text = t;
      bytes.remove_prefix(lf + 1);
    }
    f.lines.push_back(std::move(line));
  }
  return f;
}

std::string Join(const ProfileFile& f) {
  std::string out = f.bom;
  for (const Line& l : f.lines) {
    out += l.text;
    out += l.eol;
  }
  return out;
}

// The line end used for lines the program adds: the file's own, CR LF for a new file.
std::string LineEnd(const ProfileFile& f) {
  for (const Line& l : f.lines) {
    if (!l.eol.empty()) return l.eol;
  }
  return "\r\n";
}

// The section name when the line is a section header.
std::optional<std::string_view> SectionHeader(std::string_view text) {
  // Text after the first "]" is ignored: "[ Main ] x" names "Main", and "[]" names the empty
  // section.
  std::string_view t = TrimBlanks(text);
  if (t.empty() || t.front() != '[') return std::nullopt;
  size_t close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return TrimBlanks(t.substr(1, close - 1));
}

bool IsComment(std::string_view text) {
  std::string_view t = TrimBlanks(text);
  return !t.empty() && t.front() == ';';
}

// The key of a "key=value" line (comments and header lines have none).
std::optional<std::string_view> KeyOf(std::string_view text) {
  // A line without "=", such as a blank one, has no key; "=x" has the empty key.
  if (IsComment(text) || SectionHeader(text)) return std::nullopt;
  size_t eq = text.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return TrimBlanks(text.substr(0, eq));
}

std::string ValueOf(std::string_view text) {
  // Only called on lines KeyOf accepted, so an "=" is there. Quotes come off only when both ends
  // match: "'a b'" gives a b, while "'x" and a single quote character stay as they are.
  std::string_view v = TrimBlanks(text.substr(text.find('=') + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v);
}

// Range of lines [header, end) of the first section named `section`; header == npos when absent.
struct SectionRange {
  size_t header = std::string::npos;
  size_t end = 0;
};

// The range ends at the next header of any name, so a later section with the same name is never
// merged in; on no match, end is just the line count.
SectionRange FindSection(const ProfileFile& f, std::string_view section) {
  SectionRange r;
  std::string_view wanted = TrimBlanks(section);
  for (size_t i = 0; i < f.lines.size(); ++i) {
    auto name = SectionHeader(f.lines[i].text);
    if (!name) continue;
    if (r.header != std::string::npos) {
      r.end = i;
      return r;
    }
    if (EqualsNoCase(*name, wanted)) r.header = i;
  }
  r.end = f.lines.size();
  return r;
}

// The first matching key after the header wins; later duplicates are never read or written.
size_t FindKey(const ProfileFile& f, const SectionRange& r, std::string_view key) {
  std::string_view wanted = TrimBlanks(key);
  for (size_t i = r.header + 1; i < r.end; ++i) {
    auto k = KeyOf(f.lines[i].text);
    if (k && EqualsNoCase(*k, wanted)) return i;
  }
  return std::string::npos;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// The profile files kept in memory, by path.
std::mutex gMemoryLock;
std::map<std::string, std::string>& MemoryFiles() {
  static std::map<std::string, std::string> files;
  return files;
}

// Returns a copy so the lock is held only for the lookup.
std::optional<std::string> MemoryCopy(const std::filesystem::path& file) {
  const std::lock_guard<std::mutex> lock(gMemoryLock);
  const auto it = MemoryFiles().find(file.string());
  if (it == MemoryFiles().end()) return std::nullopt;
  return it->second;
}

// Replaces the file's content: its copy in memory when it is kept there,
// else the file on disk (`error` set when that fails).
bool StoreProfile(const std::filesystem::path& file, std::string bytes, int& error) {
  {
    // The lock is released before the disk is touched. A failure that carries no error number is
    // reported as EIO, so `error` is never 0 when the disk write failed.
    const std::lock_guard<std::mutex> lock(gMemoryLock);
    const auto it = MemoryFiles().find(file.string());
    if (it != MemoryFiles().end()) {
      it->second = std::move(bytes);
      return true;
    }
  }
  AtomicWriteOptions options;
  options.createFolders = true;
  const AtomicWriteResult written = ReplaceFileContents(file.string(), bytes, options);
  if (written.Ok()) return true;
  error = written.error != 0 ? written.error : EIO;
  return false;
}

// On a read failure `f` is left as it was, which for every caller here is empty.
bool LoadProfile(const std::filesystem::path& file, ProfileFile& f, int& error) {
  std::string bytes;
  if (std::optional<std::string> kept = MemoryCopy(file)) {
    bytes = std::move(*kept);
  } else if (!ReadFileBytes(file, bytes, error)) {
    return false;
  }
  f = Split(bytes);
  return true;
}

// Readers treat a file they cannot read exactly like an absent one.
bool LoadProfile(const std::filesystem::path& file, ProfileFile& f) {
  int error = 0;
  return LoadProfile(file, f, error);
}

}  // namespace

std::optional<std::string> GetPrivateProfileString(std::string_view section, std::string_view key,
                                                   const std::filesystem::path& file) {
  ProfileFile f;
  if (!LoadProfile(file, f)) return std::nullopt;
  SectionRange r = FindSection(f, section);
  if (r.header == std::string::npos) return std::nullopt;
  size_t at = FindKey(f, r, key);
  if (at == std::string::npos) return std::nullopt;
  return ValueOf(f.lines[at].text);
}

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, const std::filesystem::path& file) {
  int error = 0;
  return WritePrivateProfileString(section, key, value, file, error);
}

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, const std::filesystem::path& file,
                               int& error) {
  error = 0;
  // Checked before any read: a line break would add lines, "]" would end the header early, and "="
  // in a key would move the split between key and value.
  if (HasLineBreak(section) || section.find(']') != std::string_view::npos) return false;
  if (key && (HasLineBreak(*key) || key->find('=') != std::string_view::npos)) return false;
  if (value && HasLineBreak(*value)) return false;

  ProfileFile f;
  int readError = 0;
  // A missing file loads as empty, so the write below creates it.
  bool existed = LoadProfile(file, f, readError);
  std::error_code ec;
  // A file that is there but cannot be read is never replaced by a new one.
  if (!existed && !ProfileKeptInMemory(file) && std::filesystem::exists(file, ec)) {
    error = readError;
    return false;
  }
  SectionRange r = FindSection(f, section);
  // Chosen before any edit, from the lines as read.
  const std::string eol = LineEnd(f);

  if (!key) {  // remove the section
    // Removing what is not there counts as success and writes nothing.
    if (r.header == std::string::npos) return true;
    // Removes the header and every line up to the next header, including the comments and blank
    // lines just before it.
    f.lines.erase(f.lines.begin() + static_cast<std::ptrdiff_t>(r.header),
                  f.lines.begin() + static_cast<std::ptrdiff_t>(r.end));
    return StoreProfile(file, Join(f), error);
  }

  if (!value) {  // remove the key
    if (r.header == std::string::npos) return true;
    size_t at = FindKey(f, r, *key);
    if (at == std::string::npos) return true;
    f.lines.erase(f.lines.begin() + static_cast<std::ptrdiff_t>(at));
    return StoreProfile(file, Join(f), error);
  }

  std::string_view key_name = TrimBlanks(*key);
  if (r.header == std::string::npos) {
    // A last line without an end gets one, and a blank line is put before the new section when the
    // last line has text; for example a file holding just "x=1" becomes
    // "x=1\r\n\r\n[S]\r\nk=v\r\n", CR LF because no line had an end.
    if (!f.lines.empty() && f.lines.back().eol.empty()) f.lines.back().eol = eol;
    if (!f.lines.empty() && !TrimBlanks(f.lines.back().text).empty()) f.lines.push_back({"", eol});
    f.lines.push_back({"[" + std::string(TrimBlanks(section)) + "]", eol});
    f.lines.push_back({std::string(key_name) + "=" + std::string(*value), eol});
  } else if (size_t at = FindKey(f, r, *key); at != std::string::npos) {
    // Keep the key as it is spelt in the file.
    std::string& text = f.lines[at].text;
    // Only the text after "=" is replaced; when the line already reads the same, nothing is
    // written.
    std::string old_key(TrimBlanks(std::string_view(text).substr(0, text.find('='))));
    std::string new_text = old_key + "=" + std::string(*value);
    if (existed && text == new_text) return true;
    text = std::move(new_text);
  } else {
    // After the section's last non-blank line, so blank lines between sections stay.
    size_t insert = r.end;
    while (insert > r.header + 1 && TrimBlanks(f.lines[insert - 1].text).empty()) --insert;
    if (insert > 0 && f.lines[insert - 1].eol.empty()) f.lines[insert - 1].eol = eol;
    // Example: the lines [S], a=1, a blank line and [T] give end 3; insert backs over the blank
    // line to 2, so the new key lands right after a=1.
    f.lines.insert(f.lines.begin() + static_cast<std::ptrdiff_t>(insert),
                   Line{std::string(key_name) + "=" + std::string(*value), eol});
  }
  return StoreProfile(file, Join(f), error);
}

// Duplicates are dropped without regard to case, keeping the first spelling; each name is checked
// against all names gathered so far.
std::vector<std::string> GetPrivateProfileSectionNames(const std::filesystem::path& file) {
  std::vector<std::string> names;
  ProfileFile f;
  if (!LoadProfile(file, f)) return names;
  for (const Line& l : f.lines) {
    auto name = SectionHeader(l.text);
    if (!name) continue;
    bool seen = false;
    for (const auto& n : names) seen = seen || EqualsNoCase(n, *name);
    if (!seen) names.emplace_back(*name);
  }
  return names;
}

std::vector<std::string> GetPrivateProfileKeyNames(std::string_view section, const std::filesystem::path& file) {
  std::vector<std::string> keys;
  ProfileFile f;
  if (!LoadProfile(file, f)) return keys;
  SectionRange r = FindSection(f, section);
  if (r.header == std::string::npos) return keys;
  // Every key line is listed in order, so a key written twice appears twice.
  for (size_t i = r.header + 1; i < r.end; ++i) {
    if (auto k = KeyOf(f.lines[i].text)) keys.emplace_back(*k);
  }
  return keys;
}

// Replaces any copy already kept; from then on StoreProfile never writes this path to disk.
void KeepProfileInMemory(const std::filesystem::path& file, std::string bytes) {
  const std::lock_guard<std::mutex> lock(gMemoryLock);
  MemoryFiles()[file.string()] = std::move(bytes);
}

bool ProfileKeptInMemory(const std::filesystem::path& file) {
  const std::lock_guard<std::mutex> lock(gMemoryLock);
  return MemoryFiles().count(file.string()) != 0;
}

}  // namespace nuvel::platform
