#include "alloc_counter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <atomic>
#include <cinttypes>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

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
// The program exports no names of its own (exported, they would be read in
// at start and counted in its memory, which the release bench measures as the
// game's), so its frames are named by the toolchain's addr2line from its debug
// information; a library's by its exported name, or its offset in the file.
void PrintFrames(std::FILE* to, void* const* frames, int count) {
  const auto programBase = [] {
    std::uintptr_t base = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
          *static_cast<std::uintptr_t*>(out) = info->dlpi_addr;
          return 1;  // the first module is the program itself
        },
        &base);
    return base;
  }();
  std::error_code ec;
  const std::string program = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  const bool named = !ec && program.find('\'') == std::string::npos;
  std::string own;
  auto flush = [&] {
    if (own.empty()) return;
    const std::string command = "addr2line -Cfpie '" + program + "'" + own;
    own.clear();
    std::fflush(to);
    if (std::FILE* names = popen(command.c_str(), "r")) {
      char line[1024];
      while (std::fgets(line, sizeof line, names))
        std::fprintf(to, "  %s", line);
      pclose(names);
    }
  };
  for (int f = 0; f < count; ++f) {
    // A return address is past its call: the call itself is the byte before.
    const auto at = reinterpret_cast<std::uintptr_t>(frames[f]) - 1;
    Dl_info info{};
    const bool found = dladdr(reinterpret_cast<void*>(at), &info) != 0;
    if (found && named && reinterpret_cast<std::uintptr_t>(info.dli_fbase) == programBase) {
      char offset[24];
      std::snprintf(offset, sizeof offset, " 0x%" PRIxPTR, at - programBase);
      own += offset;
      continue;
    }
    flush();
    if (found && info.dli_sname)
      std::fprintf(to, "  %s in %s\n", info.dli_sname, info.dli_fname);
    else if (found && info.dli_fname)
      std::fprintf(to, "  %s+0x%" PRIxPTR "\n", info.dli_fname, at - reinterpret_cast<std::uintptr_t>(info.dli_fbase));
    else
      std::fprintf(to, "  %p\n", frames[f]);
  }
  flush();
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
  for (int i = 0; i < siteCount && i < kMaxSites; ++i) {
    std::fprintf(to, " allocation %d:\n", i + 1);
    // Skips the counter's own frame: the first shown is the allocating caller.
    PrintFrames(to, sites[i] + 1, siteDepth[i] > 1 ? siteDepth[i] - 1 : 0);
  }
  std::fflush(to);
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
