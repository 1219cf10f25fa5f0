#pragma once
// Counts heap allocations, so that a benchmark can tell whether a frame
// allocates: those of the whole process, or, once a thread has asked for it,
// those of that thread alone (the game's, apart from the mixer and loaders).
//
// With sites kept (bench --alloc-sites), the call stack of each counted
// allocation between BeginSites and EndSites is kept too, so that a frame
// found quiet afterwards can show where it allocated.

#include <cstdint>
#include <cstdio>

namespace bench {
std::uint64_t AllocationCount();
void CountOnlyThisThread();

void KeepAllocationSites(bool keep);
bool KeepsAllocationSites();
// Starts a fresh record of sites; ends it. Neither allocates.
void BeginSites();
void EndSites();
// Writes the call stacks of the last record, `label` above them.
void PrintSites(std::FILE* to, const char* label);
}  // namespace bench
