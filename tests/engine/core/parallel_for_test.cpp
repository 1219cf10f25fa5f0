#include "engine/core/parallel_for.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {
using engine::ParallelFor;

TEST(ParallelFor, RunsEveryPartOnceWhoeverCallsAndFromInsideAPart) {
  for (int count : {0, 1, 2, 7, 100}) {
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
    ParallelFor(count, [&](int i) { runs[static_cast<std::size_t>(i)]++; });
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(runs[static_cast<std::size_t>(i)], 1) << "part " << i << " of " << count;
  }
  // A part that cuts its own work, and two callers at once: each inner part
  // runs once, and no call waits on itself.
  std::vector<std::atomic<int>> inner(std::size_t{8} * 8);
  auto nested = [&] {
    ParallelFor(8, [&](int i) {
      ParallelFor(8, [&](int j) { inner[static_cast<std::size_t>(i) * 8 + static_cast<std::size_t>(j)]++; });
    });
  };
  std::thread other(nested);
  nested();
  other.join();
  for (std::size_t k = 0; k < inner.size(); ++k)
    EXPECT_EQ(inner[k], 2) << "inner part " << k;
}

}  // namespace
