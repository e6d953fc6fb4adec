/*
 * Holds the test switch that makes every TryStartThread refuse; it is atomic because starting
 * threads read it concurrently.
 */
#include "platform/thread_start.h"

#include <atomic>

namespace nuvel::platform {

namespace {
std::atomic<bool> gStartsFail{false};
}  // namespace

void SetThreadStartFailForTests(bool fail) { gStartsFail.store(fail); }

bool ThreadStartFailsForTests() { return gStartsFail.load(std::memory_order_relaxed); }

}  // namespace nuvel::platform
