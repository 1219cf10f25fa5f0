#include "engine/core/memory.h"

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
// The sanitiser's allocator statistics; the compiler ships no header that declares them.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" std::size_t __sanitizer_get_heap_size();
#endif

namespace engine {

MemoryCounters ReadMemoryCounters() {
  MemoryCounters c;
#if defined(__SANITIZE_ADDRESS__)
  // The sanitiser brings its own allocator; the C library's figures stay at zero.
  c.heapInUse = __sanitizer_get_current_allocated_bytes();
  c.heapSize = __sanitizer_get_heap_size();
#else
  const struct mallinfo2 m = mallinfo2();
  c.heapInUse = m.uordblks + m.hblkhd;
  c.heapSize = m.arena + m.hblkhd;
#endif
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

void ReleaseFreeHeap() {
#if !defined(__SANITIZE_ADDRESS__)
  malloc_trim(0);
#endif
}

}  // namespace engine
