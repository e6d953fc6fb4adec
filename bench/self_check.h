#pragma once
// The benchmarks' self-check mode, asked for with --check as the first
// argument: the benchmark runs once on a small input, compares its results
// with its peer's as in a measuring run, and leaves its timings aside. Its
// exit status is then 0 when every result agrees, and 2 when one differs or
// could not be made; a crash shows as itself. The test command runs every
// benchmark so, to notice one that no longer works.
#include <cstring>

namespace nuvel::bench {

// True in the self-check mode (set by TakeCheckFlag).
inline bool& Checking() {
  static bool on = false;
  return on;
}

// Takes --check from the front of the arguments, so the benchmark's own
// arguments follow as in a measuring run; true when it was there.
inline bool TakeCheckFlag(int& argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--check") != 0) return false;
  for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
  argv[--argc] = nullptr;
  Checking() = true;
  return true;
}

// `full` in a measuring run, `small` in the self-check.
template <class T>
T Sized(T full, T small) {
  return Checking() ? small : full;
}

// A benchmark's exit status from its usual one (0 every target met, 1 one
// missed, 2 an error or a result that differs): in the self-check a missed
// target does not count.
inline int CheckedStatus(int status) { return Checking() && status == 1 ? 0 : status; }

// The exit status of a benchmark that keeps its targets and its results
// apart.
inline int StatusOf(bool targetsMet, bool resultsAgree) {
  if (!resultsAgree) return 2;
  return targetsMet || Checking() ? 0 : 1;
}

}  // namespace nuvel::bench
