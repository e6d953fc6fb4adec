/*
 * Syncs a descriptor on one worker thread that the first request starts. Each request counts up
 * asked_, the worker marks done_ up to the count it saw, and waiters watch done_ catch up.
 */
#include "platform/background_sync.h"

#include <unistd.h>

#include <cerrno>

#include "platform/thread_start.h"

namespace nuvel::platform {

int BackgroundSync::DataSync(int fd) { return ::fdatasync(fd) == 0 ? 0 : errno; }

void BackgroundSync::Request(int fd) {
  std::unique_lock lock(mutex_);
  if (unavailable_ || stopping_) return;
  fd_ = fd;
  ++asked_;
  if (!thread_.joinable()) {
    thread_ = TryStartThread([this] { Run(); });
    if (!thread_.joinable()) {
      unavailable_ = true;
      // Counts every request as done, so WaitForSyncs never waits on a thread that does not exist.
      done_ = asked_;
      return;
    }
  }
  wake_.notify_one();
}

void BackgroundSync::WaitForSyncs() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return done_ >= asked_ || stopping_; });
}

int BackgroundSync::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  idle_.notify_all();
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  return error_;
}

void BackgroundSync::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || asked_ > done_; });
    if (stopping_) return;
    // A request arriving during the sync raises asked_ past target, so the loop syncs again.
    const uint64_t target = asked_;
    const int fd = fd_;
    lock.unlock();
    const int error = sync_(fd);
    lock.lock();
    // Only the first error is kept.
    if (error != 0 && error_ == 0) error_ = error;
    done_ = target;
    idle_.notify_all();
  }
}

}  // namespace nuvel::platform
