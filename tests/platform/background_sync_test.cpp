// A sync on the way that fails is reported when the syncing stops, as the
// system reports a failed write to a descriptor only once; one that succeeds
// reports nothing, and stopping without a request, or twice, is harmless.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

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
  BackgroundSync sync;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(::write(fd, "text", 4), 4);
    sync.Request(fd);
  }
  sync.WaitForSyncs();
  EXPECT_EQ(sync.Stop(), 0);
  ::close(fd);
  ::unlink(name);
  BackgroundSync unused;
  EXPECT_EQ(unused.Stop(), 0);
}

}  // namespace
}  // namespace nuvel::platform
