#!/usr/bin/env bash
# Sets up, builds and runs every test: the fuzz targets, each for its own
# count of inputs, on their own clang build; the tests of the work done on
# worker threads on their own ThreadSanitizer build; the program and the
# benchmark programs in the plain build (build/, which scripts/run.sh
# starts), each benchmark run once on a small input to check its results
# against its peer's; then the whole GoogleTest suite through CTest, once, on
# a build with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/),
# where the program the tests start is built with them too. Every test has a
# time limit, so a test that hangs fails by its name. The skipped tests are
# named at the end; in CI (CI=true) a skip that scripts/report_skips.sh does
# not allow fails, and warnings are errors in every build.
# Each step ends with a line of the time it took and the CPU it used.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=${NUVEL_JOBS:-$(nproc)}
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi

# Runs a step's commands (the rest of the arguments) and reports its cost.
timed() {
  local TIMEFORMAT="step $1: %0R s wall, %0U s user + %0S s system CPU"
  shift
  time "$@"
}

# Each fuzz target tries its own count of inputs (tests/fuzz/CMakeLists.txt);
# the runs each made are printed from the run's log.
fuzz() {
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DNUVEL_FUZZ=ON -DNUVEL_GUI=OFF -DNUVEL_WERROR=$werror >/dev/null
  cmake --build build-fuzz -j "$jobs"
  local status=0
  ctest --test-dir build-fuzz --output-on-failure -j "$jobs" || status=$?
  echo "fuzz runs per target:"
  awk '/^[0-9]+\/[0-9]+ Test: /{name=$3} /^Done [0-9]+ runs in /{printf "  %-28s %9d runs in %s s\n", name, $2, $5}' \
    build-fuzz/Testing/Temporary/LastTest.log | sort
  return $status
}

# The tests of the work done on worker threads, under ThreadSanitizer, in a
# build of its own that holds only the floors they use (tests/threads/).
threads() {
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=g++ -DNUVEL_TSAN=ON -DNUVEL_GUI=OFF -DNUVEL_BENCH=OFF \
    -DNUVEL_WERROR=$werror >/dev/null
  cmake --build build-tsan -j "$jobs"
  echo "ThreadSanitizer runs:"
  ctest --test-dir build-tsan -N -V |
    sed -n 's/^[0-9]*: Test command: [^ ]*\/\([^ /]*\) "--gtest_filter=\(.*\)"$/  \1: \2/p'
  ctest --test-dir build-tsan --output-on-failure -j "$jobs"
}

# The program as scripts/run.sh starts it and the benchmarks time it; its
# tests run below. (The test of running out of memory uses this program,
# since AddressSanitizer keeps a program from running out the usual way.)
plain() {
  scripts/configure.sh
  cmake --build build -j "$jobs" --target nuvel nuvel_benchmarks
}

# Each benchmark once, on a small input, in its mode that checks its results
# against its peer's and leaves its timings aside (bench/self_check.h): one
# that fails or whose results differ fails the step.
benchmarks() {
  ctest --test-dir build -L benchmark --output-on-failure -j "$jobs"
}

# Every test, the real-X ones included, under AddressSanitizer (leaks too)
# and UndefinedBehaviorSanitizer: a report in a test or in a program it
# starts fails the test.
sanitized_build() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=g++ -DNUVEL_SANITIZE=ON -DNUVEL_BENCH=OFF \
    -DNUVEL_WERROR=$werror >/dev/null
  cmake --build build-asan -j "$jobs"
}
# The skipped tests are named after the run (scripts/report_skips.sh).
sanitized_tests() {
  local status=0
  QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j "$jobs" |
    tee build-asan/ctest-output.txt || status=$?
  scripts/report_skips.sh build-asan/ctest-output.txt || status=1
  return $status
}

if ls tests/fuzz/*_fuzz.cpp >/dev/null 2>&1; then timed fuzz fuzz; fi
timed threads threads
timed plain plain
timed benchmarks benchmarks
timed "sanitizer build" sanitized_build
timed "sanitizer tests" sanitized_tests
