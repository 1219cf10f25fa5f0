// The playable and harvest areas on screens of every shape the canvases hold,
// and after the screen changes.

#include <gtest/gtest.h>

#include "framework/field/area/stage_area_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class FieldPlayableAreaTest : public testing_support::StageAreaTest {
 protected:
  // Where the camera's ray through a screen point meets the ground.
  Vec3 Ground(Vec2 screen) const {
    engine::Ray ray = camera_->ScreenPointToRay(screen);
    return ray.At(-ray.origin.y / ray.direction.y);
  }
  // Every area against what the canvas and camera show now.
  void ExpectAreasFitTheScreen(const char* label) {
    const float w = Width(), h = Height(), s = Scale();
    const engine::ui::UiRect& play = area_->ScreenPlayableArea();
    const engine::ui::UiRect& harvest = area_->ScreenHarvestableArea();
    // The queries compute the areas; read them afterwards.
    EXPECT_TRUE(area_->IsOnScreenPlayableArea({w / 2, h - 100 * s - 1})) << label;
    EXPECT_FALSE(area_->IsOnScreenPlayableArea({w / 2, h - 100 * s + 1})) << label << ": under the top strip";
    EXPECT_NEAR(play.x, 0, 0.01f) << label;
    EXPECT_NEAR(play.y, 0, 0.01f) << label;
    EXPECT_NEAR(play.width, w, 0.01f) << label;
    EXPECT_NEAR(play.height, h - 100 * s, 0.01f) << label;

    EXPECT_TRUE(area_->IsOnScreenHarvestArea({w / 2, 1})) << label;
    EXPECT_FALSE(area_->IsOnScreenHarvestArea({0.05f * w, 1})) << label << ": beside the board";
    EXPECT_NEAR(harvest.x, 0.1f * w, 0.01f) << label;
    EXPECT_NEAR(harvest.width, 0.8f * w, 0.01f) << label;
    EXPECT_NEAR(harvest.height, 200 * s, 0.01f) << label;

    const Vec3 left = Ground({0.1f * w, 200 * s}), right = Ground({0.9f * w, 200 * s});
    EXPECT_NEAR(area_->HarvestBorderZ(), left.z, 1e-3f) << label;
    EXPECT_NEAR(area_->HarvestBorderLeft(), left.x, 1e-3f) << label;
    EXPECT_NEAR(area_->HarvestBorderRight(), right.x, 1e-3f) << label;
    const float z = area_->HarvestBorderZ();
    EXPECT_TRUE(area_->IsOnFieldHarvestArea({0, 0, z})) << label << ": the border itself is inside";
    EXPECT_FALSE(area_->IsOnFieldHarvestArea({0, 0, z + 0.01f})) << label;
    EXPECT_TRUE(area_->IsOnFieldHarvestArea({left.x + 0.01f, 0, z - 2})) << label;
    EXPECT_FALSE(area_->IsOnFieldHarvestArea({left.x - 0.01f, 0, z - 2})) << label;
    EXPECT_FALSE(area_->IsOnFieldHarvestArea({right.x + 0.01f, 0, z - 2})) << label;
  }
};

TEST_F(FieldPlayableAreaTest, AreasFitEveryScreenShapeAndFollowEachResize) {
  struct Case {
    const char* label;
    int width, height;
  };
  // One area component through every change, as a running stage sees them.
  for (Case c : {Case{"16:9", 1920, 1080}, Case{"4:3", 1600, 1200}, Case{"21:9", 2520, 1080},
                 Case{"portrait", 1080, 1920}, Case{"16:9 again", 1280, 720}}) {
    Resize(c.width, c.height);
    Frames(1);  // the frame of the change lays the canvas out again
    Frames(1);
    ExpectAreasFitTheScreen(c.label);
  }
}

TEST_F(FieldPlayableAreaTest, AFingerOnlyTheNewScreenShowsInsideIsCountedAfterAResize) {
  // Asked once on the wide screen: the top of a portrait screen lies above it.
  EXPECT_FALSE(area_->IsOnScreenPlayableArea({250, 900}));
  Resize(500, 1000);
  Frames(2);
  EXPECT_TRUE(area_->IsOnScreenPlayableArea({250, 900}));
  EXPECT_EQ(area_->GetWithinPlayableAreaPos({250, 999}).y, 1000 - 100 * Scale());
}

TEST_F(FieldPlayableAreaTest, PositionsAreKeptOnThePlayableScreenAndTheFieldRectangle) {
  const float top = Height() - 100 * Scale();
  struct Case {
    Vec2 in, want;
  };
  for (Case c : {Case{{500, -20}, {500, 0}}, Case{{-5, 200}, {0, 200}}, Case{{1200, 480}, {1000, top}},
                 Case{{300, 200}, {300, 200}}}) {
    Vec2 got = area_->GetWithinPlayableAreaPos(c.in);
    EXPECT_FLOAT_EQ(got.x, c.want.x) << c.in.x << "," << c.in.y;
    EXPECT_FLOAT_EQ(got.y, c.want.y) << c.in.x << "," << c.in.y;
  }
  struct WorldCase {
    Vec3 in, want;
  };
  for (WorldCase c : {WorldCase{{-9, 2, 0}, {-4, 2, 0}}, WorldCase{{1, 0.5f, 7}, {1, 0.5f, 3}},
                      WorldCase{{4.5f, 0, -3.5f}, {4, 0, -3}}, WorldCase{{0, 0, 0}, {0, 0, 0}}}) {
    Vec3 got = area_->GetWithinFieldAreaPos(c.in);
    EXPECT_EQ(got, c.want) << c.in.x << "," << c.in.y << "," << c.in.z;
  }
}

}  // namespace
