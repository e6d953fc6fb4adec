#pragma once
// For tests of work done on worker threads where the system gives none:
// the program's thread starts fail while a RefusedThreads is alive, and the
// descriptors the process holds are counted, to see that none is left open.
#include <dirent.h>

#include <cstddef>

#include "platform/thread_start.h"

namespace nuvel::test {

class RefusedThreads {
 public:
  RefusedThreads() { platform::SetThreadStartFailForTests(true); }
  ~RefusedThreads() { platform::SetThreadStartFailForTests(false); }
  RefusedThreads(const RefusedThreads&) = delete;
  RefusedThreads& operator=(const RefusedThreads&) = delete;
};

// The entries of /proc/self/fd: the descriptors open in this process (the
// one that lists them not counted).
inline std::size_t OpenDescriptors() {
  DIR* dir = ::opendir("/proc/self/fd");
  if (dir == nullptr) return 0;
  std::size_t n = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] != '.') ++n;
  }
  ::closedir(dir);
  return n - 1;
}

}  // namespace nuvel::test
