/*
 * SmallFunction, a movable holder for a callable, goes through one sequence of construction,
 * moves, calls, clearing and destruction with a small target and with one far beyond its 64-byte
 * parameter. Counted keeps the number of live targets, which must come back to zero.
 */
#include "engine/core/small_function.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {
using engine::SmallFunction;

// A callable that counts how many of it are alive, so that a leak or a
// double destruction through moves shows.
struct Counted {
  static inline int alive = 0;
  std::array<char, 8> pad{};
  std::shared_ptr<int> value = std::make_shared<int>(7);
  Counted() { ++alive; }
  Counted(Counted&& o) noexcept : value(std::move(o.value)) { ++alive; }
  ~Counted() { --alive; }
  // A moved-from target has lost its value and answers far too low.
  int operator()(int x) const { return x + (value ? *value : -100); }
};
struct Big : Counted {
  std::array<char, 256> more{};
};

template <class F>
void MovesCallsAndEnds() {
  Counted::alive = 0;
  {
    SmallFunction<int(int), 64> a = F();
    ASSERT_TRUE(a);
    EXPECT_EQ(a(1), 8);
    SmallFunction<int(int), 64> b = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_EQ(b(2), 9) << "the moved callable keeps its state";
    SmallFunction<int(int), 64> c;
    c = std::move(b);
    EXPECT_EQ(c(3), 10);
    EXPECT_EQ(Counted::alive, 1);
    c = nullptr;
    EXPECT_FALSE(c);
    EXPECT_EQ(Counted::alive, 0);
    // Leaves a target for the destructor to end.
    c = F();
  }
  EXPECT_EQ(Counted::alive, 0) << "nothing left over after the last one ends";
}

TEST(SmallFunction, KeepsASmallCallableInPlaceAndALargeOneOnTheHeapAlike) {
  MovesCallsAndEnds<Counted>();
  MovesCallsAndEnds<Big>();
}

}  // namespace
