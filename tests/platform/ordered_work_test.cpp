// Work done by worker threads in any order and taken back in order: the
// order, the bound on the parts handed out, a failure thrown on at its
// part, and a stop asked for by the taker.
#include "platform/ordered_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/refused_threads.h"

namespace nuvel::platform {
namespace {

// Squares of 0..parts-1, each part made slower the earlier it is, so that
// workers finish them out of order.
struct Squares {
  std::size_t parts;
  std::size_t window;
  std::vector<long> slots;
  std::vector<long> taken;
  std::atomic<std::size_t> inHand{0};
  std::size_t mostInHand = 0;
  OrderedWork Steps() {
    slots.assign(window, -1);
    OrderedWork w;
    w.prepare = [this](std::size_t k) {
      if (k >= parts) return false;
      slots[k % window] = static_cast<long>(k);
      mostInHand = std::max(mostInHand, ++inHand);
      return true;
    };
    w.work = [this](std::size_t k, std::size_t) {
      if (k < 8) std::this_thread::sleep_for(std::chrono::milliseconds(8 - k));
      slots[k % window] *= slots[k % window];
    };
    w.finish = [this](std::size_t k) {
      --inHand;
      taken.push_back(slots[k % window]);
      return true;
    };
    return w;
  }
};

TEST(OrderedWork, PartsComeBackInOrderWithinTheWindow) {
  for (std::size_t workers : {0u, 1u, 4u}) {
    SCOPED_TRACE(workers);
    Squares s{100, 5, {}, {}};
    EXPECT_TRUE(RunOrderedWork(s.Steps(), workers, s.window));
    ASSERT_EQ(s.taken.size(), 100u);
    for (std::size_t k = 0; k < 100; ++k) EXPECT_EQ(s.taken[k], static_cast<long>(k * k));
    EXPECT_LE(s.mostInHand, s.window);
  }
  Squares none{0, 3, {}, {}};
  EXPECT_TRUE(RunOrderedWork(none.Steps(), 2, none.window));
  EXPECT_TRUE(none.taken.empty());
}

TEST(OrderedWork, AFailureIsThrownWhenItsPartIsTakenAndAStopEndsTheWork) {
  for (std::size_t workers : {0u, 3u}) {
    SCOPED_TRACE(workers);
    Squares s{50, 4, {}, {}};
    OrderedWork w = s.Steps();
    const auto work = w.work;
    w.work = [&](std::size_t k, std::size_t worker) {
      if (k == 7) throw std::runtime_error("part 7");
      work(k, worker);
    };
    EXPECT_THROW(RunOrderedWork(w, workers, s.window), std::runtime_error);
    EXPECT_EQ(s.taken.size(), 7u) << "the parts before the failure were taken";

    Squares t{50, 4, {}, {}};
    OrderedWork stop = t.Steps();
    const auto finish = stop.finish;
    stop.finish = [&](std::size_t k) { return finish(k) && k < 9; };
    EXPECT_FALSE(RunOrderedWork(stop, workers, t.window));
    EXPECT_EQ(t.taken.size(), 10u);
  }
}

// Each thread name `work` is given stands for one thread, so buffers kept by
// name are never shared: the workers' names and one more for the calling
// thread, which does parts too while it would wait.
TEST(OrderedWork, EachThreadNameIsOneThread) {
  for (std::size_t workers : {0u, 1u, 3u}) {
    SCOPED_TRACE(workers);
    std::mutex mutex;
    std::vector<std::thread::id> names(workers + 1);
    bool shared = false, outside = false, callerWorked = false;
    const std::thread::id caller = std::this_thread::get_id();
    OrderedWork w;
    w.prepare = [](std::size_t k) { return k < 200; };
    w.work = [&](std::size_t k, std::size_t worker) {
      // The first parts are slow, so the calling thread waits for them.
      if (k < 4) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      std::lock_guard lock(mutex);
      if (worker > workers) {
        outside = true;
        return;
      }
      if (names[worker] == std::thread::id{}) names[worker] = std::this_thread::get_id();
      shared = shared || names[worker] != std::this_thread::get_id();
      callerWorked = callerWorked || std::this_thread::get_id() == caller;
    };
    w.finish = [](std::size_t) { return true; };
    EXPECT_TRUE(RunOrderedWork(w, workers, 4));
    EXPECT_FALSE(outside);
    EXPECT_FALSE(shared);
    EXPECT_TRUE(callerWorked);
  }
}

// Where the system starts no worker, the calling thread does every part
// under its own name: the same parts in the same order, a failure thrown
// on at its part, a stop obeyed.
TEST(OrderedWork, WhereNoWorkerStartsTheCallingThreadDoesEveryPart) {
  const test::RefusedThreads refused;
  const std::thread::id caller = std::this_thread::get_id();
  Squares s{100, 5, {}, {}};
  OrderedWork w = s.Steps();
  const auto work = w.work;
  bool elsewhere = false;
  w.work = [&](std::size_t k, std::size_t worker) {
    elsewhere = elsewhere || worker != 4 || std::this_thread::get_id() != caller;
    work(k, worker);
  };
  EXPECT_TRUE(RunOrderedWork(w, 4, s.window));
  EXPECT_FALSE(elsewhere);
  ASSERT_EQ(s.taken.size(), 100u);
  for (std::size_t k = 0; k < 100; ++k) EXPECT_EQ(s.taken[k], static_cast<long>(k * k));

  Squares f{50, 4, {}, {}};
  OrderedWork failing = f.Steps();
  failing.work = [&](std::size_t k, std::size_t) {
    if (k == 7) throw std::runtime_error("part 7");
  };
  EXPECT_THROW(RunOrderedWork(failing, 3, f.window), std::runtime_error);
  EXPECT_EQ(f.taken.size(), 7u);

  Squares t{50, 4, {}, {}};
  OrderedWork stop = t.Steps();
  const auto finish = stop.finish;
  stop.finish = [&](std::size_t k) { return finish(k) && k < 9; };
  EXPECT_FALSE(RunOrderedWork(stop, 3, t.window));
  EXPECT_EQ(t.taken.size(), 10u);
}

}  // namespace
}  // namespace nuvel::platform
