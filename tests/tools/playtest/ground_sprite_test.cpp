// What playtest takes for a sprite that stands up from the stages' ground,
// which a camera drawing its ground first would draw under its shapes.

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "runner.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

// An empty fixture over EngineTest, which gives the sprite tests below a suite name of their own.
class GroundSpriteTest : public testing_support::EngineTest {};

// A sprite counts as standing when it is tilted and reaches above the ground. A flat one passes at
// any height, even at y = 3, while a tilted one passes only if its top stays near zero: the
// hanging square spans -0.95 to 0.05 and is let through, but with its top at 0.1 it stands.
TEST_F(GroundSpriteTest, AGroundSpriteLiesFlatOrHangsBelowTheGround) {
  Sprite hanging;  // a unit square hanging from its top edge, as the earth under an island's edge
  hanging.pivot = {0.5f, 1};
  Sprite centred;  // a unit square about its middle
  // One row: what names it in a failure, stands is the answer expected, and the rest sets up the
  // renderer.
  struct Case {
    const char* what;
    const Sprite* sprite;
    Vec3 position, euler, scale;
    bool flipX, flipY;
    bool stands;
  };
  // Flipping or negative scaling turns the square about its pivot, so hanging at 0.05 becomes
  // reaching up to 1.05.
  const Case cases[] = {
      {"flat on the ground", &centred, {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, false, false, false},
      {"flat, face down, high up", &centred, {0, 3, 0}, {-90, 30, 0}, {1, 1, 1}, false, false, false},
      {"tilted half a degree", &centred, {0, 0, 0}, {89.5f, 0, 0}, {1, 1, 1}, false, false, false},
      {"tilted by thirty degrees", &centred, {0, 0, 0}, {60, 0, 0}, {1, 1, 1}, false, false, true},
      {"upright on the ground", &centred, {0, 0.5f, 0}, {0, 0, 0}, {1, 1, 1}, false, false, true},
      {"hanging from the ground's edge", &hanging, {0, 0.05f, 0}, {0, 0, 0}, {1, 1, 1}, false, false, false},
      {"hanging, turned about the vertical", &hanging, {0, 0.05f, 0}, {0, 70, 0}, {1, 1, 1}, false, false, false},
      {"hanging, but flipped upwards", &hanging, {0, 0.05f, 0}, {0, 0, 0}, {1, 1, 1}, false, true, true},
      {"hanging, but mirrored upwards by its scale",
       &hanging,
       {0, 0.05f, 0},
       {0, 0, 0},
       {1, -1, 1},
       false,
       false,
       true},
      {"hanging, flipped sideways", &hanging, {0, 0.05f, 0}, {0, 0, 0}, {1, 1, 1}, true, false, false},
      {"hanging from a tenth above the ground", &hanging, {0, 0.1f, 0}, {0, 0, 0}, {1, 1, 1}, false, false, true},
      {"upside down, reaching up from below", &hanging, {0, -0.5f, 0}, {0, 0, 180}, {1, 1, 1}, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets a fresh object, so no rotation, scale or flip carries over from the row
    // before.
    SceneObject& o = SceneObject::Create("Ground");
    o.SetPosition(c.position);
    o.SetLocalEuler(c.euler);
    o.SetLocalScale(c.scale);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(c.sprite);
    r.SetFlipX(c.flipX);
    r.SetFlipY(c.flipY);
    EXPECT_EQ(playtest::StandsUpFromGround(r), c.stands);
  }
}

// A sliced sprite takes its extent from SetSize: at 4 by 2 it hangs from 0.05 down to -1.95.
TEST_F(GroundSpriteTest, ASlicedSpriteIsMeasuredByItsOwnSize) {
  Sprite hanging;
  hanging.pivot = {0.5f, 1};
  SceneObject& o = SceneObject::Create("Ground");
  o.SetPosition({0, 0.05f, 0});
  auto& r = o.AddComponent<SpriteRenderer>();
  r.SetSprite(&hanging);
  r.SetDrawMode(SpriteDrawMode::Sliced);
  r.SetSize({4, 2});
  EXPECT_FALSE(playtest::StandsUpFromGround(r));
  r.SetFlipY(true);  // now it reaches two units up
  EXPECT_TRUE(playtest::StandsUpFromGround(r));
}

}  // namespace
