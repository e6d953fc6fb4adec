#include "platform/unfinished_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "platform/owned_descriptor.h"
#include "platform/path_parts.h"
#include "platform/program_path.h"
#include "platform/user_save_folder.h"

namespace nuvel::platform {

namespace {

constexpr std::string_view kHeading = "nuvel unfinished save";
constexpr std::string_view kMarkerEnd = ".save";  // a settings-folder marker

// Bytes that would break a line of the marker (and "%" itself) as %XX.
std::string Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 0x20 || b == 0x7F || c == '%') {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned value = 0;
    if (text[i] == '%' && i + 2 < text.size() &&
        std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16).ptr == text.data() + i + 3) {
      out += static_cast<char>(value);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  if (ec) return path;
  return p.lexically_normal().string();
}

// A stable short key of the file's path, so that its markers sort together.
std::string PathKey(std::string_view path) {
  uint64_t h = 1469598103934665603ull;
  for (const char c : path) {
    h ^= static_cast<uint8_t>(c);
    h *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

bool WriteWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The process that wrote the marker named `entry` ("<key>-<pid>-<random>.save").
long ProcessOfMarkerName(std::string_view entry) {
  const size_t first = entry.find('-');
  if (first == std::string_view::npos) return 0;
  long pid = 0;
  const char* begin = entry.data() + first + 1;
  const char* end = entry.data() + entry.size();
  const auto [ptr, ec] = std::from_chars(begin, end, pid);
  if (ec != std::errc() || ptr == end || *ptr != '-') return 0;
  return pid;
}


// Reads "<a> <b>" or "<a> <b> <c>" of unsigned numbers; false when not all are there.
template <typename... Numbers>
bool ParseNumbers(std::string_view value, Numbers&... numbers) {
  const char* at = value.data();
  const char* end = value.data() + value.size();
  bool ok = true;
  const auto one = [&](auto& n) {
    if (!ok) return;
    while (at < end && *at == ' ') ++at;
    const auto [ptr, ec] = std::from_chars(at, end, n);
    ok = ec == std::errc();
    at = ptr;
  };
  (one(numbers), ...);
  return ok;
}

// Reads a marker; false when it is not whole.
bool ParseMarker(std::string_view text, UnfinishedSave& save) {
  bool heading = false, ended = false, hasTarget = false, hasCopy = false;
  while (!text.empty()) {
    const size_t eol = text.find('\n');
    if (eol == std::string_view::npos) return false;  // cut short
    const std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol + 1);
    if (!heading) {
      if (line != kHeading) return false;
      heading = true;
      continue;
    }
    if (line == "end") {
      ended = true;
      break;
    }
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, tab);
    const std::string_view value = line.substr(tab + 1);
    if (key == "target") {
      save.target = Unescape(value);
      hasTarget = !save.target.empty();
    } else if (key == "copy") {
      save.copy = Unescape(value);
      hasCopy = !save.copy.empty();
    } else if (key == "backup") {
      save.copyIsBackup = value == "1";
    } else if (key == "process") {
      std::from_chars(value.data(), value.data() + value.size(), save.process);
    } else if (key == "file") {
      ParseNumbers(value, save.device, save.inode);
    } else if (key == "written") {
      FileStamp& w = save.written;
      w.exists = ParseNumbers(value, w.size, w.modifiedNs, w.inode);
    }
  }
  return ended && hasTarget && hasCopy;
}

std::string MarkerText(const UnfinishedSave& save) {
  std::string text(kHeading);
  text += "\ntarget\t" + Escape(save.target);
  text += "\ncopy\t" + Escape(save.copy);
  text += save.copyIsBackup ? "\nbackup\t1" : "\nbackup\t0";
  text += "\nprocess\t" + std::to_string(save.process);
  if (save.inode != 0) text += "\nfile\t" + std::to_string(save.device) + " " + std::to_string(save.inode);
  if (save.written.exists) {
    text += "\nwritten\t" + std::to_string(save.written.size) + " " + std::to_string(save.written.modifiedNs) + " " +
            std::to_string(save.written.inode);
  }
  text += "\nend\n";
  return text;
}

// Opens `name` (relative to the folder `dir`, or a whole path with
// AT_FDCWD) to read when it is a regular file: never through a symbolic
// link at its end, and never waiting on a pipe or opening a device. The
// descriptor, with the file's facts in `st`; -1 otherwise (errno ENOENT
// when there is no such name).
OwnedDescriptor OpenRegularAt(int dir, const char* name, struct stat& st) {
  if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return OwnedDescriptor();
  if (!S_ISREG(st.st_mode)) {
    errno = ENODEV;
    return OwnedDescriptor();
  }
  OwnedDescriptor fd(::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat opened {};
  if (!fd.valid()) return fd;
  if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_ino != st.st_ino ||
      opened.st_dev != st.st_dev) {
    errno = ENODEV;  // changed on the way
    return OwnedDescriptor();
  }
  st = opened;
  return fd;
}

// A small file's whole content; false when it cannot be read or is longer than any marker.
bool ReadSmallFile(int fd, std::string& out) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buffer, static_cast<size_t>(n));
    if (out.size() > (1 << 20)) return false;
  }
}

// True when both open regular files hold the same bytes.
bool SameContent(int fa, int fb) {
  struct stat sa {}, sb {};
  bool same = ::fstat(fa, &sa) == 0 && ::fstat(fb, &sb) == 0 && S_ISREG(sa.st_mode) && S_ISREG(sb.st_mode) &&
              sa.st_size == sb.st_size;
  if (same) {
    std::vector<char> ba(1 << 20), bb(1 << 20);
    for (off_t at = 0; same && at < sa.st_size;) {
      const ssize_t na = ::pread(fa, ba.data(), ba.size(), at);
      const ssize_t nb = ::pread(fb, bb.data(), bb.size(), at);
      same = na > 0 && na == nb && std::equal(ba.begin(), ba.begin() + na, bb.begin());
      at += na > 0 ? na : 0;
    }
  }
  return same;
}

// True when the save's copy and file hold the same bytes (both opened as markers' files are).
bool CopyMatchesFile(const UnfinishedSave& save) {
  struct stat sc {}, st {};
  const OwnedDescriptor copy = OpenRegularAt(AT_FDCWD, save.copy.c_str(), sc);
  const OwnedDescriptor target = OpenRegularAt(AT_FDCWD, save.target.c_str(), st);
  return copy.valid() && target.valid() && SameContent(copy.get(), target.get());
}

// The marker beside the copy `copy`.
std::string MarkerBeside(const std::string& copy) { return JoinPath(FolderOf(copy), SaveMarkerName(NameOf(copy))); }

bool SameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Writes `text` whole under a temporary name in the folder of `path` and
// renames it over `path`, synced; owned by `owner` when this process may
// give it (the superuser rewriting another user's marker). False on failure.
bool ReplaceMarkerText(const std::string& path, const std::string& text, unsigned owner, mode_t mode) {
  const std::string folder = FolderOf(path);
  std::string temp;
  const int fd = CreateTemporaryFile(folder, NameOf(path), 0600, temp);
  if (fd < 0) return false;
  bool ok = WriteWhole(fd, text) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  if (ok && owner != ::geteuid()) ok = ::fchown(fd, owner, static_cast<gid_t>(-1)) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

// Writes `text` as a settings-folder marker in `folder`; its path, or empty.
std::string WriteIndexMarker(const std::string& folder, const std::string& absoluteTarget, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  static std::mt19937 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    char tail[9];
    std::snprintf(tail, sizeof tail, "%08x", static_cast<unsigned>(random()));
    const std::string path =
        JoinPath(folder, PathKey(absoluteTarget) + "-" + std::to_string(::getpid()) + "-" + tail + std::string(kMarkerEnd));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    const bool ok = WriteWhole(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
      ::unlink(path.c_str());
      return {};
    }
    SyncFolder(folder);
    return path;
  }
  return {};
}

enum class Check {
  Trusted,     // every check passed
  MarkerGone,  // no marker of that name
  CopyGone,    // a whole marker whose copy is gone
  Refused,     // not whole, or not to be believed
};

// Reads the marker named `name` in the folder `dir` (whose path is
// `folder`) into `save` and checks it before anything is done with it:
// (a) a regular file, owned by this user, the superuser or the owner of the
// file it names; (b) its copy is the file its name is made from, in the
// same folder, a regular file of the marker's owner; (c) that file is a
// regular file with the inode the marker gives, on the device it gives or,
// for a marker beside the file, on its folder's file system now. Without
// `sameFile`, (c) asks only who owns the file (a save forgotten after its
// text was put back by a rename).
Check CheckMarker(int dir, const std::string& folder, const std::string& name, UnfinishedSave& save,
                  bool sameFile = true) {
  const std::string copyName = CopyNameOfMarker(name);
  if (copyName.empty()) return Check::Refused;
  struct stat marker {};
  const OwnedDescriptor fd = OpenRegularAt(dir, name.c_str(), marker);
  if (!fd.valid()) return errno == ENOENT ? Check::MarkerGone : Check::Refused;
  std::string text;
  if (!ReadSmallFile(fd.get(), text) || !ParseMarker(text, save)) return Check::Refused;
  save.owner = marker.st_uid;
  // The copy it names is the one its name is made from, in this folder.
  struct stat here {}, named {};
  if (::fstat(dir, &here) != 0 || NameOf(save.copy) != copyName || ::stat(FolderOf(save.copy).c_str(), &named) != 0 ||
      !SameEntry(here, named))
    return Check::Refused;
  save.marker = JoinPath(folder, name);
  save.copy = JoinPath(folder, copyName);
  struct stat copy {};
  if (::fstatat(dir, copyName.c_str(), &copy, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? Check::CopyGone : Check::Refused;
  struct stat target {};
  const OwnedDescriptor file = OpenRegularAt(AT_FDCWD, save.target.c_str(), target);
  if (sameFile) {
    if (!file.valid() || target.st_ino != save.inode) return Check::Refused;
    struct stat targetFolder {};
    const bool beside = ::stat(FolderOf(save.target).c_str(), &targetFolder) == 0 && SameEntry(targetFolder, here);
    if (target.st_dev != save.device && !(beside && target.st_dev == here.st_dev)) return Check::Refused;
  }
  const bool ownerMayWrite =
      marker.st_uid == ::geteuid() || marker.st_uid == 0 || (file.valid() && marker.st_uid == target.st_uid);
  if (!ownerMayWrite || !S_ISREG(copy.st_mode) || copy.st_uid != marker.st_uid) return Check::Refused;
  if (file.valid()) {
    const FileStamp& w = save.written;
    const int64_t ns = static_cast<int64_t>(target.st_mtim.tv_sec) * 1000000000 + target.st_mtim.tv_nsec;
    save.savedWhole = w.exists && w.size == static_cast<int64_t>(target.st_size) && w.modifiedNs == ns &&
                      w.inode == static_cast<uint64_t>(target.st_ino);
  }
  return Check::Trusted;
}

// Removes the entry `name` of the folder `dir`, and syncs the folder.
void RemoveEntry(int dir, const std::string& name) {
  if (::unlinkat(dir, name.c_str(), 0) == 0) ::fsync(dir);
}

// A marker of this user's whose copy is gone, and whose run has ended, has nothing left to offer.
bool RemoveIfOwnAndCopyGone(Check check, int dir, const std::string& name, const UnfinishedSave& save) {
  if (check != Check::CopyGone || save.owner != ::geteuid() || ProcessRuns(save.process)) return false;
  RemoveEntry(dir, name);
  return true;
}

OwnedDescriptor OpenFolder(const std::string& folder) {
  return OwnedDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// The names in the folder `dir` that `keep` accepts.
template <typename Keep>
std::vector<std::string> NamesIn(int dir, Keep keep) {
  std::vector<std::string> names;
  const int listing = ::dup(dir);
  if (listing < 0) return names;
  DIR* d = ::fdopendir(listing);
  if (d == nullptr) {
    ::close(listing);
    return names;
  }
  while (const dirent* entry = ::readdir(d)) {
    if (keep(std::string_view(entry->d_name))) names.emplace_back(entry->d_name);
  }
  ::closedir(d);
  return names;
}

// The markers beside copies in `folder` that pass the checks.
std::vector<UnfinishedSave> MarkersBesideCopies(const std::string& folder) {
  std::vector<UnfinishedSave> saves;
  const OwnedDescriptor dir = OpenFolder(folder);
  if (!dir.valid()) return saves;
  for (const std::string& name : NamesIn(dir.get(), IsSaveMarkerName)) {
    UnfinishedSave save;
    const Check check = CheckMarker(dir.get(), folder, name, save);
    if (check == Check::Trusted) {
      saves.push_back(std::move(save));
    } else {
      RemoveIfOwnAndCopyGone(check, dir.get(), name, save);
    }
  }
  return saves;
}

bool IsIndexMarkerName(std::string_view name) {
  return !IsSaveMarkerName(name) && name.size() > kMarkerEnd.size() && name.ends_with(kMarkerEnd);
}

// The settings-folder markers in `folder` (the user's own), each with the
// marker beside its copy, which must pass the checks.
std::vector<UnfinishedSave> IndexMarkers(const std::string& folder) {
  std::vector<UnfinishedSave> saves;
  const OwnedDescriptor dir = OpenFolder(folder);
  if (!dir.valid()) return saves;
  for (const std::string& name : NamesIn(dir.get(), IsIndexMarkerName)) {
    UnfinishedSave save;
    struct stat st {};
    const OwnedDescriptor fd = OpenRegularAt(dir.get(), name.c_str(), st);
    if (!fd.valid() || !(st.st_uid == ::geteuid() || st.st_uid == 0)) continue;
    std::string text;
    const bool whole = ReadSmallFile(fd.get(), text) && ParseMarker(text, save);
    if (!whole) {
      // Cut short before it was whole: the file itself was not touched yet.
      if (!ProcessRuns(ProcessOfMarkerName(name))) RemoveEntry(dir.get(), name);
      continue;
    }
    const long process = save.process;
    const std::string copyFolder = FolderOf(save.copy);
    const std::string beside = SaveMarkerName(NameOf(save.copy));
    const OwnedDescriptor besideDir = OpenFolder(copyFolder);
    UnfinishedSave checked;
    const Check check = besideDir.valid() ? CheckMarker(besideDir.get(), copyFolder, beside, checked) : Check::Refused;
    if (check == Check::Trusted) {
      checked.index = JoinPath(folder, name);
      saves.push_back(std::move(checked));
    } else if (check == Check::MarkerGone || RemoveIfOwnAndCopyGone(check, besideDir.get(), beside, checked)) {
      // Its save was forgotten: this marker only finds nothing now.
      if (!ProcessRuns(process)) RemoveEntry(dir.get(), name);
    }
  }
  return saves;
}

// Adds `more` to `saves`, one entry a marker: a save found both beside its
// copy and in a settings folder is one save with both markers.
void Merge(std::vector<UnfinishedSave>& saves, std::vector<UnfinishedSave> more) {
  const auto identity = [](const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? std::pair<uint64_t, uint64_t>(st.st_dev, st.st_ino)
                                           : std::pair<uint64_t, uint64_t>(0, 0);
  };
  for (UnfinishedSave& save : more) {
    const auto id = identity(save.marker);
    const auto same = std::find_if(saves.begin(), saves.end(), [&](const UnfinishedSave& s) {
      return s.marker == save.marker || (id.second != 0 && identity(s.marker) == id);
    });
    if (same == saves.end()) {
      saves.push_back(std::move(save));
    } else if (same->index.empty()) {
      same->index = save.index;
    }
  }
}

// The folders where the markers beside copies of a save of a file in
// `fileFolder` may be: that folder, the system's temporary folder and the
// user's own folders, each once.
std::vector<std::string> MarkerFoldersFor(const std::string& fileFolder) {
  std::vector<std::string> folders{fileFolder, AbsolutePath(SystemTempFolder())};
  for (const std::string& own : UserSaveFolders()) folders.push_back(own);
  std::vector<std::string> unique;
  for (const std::string& f : folders)
    if (std::find(unique.begin(), unique.end(), f) == unique.end()) unique.push_back(f);
  return unique;
}

// The pending saves of ended runs for the file `target` (absolute, links
// followed), found beside it, in the temporary and the user's own folders,
// and through the settings-folder markers in `folder`.
std::vector<UnfinishedSave> PendingSavesOf(const std::string& folder, const std::string& target) {
  struct stat st {};
  const bool known = ::stat(target.c_str(), &st) == 0;
  std::vector<UnfinishedSave> saves;
  for (const std::string& f : MarkerFoldersFor(FolderOf(target))) Merge(saves, MarkersBesideCopies(f));
  if (!folder.empty()) Merge(saves, IndexMarkers(folder));
  std::vector<UnfinishedSave> pending;
  for (UnfinishedSave& save : saves) {
    const bool sameFile = save.target == target || (known && save.device == static_cast<uint64_t>(st.st_dev) &&
                                                    save.inode == static_cast<uint64_t>(st.st_ino));
    if (sameFile && !ProcessRuns(save.process)) pending.push_back(std::move(save));
  }
  return pending;
}

// A name for the file's current text in the user's own folder that no
// sweep removes and no file has yet: "<name>.before-restore-<date>-<time>".
std::string KeptTextName(const std::string& folder, const std::string& target) {
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  ::localtime_r(&now, &local);
  char when[32];
  std::strftime(when, sizeof when, "%Y%m%d-%H%M%S", &local);
  const std::string base = JoinPath(folder, NameOf(target) + ".before-restore-" + when);
  for (int n = 1; n < 1000; ++n) {
    const std::string path = n == 1 ? base : base + "-" + std::to_string(n);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return path;
  }
  return {};
}

// Copies the file's current content to the new file `keep`, synced, made
// whole under a temporary name and linked into place so that nothing of
// that name is replaced. False with errno set on failure.
bool KeepCopyOf(const std::string& target, const std::string& keep) {
  struct stat st {};
  const OwnedDescriptor in = OpenRegularAt(AT_FDCWD, target.c_str(), st);
  if (!in.valid()) return false;
  const std::string folder = FolderOf(keep);
  std::string temp;
  const int out = CreateTemporaryFile(folder, NameOf(keep), 0600, temp);
  if (out < 0) return false;
  bool ok = true;
  std::vector<char> buffer(1 << 20);
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(in.get(), buffer.data(), buffer.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (!WriteWhole(out, std::string_view(buffer.data(), static_cast<size_t>(n)))) {
      ok = false;
      break;
    }
    at += n;
  }
  ok = ok && ::fsync(out) == 0;
  int error = errno;
  if (::close(out) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::link(temp.c_str(), keep.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  ::unlink(temp.c_str());
  if (!ok) {
    errno = error;
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace

std::string UnfinishedSaveFolder() { return UserConfigFolder() + "nuvel/unfinished-saves/"; }

std::string WriteUnfinishedSaveMarker(const std::string& indexFolder, const std::string& target,
                                      const std::string& copy, bool copyIsBackup, std::string* index) {
  UnfinishedSave save;
  save.target = AbsolutePath(target);
  save.copy = AbsolutePath(copy);
  save.copyIsBackup = copyIsBackup;
  save.process = ::getpid();
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    save.device = static_cast<uint64_t>(st.st_dev);
    save.inode = static_cast<uint64_t>(st.st_ino);
  }
  const std::string text = MarkerText(save);
  // Made whole under a temporary name and renamed into place, so that a
  // marker is never seen cut short; a leftover of a kill before the rename
  // is an ordinary temporary file.
  const std::string folder = FolderOf(save.copy);
  const std::string marker = MarkerBeside(save.copy);
  std::string temp;
  const int fd = CreateTemporaryFile(folder, NameOf(marker), 0644, temp);
  if (fd < 0) return {};
  // Readable by whoever may write the file, whatever this process's mask.
  ::fchmod(fd, 0644);
  bool ok = WriteWhole(fd, text) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temp.c_str(), marker.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    errno = error;
    return {};
  }
  SyncFolder(folder);
  const std::string indexMarker = indexFolder.empty() ? std::string() : WriteIndexMarker(indexFolder, save.target, text);
  if (index != nullptr) *index = indexMarker;
  return marker;
}

void RemoveUnfinishedSaveMarker(const std::string& marker) {
  if (marker.empty()) return;
  ::unlink(marker.c_str());
  SyncFolder(std::filesystem::path(marker).parent_path().string());
}

std::vector<UnfinishedSave> UnfinishedSaves(const std::string& folder) {
  std::vector<UnfinishedSave> saves = MarkersBesideCopies(folder);
  Merge(saves, IndexMarkers(folder));
  return saves;
}

FileIds HeldCopies(const std::string& folder) {
  FileIds held;
  for (const UnfinishedSave& save : IndexMarkers(folder)) {
    struct stat st {};
    if (::lstat(save.copy.c_str(), &st) == 0)
      held.insert({static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)});
  }
  return held;
}

std::vector<UnfinishedSave> UnfinishedSavesOf(const std::string& folder, const std::string& path) {
  std::vector<UnfinishedSave> found;
  for (UnfinishedSave& save : PendingSavesOf(folder, AbsolutePath(FollowLinks(path)))) {
    if (CopyMatchesFile(save)) {
      // Killed before the file was touched, or after it was whole again.
      ForgetUnfinishedSave(save);
      continue;
    }
    found.push_back(std::move(save));
  }
  return found;
}

void SettleUnfinishedSaves(const std::string& folder) {
  for (const UnfinishedSave& save : MarkersBesideCopies(folder)) {
    if (!ProcessRuns(save.process) && CopyMatchesFile(save)) ForgetUnfinishedSave(save);
  }
}

std::string KeepCurrentTextAt(const UnfinishedSave& save, const std::string& backup) {
  const bool backupIsCopy = backup == save.copy || IsSameFile(backup, save.copy);
  if (!backup.empty() && !backupIsCopy && WriteAccessError(FolderOf(save.target)) == 0) return backup;
  // Where the user has no folder of its own, the temporary folder is the last place left.
  const std::string own = UserSaveFolder();
  return KeptTextName(own.empty() ? SystemTempFolder() : own, save.target);
}

AtomicWriteResult RestoreUnfinishedSave(const UnfinishedSave& save, const std::string& folder,
                                        const std::string& keep) {
  AtomicWriteResult failed;
  failed.target = save.target;
  failed.failure = WriteFailure::Write;
  struct stat st {};
  const OwnedDescriptor in = OpenRegularAt(AT_FDCWD, save.copy.c_str(), st);
  if (!in.valid()) {
    failed.error = errno;
    return failed;
  }
  // The file is still the one the offer was about: no link or other file
  // has taken its name while the user was asked.
  struct stat file {};
  if (!OpenRegularAt(AT_FDCWD, save.target.c_str(), file).valid() || file.st_ino != save.inode) {
    failed.error = ENODEV;
    return failed;
  }
  // The file's current text is kept first: as the backup copy beside it,
  // or under a name of its own in the user's own folder.
  AtomicWriteOptions options;
  options.markerFolder = folder;
  // A kill while the text goes back leaves the markers of the save it
  // mends, which still name the text to put back.
  options.markInPlace = false;
  if (keep.empty()) {
    failed.failure = WriteFailure::Backup;
    failed.error = EACCES;
    return failed;
  }
  if (FolderOf(keep) == FolderOf(save.target)) {
    options.backupPath = keep;
  } else if (!KeepCopyOf(save.target, keep)) {
    failed.failure = WriteFailure::Backup;
    failed.error = errno;
    return failed;
  }
  AtomicFileWriter writer(save.target, options);
  if (!writer.Ready()) return writer.Result();
  std::vector<char> buffer(1 << 20);
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(in.get(), buffer.data(), buffer.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failed.error = EIO;
      return failed;
    }
    if (n == 0) break;
    if (std::fwrite(buffer.data(), 1, static_cast<size_t>(n), writer.Stream()) != static_cast<size_t>(n)) break;
    at += n;
  }
  const AtomicWriteResult result = writer.Commit();
  if (result.Ok()) ForgetUnfinishedSave(save);
  return result;
}

void ForgetUnfinishedSave(const UnfinishedSave& save) {
  // Checked again, in the folder the marker lies in: what goes is the names
  // there, the marker's and the one it is named after.
  const std::string folder = FolderOf(save.marker);
  const std::string name = NameOf(save.marker);
  const OwnedDescriptor dir = OpenFolder(folder);
  if (!dir.valid()) return;
  UnfinishedSave now;
  const Check check = CheckMarker(dir.get(), folder, name, now, /*sameFile=*/false);
  if (check != Check::Trusted && check != Check::CopyGone && check != Check::MarkerGone) return;
  RemoveUnfinishedSaveMarker(save.index);
  if (check == Check::MarkerGone) return;
  RemoveEntry(dir.get(), name);
  if (check == Check::Trusted && !now.copyIsBackup) RemoveEntry(dir.get(), CopyNameOfMarker(name));
}

void RecordCompletedSave(const std::string& folder, const std::string& target, const FileStamp& written) {
  if (!written.exists) return;
  const std::string file = AbsolutePath(target);
  for (UnfinishedSave& save : PendingSavesOf(folder, file)) {
    // Only the markers this user wrote, or any as the superuser, who gives
    // the marker back to its owner.
    if (save.owner != ::geteuid() && ::geteuid() != 0) continue;
    save.written = written;
    // A save that renamed a new file into place gave the file a new identity.
    save.device = written.device;
    save.inode = written.inode;
    const std::string text = MarkerText(save);
    if (!ReplaceMarkerText(save.marker, text, save.owner, 0644)) continue;
    if (!save.index.empty()) ReplaceMarkerText(save.index, text, ::geteuid(), 0600);
  }
}

int SweepTemporaryFiles(const std::string& folder, const std::string& markerFolder) {
  SettleUnfinishedSaves(folder);
  return RemoveLeftovers(folder, {}, HeldCopies(markerFolder));
}

void SweepSavesOfEndedRuns(const std::string& markerFolder) {
  for (const UnfinishedSave& save : IndexMarkers(markerFolder)) {
    if (!ProcessRuns(save.process) && CopyMatchesFile(save)) ForgetUnfinishedSave(save);
  }
  // A settings-folder marker rewritten by a run that was killed on the way.
  RemoveLeftovers(markerFolder, {}, {});
  SweepTemporaryFiles(SystemTempFolder(), markerFolder);
  for (const std::string& own : UserSaveFolders()) SweepTemporaryFiles(own, markerFolder);
}

}  // namespace nuvel::platform
