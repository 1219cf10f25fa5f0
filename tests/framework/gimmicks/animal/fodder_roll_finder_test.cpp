// The animal's view cone, as the roll search measures it.

#include <gtest/gtest.h>

#include <cmath>

#include "framework/gimmicks/animal/fodder_roll_finder.h"

namespace {

using CorvatApp::Harvest::FodderRollFinder;
using engine::Vec3;

TEST(FodderRollFinderView, AnglesOnTheGroundPlane) {
  const float r = glm::radians(20.0f), r5 = glm::radians(20.5f);
  struct Case {
    const char* what;
    Vec3 forward, from, to;
    float angle;
  } cases[] = {
      {"dead ahead", {0, 0, 1}, {0, 0, 0}, {0, 0, 1}, 0},
      {"height does not count", {0, 0.7f, 1}, {0, 0.3f, 0}, {0, -2, 3}, 0},
      {"twenty degrees to the right", {0, 0, 1}, {0, 0, 0}, {std::sin(r), 0, std::cos(r)}, 20},
      {"twenty and a half to the left", {0, 0, 1}, {0, 0, 0}, {-std::sin(r5), 0, std::cos(r5)}, 20.5f},
      {"behind", {0, 0, 1}, {1, 0, 1}, {1, 0, -1}, 180},
      {"the cell under the animal", {0, 0, 1}, {2, 0, 2}, {2, 5, 2}, 90},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(FodderRollFinder::ViewAngle(c.forward, c.from, c.to), c.angle, 0.01f) << c.what;
}

// Two unit vectors along the same way can multiply out a hair above 1; the
// angle must still be zero, not a failed arc cosine that sees nothing.
TEST(FodderRollFinderView, ARollDeadAheadIsSeenWhateverTheRounding) {
  int checked = 0;
  for (int i = 1; i < 2000; ++i) {
    const float a = static_cast<float>(i) * 0.0031f;
    const Vec3 forward(std::sin(a) * 0.37f, 0, std::cos(a) * 0.37f);
    const Vec3 from(static_cast<float>(i) * 0.013f, 0, -static_cast<float>(i) * 0.007f);
    const Vec3 to = from + forward * (1.0f + static_cast<float>(i % 7));
    const float angle = FodderRollFinder::ViewAngle(forward, from, to);
    ASSERT_FALSE(std::isnan(angle)) << i;
    EXPECT_LE(angle, 0.1f) << i;
    ++checked;
  }
  EXPECT_EQ(checked, 1999);
}

}  // namespace
