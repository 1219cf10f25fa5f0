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

}  // namespace engine
