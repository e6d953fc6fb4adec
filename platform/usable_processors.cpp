#include "platform/usable_processors.h"

#include <sched.h>

#include <thread>

namespace nuvel::platform {

std::size_t UsableProcessors() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof(mask), &mask) == 0) {
    const int n = CPU_COUNT(&mask);
    if (n > 0) return static_cast<std::size_t>(n);
  }
  // A mask the call cannot give (more processors than the set holds): the
  // machine's.
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? n : 1;
}

}  // namespace nuvel::platform
