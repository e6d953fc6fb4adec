#include "app/qt_own_threads_qt.h"

#include <QSemaphore>
#include <QThreadPool>
#include <chrono>
#include <latch>
#include <memory>
#include <thread>

#include "platform/thread_start.h"

namespace nuvel {

bool SystemGivesQtItsThreads() {
  // The X event reader, the session bus connection and the paint pool's
  // thread, all started at once: each waits until the count is known.
  constexpr int kQtThreads = 3;
  for (int tries = 1;; ++tries) {
    std::latch counted(1);
    int started = 0;
    {
      platform::JoinedThreads probes;
      while (started < kQtThreads && probes.Start([&counted] { counted.wait(); })) ++started;
      counted.count_down();
    }
    if (started == kQtThreads) return true;
    if (tries == 20) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

bool KeepOnePaintThread() {
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->setMaxThreadCount(1);
  pool->setExpiryTimeout(-1);
  auto ran = std::make_shared<QSemaphore>();
  pool->start([ran] { ran->release(); });
  return ran->tryAcquire(1, 10000);
}

}  // namespace nuvel
