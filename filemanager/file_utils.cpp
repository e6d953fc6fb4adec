/*
 * Carries out single-file copy, move, rename, delete and attribute changes, each throwing a
 * FileOpError with the failure kind, path and errno. CopyFile writes a hidden temporary file
 * beside the target and renames it into place once data, mode and times are set. MoveFile renames
 * within one file system and otherwise copies through CopyFile, then unlinks the source. The
 * rename helpers refuse an existing target unless asked to replace it.
 */
#include "filemanager/file_utils.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/owned_descriptor.h"
#include "platform/path_parts.h"

namespace nuvel {

namespace fs = std::filesystem;
using platform::FolderOf;
using platform::NameOf;

namespace {

const char* FailureWord(FileOpFailure f) {
  switch (f) {
    case FileOpFailure::SameFile: return "a file cannot be copied onto itself";
    case FileOpFailure::TargetExists: return "the target exists";
    case FileOpFailure::CannotOpen: return "cannot open file";
    case FileOpFailure::CannotCreate: return "cannot create file";
    case FileOpFailure::ReadFailed: return "cannot read file";
    case FileOpFailure::WriteFailed: return "cannot write file";
    case FileOpFailure::CannotMove: return "cannot move file";
    case FileOpFailure::CannotRename: return "cannot rename file";
    case FileOpFailure::CannotDelete: return "cannot delete file";
    case FileOpFailure::CannotChange: return "cannot change the attributes of file";
    case FileOpFailure::CannotMakeFolder: return "cannot make folder";
  }
  return "";
}

[[noreturn]] void Fail(FileOpFailure f, const std::string& path, int error) { throw FileOpError(f, path, error); }

// lstat does not follow links, so a link whose target is gone still counts as existing.
bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// Renames without replacing an existing target. File systems without the
// kernel's no-replace rename get a look first.
int RenameNoReplace(const std::string& from, const std::string& to) {
  // RENAME_NOREPLACE makes the kernel refuse an existing target with EEXIST. The errors tested
  // next say the flag itself is not supported.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return -1;
  if (Exists(to)) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

int Rename(const std::string& from, const std::string& to, bool replace) {
  return replace ? ::rename(from.c_str(), to.c_str()) : RenameNoReplace(from, to);
}

// Writes all of `size` bytes through `writer`, which may write less.
bool WriteAll(const BlockWriter& writer, int fd, const char* data, size_t size) {
  while (size > 0) {
    // A null writer means the plain write call. Either may write fewer bytes, and the loop carries
    // on with the rest.
    const ssize_t n = writer ? writer(fd, data, size) : ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Writing nothing for a nonzero size would loop forever, so it is reported as a full device.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The kernel's own copy, block after block. False with `fallBack` when this
// pair of files cannot use it (nothing was written yet).
bool KernelCopy(int in, int out, bool& fallBack, FileOpFailure& failure) {
  bool first = true;
  for (;;) {
    // With null offsets, the file positions of both descriptors advance. Each call asks for up to
    // 1 GiB, and 0 means the end of the source.
    const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t{1} << 30, 0);
    if (n == 0) return true;
    if (n > 0) {
      first = false;
      continue;
    }
    if (errno == EINTR) continue;
    // These errors on the first call mean the pair cannot use the kernel copy, and the read and
    // write loop takes over. Later errors are real failures.
    if (first && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EBADF)) {
      fallBack = true;
      return false;
    }
    failure = errno == EIO ? FileOpFailure::ReadFailed : FileOpFailure::WriteFailed;
    return false;
  }
}

// Copies the data of `in` to `out`; false with errno and the failure kind.
bool CopyData(int in, int out, const BlockWriter& writer, FileOpFailure& failure) {
  // A writer given by the caller must see every block, so the kernel copy is skipped for it.
  if (!writer) {
    bool fallBack = false;
    if (KernelCopy(in, out, fallBack, failure)) return true;
    if (!fallBack) return false;
  }
  constexpr size_t kBlock = size_t{1} << 20;
  std::unique_ptr<char[]> buffer(new char[kBlock]);
  for (;;) {
    const ssize_t n = ::read(in, buffer.get(), kBlock);
    if (n < 0) {
      if (errno == EINTR) continue;
      failure = FileOpFailure::ReadFailed;
      return false;
    }
    if (n == 0) return true;
    if (!WriteAll(writer, out, buffer.get(), static_cast<size_t>(n))) {
      failure = FileOpFailure::WriteFailed;
      return false;
    }
  }
}

// A temporary file beside `target`, removed unless kept.
class TempBeside {
 public:
  explicit TempBeside(const std::string& target) {
    // The leading dot makes the file list pass it over. mkostemp fills in the XXXXXX and opens the
    // file close-on-exec. Example: /d/a.txt gives /d/.a.txt.nuvel-copy- plus six generated
    // characters.
    path_ = FolderOf(target) + "/." + NameOf(target) + ".nuvel-copy-XXXXXX";
    std::vector<char> name(path_.begin(), path_.end());
    name.push_back('\0');
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ >= 0) path_.assign(name.data());
  }
  // fd_ is 0 or more while open, -1 when not made, -2 once marked failed and -3 after Close. The
  // file is unlinked in every state but -2, unless Keep was called.
  ~TempBeside() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_ && fd_ != -2) ::unlink(path_.c_str());
  }
  TempBeside(const TempBeside&) = delete;
  TempBeside& operator=(const TempBeside&) = delete;
  bool ok() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  int Close() {
    const int r = ::close(fd_);
    fd_ = -3;
    return r;
  }
  void Keep() { kept_ = true; }
  void Failed() { fd_ = -2; }  // nothing was made

 private:
  std::string path_;
  int fd_ = -1;
  bool kept_ = false;
};

}  // namespace

FileOpError::FileOpError(FileOpFailure f, std::string p, int e)
    : std::runtime_error(std::string(FailureWord(f)) + " " + p + (e ? std::string(": ") + std::strerror(e) : "")),
      failure(f),
      path(std::move(p)),
      error(e) {}

std::string OperationTarget(const std::string& source, const std::string& dest, const std::string& folder) {
  std::string target = dest;
  // Example: dest "docs/" in folder "/home/u" becomes "/home/u/docs". When that is a folder,
  // source "/tmp/a.txt" gives "/home/u/docs/a.txt".
  if (!target.empty() && target[0] != '/' && !folder.empty()) target = folder + (folder.back() == '/' ? "" : "/") + target;
  while (target.size() > 1 && target.back() == '/') target.pop_back();
  struct stat st;
  if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    target += (target == "/" ? "" : "/") + NameOf(source);
  return target;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(fs::path(a), fs::path(b), ec) && !ec;
}

std::string CopyFile(const std::string& source, const std::string& dest, const CopyOptions& options) {
  const std::string target = OperationTarget(source, dest);
  // Only a regular file is copied; a named pipe is refused without waiting for a writer.
  int openError = 0;
  uint64_t size = 0;
  const platform::OwnedDescriptor in(platform::OpenRegularFileToRead(source, openError, size));
  if (in.get() < 0) Fail(FileOpFailure::CannotOpen, source, openError);
  struct stat st;
  if (::fstat(in.get(), &st) != 0) Fail(FileOpFailure::CannotOpen, source, errno);
  // Refused before any temporary file is made.
  if (SameFile(source, target)) Fail(FileOpFailure::SameFile, target, 0);
  // This early look spares copying the data only to fail. The no-replace rename below still
  // refuses a target that appears meanwhile.
  if (!options.replace && Exists(target)) Fail(FileOpFailure::TargetExists, target, EEXIST);

  // Sitting beside the target puts the temporary file on the target's file system, so the final
  // rename is one step and the target never appears half written.
  TempBeside temp(target);
  if (!temp.ok()) {
    const int e = errno;
    temp.Failed();
    Fail(FileOpFailure::CannotCreate, target, e);
  }
  FileOpFailure failure = FileOpFailure::WriteFailed;
  // A read failure names the source; any other failure names the target.
  if (!CopyData(in.get(), temp.fd(), options.writer, failure)) Fail(failure, failure == FileOpFailure::ReadFailed ? source : target, errno);
  ::fchmod(temp.fd(), st.st_mode & 07777);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::futimens(temp.fd(), times);
  if (temp.Close() != 0) Fail(FileOpFailure::WriteFailed, target, errno);
  if (Rename(temp.path(), target, options.replace) != 0) {
    const int e = errno;
    Fail(e == EEXIST ? FileOpFailure::TargetExists : FileOpFailure::CannotCreate, target, e);
  }
  // Kept only after the rename. Any throw before this leaves the destructor to remove the
  // temporary file.
  temp.Keep();
  return target;
}

std::string MoveFile(const std::string& source, const std::string& dest, const CopyOptions& options) {
  const std::string target = OperationTarget(source, dest);
  struct stat st;
  if (::lstat(source.c_str(), &st) != 0) Fail(FileOpFailure::CannotMove, source, errno);
  if (SameFile(source, target)) Fail(FileOpFailure::SameFile, target, 0);
  if (!options.replace && Exists(target)) Fail(FileOpFailure::TargetExists, target, EEXIST);
  // A rename within one file system moves the file in one step. Only EXDEV leads to the copy
  // below.
  if (Rename(source, target, options.replace) == 0) return target;
  const int e = errno;
  if (e == EEXIST) Fail(FileOpFailure::TargetExists, target, e);
  if (e != EXDEV) Fail(FileOpFailure::CannotMove, source, e);
  // Another file system: a whole copy first, then the source goes.
  CopyFile(source, target, options);
  // The source is removed only after CopyFile returned, so a failed copy leaves it in place.
  if (::unlink(source.c_str()) != 0) Fail(FileOpFailure::CannotDelete, source, errno);
  return target;
}

void RenameFile(const std::string& from, const std::string& to, bool replace) {
  if (!Exists(from)) Fail(FileOpFailure::CannotRename, from, ENOENT);
  if (SameFile(from, to)) Fail(FileOpFailure::SameFile, to, 0);
  if (Rename(from, to, replace) != 0) {
    const int e = errno;
    Fail(e == EEXIST ? FileOpFailure::TargetExists : FileOpFailure::CannotRename, e == EEXIST ? to : from, e);
  }
}

void DeleteFile(const std::string& path) {
  struct stat st;
  // lstat, so a link to a folder is unlinked as a link, while a real folder is refused with
  // EISDIR.
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) Fail(FileOpFailure::CannotDelete, path, EISDIR);
  if (::unlink(path.c_str()) != 0) Fail(FileOpFailure::CannotDelete, path, errno);
}

uint32_t FileAttributes(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) Fail(FileOpFailure::CannotChange, path, errno);
  const std::string name = NameOf(path);
  // Example: mode 0444 on ".notes" gives faReadOnly | faHidden. Any write bit for anyone clears
  // read-only.
  return ((st.st_mode & 0222) == 0 ? faReadOnly : 0) | (!name.empty() && name[0] == '.' ? faHidden : 0);
}

bool HasAttr(const std::string& path, uint32_t attr) {
  try {
    // True only when every bit of `attr` is set. A path that cannot be stat'ed gives false.
    return (FileAttributes(path) & attr) == attr;
  } catch (const FileOpError&) {
    return false;
  }
}

std::string SetFileAttributes(const std::string& path, uint32_t attributes) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) Fail(FileOpFailure::CannotChange, path, errno);
  const bool readOnly = (attributes & faReadOnly) != 0;
  if (readOnly != ((st.st_mode & 0222) == 0)) {
    // Example: making 0664 read-only gives 0444. Clearing read-only on 0444 adds only the owner's
    // write bit, giving 0644.
    const mode_t mode = readOnly ? (st.st_mode & ~mode_t{0222}) : (st.st_mode | S_IWUSR);
    if (::chmod(path.c_str(), mode & 07777) != 0) Fail(FileOpFailure::CannotChange, path, errno);
  }
  const std::string folder = FolderOf(path);
  std::string name = NameOf(path);
  const bool hidden = (attributes & faHidden) != 0;
  // Hidden means a leading dot, so changing it is a rename. With no change, the path comes back as
  // given.
  if (hidden == (!name.empty() && name[0] == '.')) return path;
  if (hidden) {
    name = "." + name;
  } else {
    while (!name.empty() && name[0] == '.') name.erase(0, 1);
    // Unhiding drops every leading dot ("..x" becomes "x"). A name of dots alone has nothing left
    // and is refused.
    if (name.empty()) Fail(FileOpFailure::CannotChange, path, EINVAL);
  }
  // A bare name stays relative. Otherwise the new name goes into the same folder, without doubling
  // the root's slash.
  const std::string renamed = (path.find('/') == std::string::npos ? "" : folder + (folder == "/" ? "" : "/")) + name;
  if (RenameNoReplace(path, renamed) != 0) {
    const int e = errno;
    Fail(e == EEXIST ? FileOpFailure::TargetExists : FileOpFailure::CannotChange, e == EEXIST ? renamed : path, e);
  }
  return renamed;
}

bool MakeFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(fs::path(path), ec);
  // True when a folder stands at the path afterwards, including one that was already there. A file
  // at that path gives false.
  return fs::is_directory(fs::path(path), ec);
}

}  // namespace nuvel
