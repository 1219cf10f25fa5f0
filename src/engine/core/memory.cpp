#include "engine/core/memory.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

MemoryCounters ReadMemoryCounters() {
  MemoryCounters c;
  const struct mallinfo2 m = mallinfo2();
  c.heapInUse = m.uordblks + m.hblkhd;
  c.heapSize = m.arena + m.hblkhd;
  // Pages of the whole program and of what is resident, as the kernel counts them.
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    unsigned long long size = 0, resident = 0;
    if (std::fscanf(f, "%llu %llu", &size, &resident) == 2) {
      const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
      c.totalReserved = size * page;
      c.totalAllocated = resident * page;
    }
    std::fclose(f);
  }
  return c;
}

}  // namespace engine
