#!/usr/bin/env bash
# Sets up, builds and runs every test: the fuzz targets for a bounded time on
# their own clang build, the test of documents converting on threads at once
# on its own ThreadSanitizer build, the program and the benchmark programs in
# the plain build (build/, which scripts/run.sh starts), then the whole
# GoogleTest suite through CTest, once, on a build with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/), where the program the tests start
# is built with them too. In CI (CI=true) warnings are errors in every build.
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

fuzz() {
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DNUVEL_FUZZ=ON -DNUVEL_GUI=OFF -DNUVEL_WERROR=$werror >/dev/null
  cmake --build build-fuzz -j "$jobs"
  ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
}

# The test of documents converting on threads at once, under ThreadSanitizer,
# in a build of its own that holds only the floors it uses.
threads() {
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=g++ -DNUVEL_TSAN=ON -DNUVEL_GUI=OFF -DNUVEL_BENCH=OFF \
    -DNUVEL_WERROR=$werror >/dev/null
  cmake --build build-tsan -j "$jobs" --target conversion_threads_test
  ctest --test-dir build-tsan --output-on-failure -j "$jobs"
}

# The program as scripts/run.sh starts it and the benchmarks time it; its
# tests run below. (The test of running out of memory uses this program,
# since AddressSanitizer keeps a program from running out the usual way.)
plain() {
  scripts/configure.sh
  cmake --build build -j "$jobs" --target nuvel nuvel_benchmarks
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
sanitized_tests() {
  QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j "$jobs"
}

if ls tests/fuzz/*_fuzz.cpp >/dev/null 2>&1; then timed fuzz fuzz; fi
timed threads threads
timed plain plain
timed "sanitizer build" sanitized_build
timed "sanitizer tests" sanitized_tests
