#include "alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> allocations{0};
std::atomic<bool> oneThread{false};
thread_local bool countedThread = false;

// The sites of one record: fixed storage, so that keeping them allocates nothing.
constexpr int kMaxSites = 32;
constexpr int kDepth = 24;
bool keepSites = false;
bool recording = false;
thread_local bool inSite = false;
void* sites[kMaxSites][kDepth];
int siteDepth[kMaxSites];
int siteCount = 0;

void KeepSite() {
  if (inSite) return;
  inSite = true;
  if (siteCount < kMaxSites) siteDepth[siteCount] = backtrace(sites[siteCount], kDepth);
  ++siteCount;
  inSite = false;
}
}  // namespace

namespace bench {
std::uint64_t AllocationCount() {
  return allocations.load(std::memory_order_relaxed);
}
void CountOnlyThisThread() {
  countedThread = true;
  oneThread.store(true, std::memory_order_relaxed);
}

void KeepAllocationSites(bool keep) {
  if (keep) {
    // The first walk of a stack loads the unwinder, which allocates: do it now.
    void* warm[4];
    backtrace(warm, 4);
  }
  keepSites = keep;
}
bool KeepsAllocationSites() {
  return keepSites;
}
void BeginSites() {
  siteCount = 0;
  recording = keepSites;
}
void EndSites() {
  recording = false;
}
void PrintSites(std::FILE* to, const char* label) {
  if (siteCount == 0) return;
  std::fprintf(to, "%s: %d allocation(s)\n", label, siteCount);
  std::fflush(to);
  for (int i = 0; i < siteCount && i < kMaxSites; ++i) {
    std::fprintf(to, " allocation %d:\n", i + 1);
    std::fflush(to);
    // Skips the counter's own frame: the first shown is the allocating caller.
    backtrace_symbols_fd(sites[i] + 1, siteDepth[i] > 1 ? siteDepth[i] - 1 : 0, fileno(to));
  }
}
}  // namespace bench

void* operator new(std::size_t n) {
  if (countedThread || !oneThread.load(std::memory_order_relaxed)) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (recording && countedThread) KeepSite();
  }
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
