#pragma once
// Syncs a file that is being written, on a thread of its own, while more of
// it is written. A disk may keep what it has taken in a cache that only a
// sync empties (a virtual machine's disk does), so a long write that is
// synced only at its end then waits for all of it; synced as it goes, the
// sync at the end waits for little more than the last part.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace nuvel::platform {

class BackgroundSync {
 public:
  // What syncs a descriptor: 0, or the error. fdatasync unless given.
  using SyncCall = std::function<int(int fd)>;
  static int DataSync(int fd);

  BackgroundSync() = default;
  explicit BackgroundSync(SyncCall sync) : sync_(std::move(sync)) {}
  ~BackgroundSync() { Stop(); }
  BackgroundSync(const BackgroundSync&) = delete;
  BackgroundSync& operator=(const BackgroundSync&) = delete;

  // Asks for what has been written to `fd` so far to be synced, without
  // waiting; the thread starts with the first request. Where no thread can
  // be started nothing is synced here, and the sync at the end does it all.
  void Request(int fd);
  // Waits until the syncs asked for so far have ended.
  void WaitForSyncs();
  // Ends the thread: a sync under way is waited for, one not yet begun is
  // left to the caller's own sync at the end. Returns the error of the first
  // sync that failed, 0 when none did. The system reports a failed write
  // once to a file's descriptor, so a later sync of it may succeed: the
  // caller must not take the file as written when this is not 0.
  int Stop();

 private:
  void Run();

  const SyncCall sync_ = DataSync;
  std::mutex mutex_;
  std::condition_variable wake_;  // a request, or the stop
  std::condition_variable idle_;  // a sync ended
  std::thread thread_;
  int fd_ = -1;
  uint64_t asked_ = 0;
  uint64_t done_ = 0;
  bool stopping_ = false;
  bool unavailable_ = false;
  int error_ = 0;
};

}  // namespace nuvel::platform
