#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> allocations{0};
std::atomic<bool> oneThread{false};
thread_local bool countedThread = false;
}  // namespace

namespace bench {
std::uint64_t AllocationCount() {
  return allocations.load(std::memory_order_relaxed);
}
void CountOnlyThisThread() {
  countedThread = true;
  oneThread.store(true, std::memory_order_relaxed);
}
}  // namespace bench

void* operator new(std::size_t n) {
  if (countedThread || !oneThread.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  return operator new(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
