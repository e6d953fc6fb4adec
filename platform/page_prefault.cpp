#include "platform/page_prefault.h"

#include <sys/mman.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

#include "platform/page_range.h"
#include "platform/thread_start.h"

namespace nuvel::platform {

namespace {

#ifdef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;  // Linux 5.14 and later
#endif

// The thread and its queue of ranges, made at the first request and
// stopped when the program ends.
class Prefaulter {
 public:
  static Prefaulter& Instance() {
    static Prefaulter prefaulter;
    return prefaulter;
  }

  void Add(void* start, std::size_t bytes) {
    {
      std::lock_guard lock(mutex_);
      if (unsupported_) return;
      if (!thread_.joinable()) {
        // Where the system gives no thread (a process or memory limit),
        // nothing is made present ahead: the pages come as they are written.
        thread_ = TryStartThread([this] { Run(); });
        if (!thread_.joinable()) {
          unsupported_ = true;
          return;
        }
      }
      ranges_.emplace_back(start, bytes);
      ++asked_;
    }
    changed_.notify_all();
  }

  void Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return done_ == asked_ || unsupported_; });
  }

  ~Prefaulter() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return stop_ || !ranges_.empty(); });
      if (stop_) return;
      const auto [start, bytes] = ranges_.front();
      ranges_.pop_front();
      lock.unlock();
      // A range unmapped meanwhile fails, and is passed over; a system that
      // cannot populate without writing says so once, and nothing more is
      // asked of it.
      const bool cannot = ::madvise(start, bytes, kPopulateWrite) != 0 && errno == EINVAL;
      lock.lock();
      ++done_;
      if (cannot) {
        unsupported_ = true;
        done_ = asked_;
        ranges_.clear();
      }
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<void*, std::size_t>> ranges_;
  std::thread thread_;
  uint64_t asked_ = 0;
  uint64_t done_ = 0;
  bool stop_ = false;
  bool unsupported_ = false;
};

}  // namespace

void PrefaultAhead(void* start, std::size_t bytes) {
  // The whole pages of the range: the system refuses a range that does not
  // start on one, and such a refusal would stop every prefault after it.
  const TPageRange pages = WholePagesWithin(start, bytes);
  start = pages.start;
  bytes = pages.bytes;
  if (start == nullptr || bytes == 0) return;
  // Only ever a help: where there is no memory to note the range in, the
  // pages come as they are written.
  try {
    Prefaulter::Instance().Add(start, bytes);
  } catch (const std::bad_alloc&) {
  }
}

void WaitForPrefaults() { Prefaulter::Instance().Wait(); }

}  // namespace nuvel::platform
