#pragma once
// The process's memory as the development overlay reports it: the allocator's
// heap (bytes handed out and the heap's size) and the process as a whole
// (resident and reserved address space).

#include <cstdint>

namespace engine {

struct MemoryCounters {
  std::uint64_t heapInUse = 0;
  std::uint64_t heapSize = 0;
  std::uint64_t totalAllocated = 0;  // resident
  std::uint64_t totalReserved = 0;   // address space
};

MemoryCounters ReadMemoryCounters();

// Hands the heap's free pages back to the system. The allocator keeps what was
// freed resident for reuse; after a large release (a scene set's pages and
// objects) that would keep the last scene's peak resident into the next one.
void ReleaseFreeHeap();

}  // namespace engine
