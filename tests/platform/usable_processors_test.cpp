// The processors a process may use are those of its affinity mask: a run
// pinned to fewer cores than the machine has gets that many workers.
#include "platform/usable_processors.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>
#include <vector>

#include "platform/ordered_work.h"

namespace nuvel::platform {
namespace {

TEST(UsableProcessors, CountTheAffinityMask) {
  cpu_set_t whole;
  CPU_ZERO(&whole);
  ASSERT_EQ(sched_getaffinity(0, sizeof(whole), &whole), 0);
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c) {
    if (CPU_ISSET(c, &whole)) cpus.push_back(c);
  }
  EXPECT_EQ(UsableProcessors(), cpus.size());
  // A thread of its own is pinned, so that the test's other threads keep
  // their mask.
  for (const std::size_t pinned : {std::size_t{1}, std::size_t{2}}) {
    if (pinned > cpus.size()) continue;
    std::size_t seen = 0, workers = 99;
    std::thread([&] {
      cpu_set_t mask;
      CPU_ZERO(&mask);
      for (std::size_t i = 0; i < pinned; ++i) CPU_SET(cpus[i], &mask);
      if (sched_setaffinity(0, sizeof(mask), &mask) != 0) return;
      seen = UsableProcessors();
      workers = OrderedWorkers(6);
    }).join();
    EXPECT_EQ(seen, pinned);
    EXPECT_EQ(workers, pinned - 1) << "one processor for the calling thread";
  }
}

}  // namespace
}  // namespace nuvel::platform
