#pragma once
// Counts heap allocations, so that a benchmark can tell whether a frame
// allocates: those of the whole process, or, once a thread has asked for it,
// those of that thread alone (the game's, apart from the mixer and loaders).

#include <cstdint>

namespace bench {
std::uint64_t AllocationCount();
void CountOnlyThisThread();
}  // namespace bench
