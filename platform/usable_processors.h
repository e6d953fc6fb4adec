#pragma once
// How many processors this process may run on: those of its affinity mask
// (a run pinned to two cores by taskset or a container gets two), which is
// what threads of its own can use at once.
#include <cstddef>

namespace nuvel::platform {

// At least 1.
std::size_t UsableProcessors();

}  // namespace nuvel::platform
