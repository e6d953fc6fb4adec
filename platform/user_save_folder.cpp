#include "platform/user_save_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/owned_descriptor.h"
#include "platform/path_parts.h"

namespace nuvel::platform {

namespace {

constexpr const char* kUnderHome[] = {".local", "state", "nuvel", "unfinished-saves"};
constexpr const char* kShared = "/var/tmp";

struct Bases {
  std::string home, shared;
};
Bases& BasesOverride() {
  static Bases bases;
  return bases;
}

using Folder = OwnedDescriptor;

bool WritableByOthers(const struct stat& st) { return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

// A folder on the way: this user's or the superuser's, and no one else may
// change what is in it.
bool SafeOnTheWay(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && (st.st_uid == ::geteuid() || st.st_uid == 0) &&
         !WritableByOthers(st);
}

// The folder itself: this user's own, and no one else may write it.
bool SafeOwnFolder(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && !WritableByOthers(st);
}

// Opens the folder `name` in `parent`, never through a symbolic link; made
// (readable by this user alone) when missing and `make`.
Folder OpenBelow(int parent, const char* name, bool make, bool& made) {
  made = false;
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::openat(parent, name, kFlags);
  if (fd < 0 && errno == ENOENT && make) {
    if (::mkdirat(parent, name, 0700) == 0) {
      made = true;
    } else if (errno != EEXIST) {
      return Folder();
    }
    fd = ::openat(parent, name, kFlags);
    // Whatever this process's file-creation mask: for this user alone.
    if (fd >= 0 && made) ::fchmod(fd, 0700);
  }
  return Folder(fd);
}

std::string HomeOfThisUser() {
  struct passwd entry {};
  struct passwd* found = nullptr;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string buffer(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
  for (;;) {
    const int error = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found);
    if (error == ERANGE && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (error != 0 || found == nullptr || found->pw_dir == nullptr) return {};
    return found->pw_dir;
  }
}

}  // namespace

std::string UserSaveFolderUnderHome(const std::string& home, bool make) {
  if (home.empty() || home[0] != '/') return {};
  // The home itself may be reached through a link the system set up.
  Folder at(::open(home.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (at.get() < 0 || !SafeOnTheWay(at.get())) return {};
  std::string path = home;
  const size_t last = std::size(kUnderHome) - 1;
  for (size_t i = 0; i <= last; ++i) {
    bool made = false;
    Folder next = OpenBelow(at.get(), kUnderHome[i], make, made);
    if (next.get() < 0) return {};
    if (!(i == last ? SafeOwnFolder(next.get()) : SafeOnTheWay(next.get()))) return {};
    at = std::move(next);
    path = JoinPath(path, kUnderHome[i]);
  }
  return path;
}

std::string UserSaveFolderIn(const std::string& shared, bool make) {
  if (shared.empty()) return {};
  Folder parent(::open(shared.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat st {};
  if (parent.get() < 0 || ::fstat(parent.get(), &st) != 0) return {};
  // Others may make names there, but not take this user's away.
  if (!(st.st_uid == 0 || st.st_uid == ::geteuid()) || (WritableByOthers(st) && (st.st_mode & S_ISVTX) == 0))
    return {};
  const std::string name = "nuvel-" + std::to_string(::geteuid());
  bool made = false;
  const Folder folder = OpenBelow(parent.get(), name.c_str(), make, made);
  if (folder.get() < 0 || !SafeOwnFolder(folder.get())) return {};
  return JoinPath(shared, name);
}

std::string UserSaveFolder() {
  const Bases& bases = BasesOverride();
  std::string folder = UserSaveFolderUnderHome(bases.home.empty() ? HomeOfThisUser() : bases.home, true);
  if (folder.empty()) folder = UserSaveFolderIn(bases.shared.empty() ? kShared : bases.shared, true);
  return folder;
}

std::vector<std::string> UserSaveFolders() {
  const Bases& bases = BasesOverride();
  std::vector<std::string> folders;
  for (std::string folder : {UserSaveFolderUnderHome(bases.home.empty() ? HomeOfThisUser() : bases.home, false),
                             UserSaveFolderIn(bases.shared.empty() ? kShared : bases.shared, false)})
    if (!folder.empty()) folders.push_back(std::move(folder));
  return folders;
}

void SetUserSaveFolderBasesOverride(const std::string& home, const std::string& shared) {
  BasesOverride() = {home, shared};
}

}  // namespace nuvel::platform
