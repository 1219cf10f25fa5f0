#pragma once
// Counts heap allocations of the whole process, so that a benchmark can tell
// whether a frame allocates.

#include <cstdint>

namespace bench {
std::uint64_t AllocationCount();
}
