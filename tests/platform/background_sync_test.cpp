// A sync on the way that fails is reported when the syncing stops, as the
// system reports a failed write to a descriptor only once; one that succeeds
// reports nothing, and stopping without a request, or twice, is harmless.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/background_sync.h"

namespace nuvel::platform {
namespace {

TEST(BackgroundSync, AFailedSyncIsReportedWhenItStops) {
  // A pipe cannot be synced.
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  BackgroundSync sync;
  sync.Request(pipeEnds[1]);
  sync.WaitForSyncs();
  EXPECT_EQ(sync.Stop(), EINVAL);
  EXPECT_EQ(sync.Stop(), EINVAL);
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
}

TEST(BackgroundSync, SyncsOfAFileReportNothing) {
  char name[] = "/tmp/nuvel-background-sync-XXXXXX";
  const int fd = ::mkstemp(name);
  ASSERT_GE(fd, 0);
  // Each sync notes the descriptor and how much of the file it covered.
  std::mutex mutex;
  std::vector<std::pair<int, off_t>> syncs;
  BackgroundSync sync([&](int synced) {
    struct stat st {};
    ::fstat(synced, &st);
    const int error = BackgroundSync::DataSync(synced);
    std::lock_guard lock(mutex);
    syncs.emplace_back(synced, st.st_size);
    return error;
  });
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(::write(fd, "text", 4), 4);
    sync.Request(fd);
  }
  sync.WaitForSyncs();
  {
    // The syncs asked for have ended: the last covered all that was written.
    std::lock_guard lock(mutex);
    ASSERT_FALSE(syncs.empty());
    EXPECT_LE(syncs.size(), 3u);
    for (const auto& [synced, size] : syncs) EXPECT_EQ(synced, fd);
    EXPECT_EQ(syncs.back().second, 12);
  }
  EXPECT_EQ(sync.Stop(), 0);
  ::close(fd);
  ::unlink(name);
  BackgroundSync unused;
  EXPECT_EQ(unused.Stop(), 0);
}

}  // namespace
}  // namespace nuvel::platform
