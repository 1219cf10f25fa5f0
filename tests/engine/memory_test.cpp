#include "engine/core/memory.h"

#include <gtest/gtest.h>

#include <memory>

// The counters move with what the program holds, and each part fits in its whole.
TEST(MemoryCounters, GrowWithAnAllocationAndFitInTheirWholes) {
  const engine::MemoryCounters before = engine::ReadMemoryCounters();
  EXPECT_GT(before.totalAllocated, 0u);
  EXPECT_LE(before.totalAllocated, before.totalReserved);
  EXPECT_LE(before.heapInUse, before.heapSize);
  constexpr std::size_t kBlock = 64u << 20;
  auto block = std::make_unique<char[]>(kBlock);
  for (std::size_t i = 0; i < kBlock; i += 4096)
    block[i] = 1;
  const engine::MemoryCounters after = engine::ReadMemoryCounters();
  EXPECT_GE(after.heapInUse, before.heapInUse + kBlock / 2);
  EXPECT_GE(after.totalAllocated, before.totalAllocated + kBlock / 2);
}
