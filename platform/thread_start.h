#pragma once
// Every thread the program starts for its own work is started here, under
// one policy: where the system gives no new thread (a user's process limit,
// a container's limit on tasks, no memory for a stack), the start says so
// instead of throwing, and the caller does the work on its own thread. The
// work then takes longer, but comes out the same.
#include <cerrno>
#include <cstddef>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace nuvel::platform {

// For tests: while on, every thread start here fails as it does when the
// system has no thread to give (EAGAIN).
void SetThreadStartFailForTests(bool fail);
bool ThreadStartFailsForTests();

// Runs `run` on a new thread: the thread, or one that is not joinable where
// the system refuses it. `run` should keep what it needs outside itself (a
// reference, a shared pointer), since a refused start may have taken it.
template <class F>
std::thread TryStartThread(F&& run) {
  try {
    if (ThreadStartFailsForTests()) throw std::system_error(EAGAIN, std::generic_category(), "thread start");
    return std::thread(std::forward<F>(run));
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  return std::thread();
}

// The threads that share one piece of work with the calling thread, joined
// when it goes, however the caller leaves.
class JoinedThreads {
 public:
  JoinedThreads() = default;
  ~JoinedThreads() { Join(); }
  JoinedThreads(const JoinedThreads&) = delete;
  JoinedThreads& operator=(const JoinedThreads&) = delete;

  // Starts `run` on a thread of its own; false where the system gives none,
  // and the caller then does that share itself.
  template <class F>
  bool Start(F&& run) {
    // Room first, so that a thread started is always kept to be joined.
    try {
      threads_.reserve(threads_.size() + 1);
    } catch (const std::bad_alloc&) {
      return false;
    }
    std::thread t = TryStartThread(std::forward<F>(run));
    if (!t.joinable()) return false;
    threads_.push_back(std::move(t));
    return true;
  }
  // Waits for every thread started to end.
  void Join() {
    for (std::thread& t : threads_) {
      if (t.joinable()) t.join();
    }
    threads_.clear();
  }
  std::size_t Count() const { return threads_.size(); }

 private:
  std::vector<std::thread> threads_;
};

}  // namespace nuvel::platform
