// The map's decoration culling and the seeds' motions, on bare objects: the
// culling waits for its second frame, keeps on exactly what lies within its
// range sideways of the main camera and lets alone what the productions have
// taken out of it; a seed bobs around its anchor from its own phase and
// spins about its own up axis.

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "framework/worldmap/map_counters.h"
#include "framework/worldmap/map_seed_effect.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using namespace CorvatApp::Harvest;

// Each test's world holds a main camera and one culling service with its default range of 10,
// measured along x from the camera.
class MapCullingTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    camera_ = &World().CreateObject("Main Camera", nullptr);
    camera_->AddComponent<Camera>().isMain = true;
    service_ = &World().CreateObject("WorldMap", nullptr).AddComponent<MapObjectCullingService>();
  }
  SceneObject& Marked(const char* name, Vec3 at) {
    SceneObject& o = World().CreateObject(name, nullptr);
    o.SetPosition(at);
    o.AddComponent<MapObjectCulling>();
    return o;
  }

  SceneObject* camera_ = nullptr;
  MapObjectCullingService* service_ = nullptr;
};

// With the camera at x = 5 the range of 10 reaches from -5 to 15, ends included: 15 and -5 stay
// on, 15.01 and -5.01 go off. Deep shares the camera's x, so its distance counts as 0.
TEST_F(MapCullingTest, KeepsOnWhatLiesWithinRangeSidewaysFromTheSecondFrame) {
  camera_->SetPosition({5, 20, -15});
  SceneObject& edgeRight = Marked("EdgeRight", {15.0f, 0, 0});
  SceneObject& pastRight = Marked("PastRight", {15.01f, 0, 0});
  SceneObject& edgeLeft = Marked("EdgeLeft", {-5.0f, 0, 0});
  SceneObject& pastLeft = Marked("PastLeft", {-5.01f, 0, 0});
  SceneObject& deep = Marked("Deep", {5, -3, 200});  // far off in depth and height, but not sideways
  SceneObject& plain = World().CreateObject("Unmarked", nullptr);
  plain.SetPosition({60, 0, 0});

  Frames(1);
  EXPECT_EQ(MapObjectCullingService::Instance(), service_);
  EXPECT_EQ(service_->Count(), 5u);
  EXPECT_TRUE(pastRight.ActiveSelf() && pastLeft.ActiveSelf()) << "the first frame switches nothing";

  Frames(1);
  EXPECT_TRUE(edgeRight.ActiveSelf());
  EXPECT_FALSE(pastRight.ActiveSelf());
  EXPECT_TRUE(edgeLeft.ActiveSelf());
  EXPECT_FALSE(pastLeft.ActiveSelf());
  EXPECT_TRUE(deep.ActiveSelf()) << "only the sideways distance counts";
  EXPECT_TRUE(plain.ActiveSelf()) << "an object without the mark is never switched";

  // The camera moves on: what it left falls off, what it reached comes back.
  camera_->SetPosition({20, 20, -15});
  // From x = 20 the range reaches from 10 to 30. PastRight comes back from being off, so a mark
  // must stay with the service while its object is inactive; Deep is now 15 away and goes.
  Frames(1);
  EXPECT_TRUE(pastRight.ActiveSelf() && edgeRight.ActiveSelf());
  EXPECT_FALSE(edgeLeft.ActiveSelf() || deep.ActiveSelf());
}

TEST_F(MapCullingTest, AMarkTakenOutStaysAsTheProductionLeftIt) {
  camera_->SetPosition({0, 20, -15});
  SceneObject& hidden = Marked("HiddenGate", {40, 0, 0});
  SceneObject& shown = Marked("ShownBridge", {2, 0, 0});
  // Two frames, since the first switches nothing.
  Frames(2);
  ASSERT_FALSE(hidden.ActiveSelf());

  // A production hides the one and will show the other itself.
  hidden.GetComponent<MapObjectCulling>()->SetIsValid(false);
  shown.GetComponent<MapObjectCulling>()->SetIsValid(false);
  // Both marks leave at once, without a frame, and that works for HiddenGate although its object
  // is inactive.
  EXPECT_EQ(service_->Count(), 0u);
  // At x = 40 the culling would have flipped both: HiddenGate is 0 away, ShownBridge 38.
  camera_->SetPosition({40, 20, -15});
  Frames(3);
  EXPECT_FALSE(hidden.ActiveSelf()) << "a hidden object stays off when the camera comes near";
  EXPECT_TRUE(shown.ActiveSelf()) << "and one out of the culling is not switched off either";
}

TEST_F(MapCullingTest, ASceneCanWidenTheRangeToWhatItsCamerasShow) {
  // The default range would switch off both objects; at 28, the one 27.5 away stays on and the one
  // 28.5 away goes.
  service_->cullingRange = 28;
  camera_->SetPosition({0, 20, -15});
  SceneObject& near = Marked("Near", {27.5f, 0, 0});
  SceneObject& far = Marked("Far", {-28.5f, 0, 0});
  Frames(2);
  EXPECT_TRUE(near.ActiveSelf());
  EXPECT_FALSE(far.ActiveSelf());
}

TEST_F(MapCullingTest, ADestroyedMarkLeavesTheService) {
  camera_->SetPosition({0, 20, -15});
  SceneObject& tree = Marked("Tree", {50, 0, 0});
  Frames(1);
  // The count of 1 proves the mark had been registered, so that 0 further down can only mean it
  // left.
  ASSERT_EQ(service_->Count(), 1u);
  World().Destroy(tree);
  Frames(2);
  EXPECT_EQ(service_->Count(), 0u);
}

using SeedMotionTest = testing_support::EngineTest;

TEST_F(SeedMotionTest, TheBobRunsAFullCycleEveryTwoSecondsFromItsOwnPhase) {
  struct Case {
    float time, offset;
  };
  // With the defaults: 0.15 below the anchor at the start, 0.15 above a second later.
  for (const Case& c : {Case{0, -0.15f}, Case{0.5f, 0}, Case{1, 0.15f}, Case{1.5f, 0}, Case{2, -0.15f},
                        Case{2.25f, -0.075f}, Case{3, 0.15f}}) {
    // The bob goes half of 0.3 either way, along straight lines: 2.25 s is a quarter second into a
    // rise, -0.15 + 0.25 * 0.3 = -0.075, where a sine wave would still be near -0.106.
    EXPECT_NEAR(SeedPositionFollower::Offset(c.time, 0.3f, 2), c.offset, 1e-5f) << c.time;
  }

  SceneObject& anchor = World().CreateObject("SeedAnchor", nullptr);
  anchor.SetPosition({3, 1.3f, -2});
  auto follower = [&](const char* name, float phase) -> SceneObject& {
    SceneObject& seed = World().CreateObject(name, nullptr);
    auto& f = seed.AddComponent<SeedPositionFollower>();
    f.target = &anchor;
    f.pingPongStartTime = phase;
    return seed;
  };
  SceneObject& early = follower("Seed1", 0);
  SceneObject& late = follower("Seed2", 0.5f);
  Frames(1);
  // One frame has already run when the heights are read, so each seed stands one frame past its
  // phase.
  const float dt = 1.0f / 60;
  EXPECT_NEAR(early.Position().y - 1.3f, SeedPositionFollower::Offset(dt, 0.3f, 2), 1e-4f);
  EXPECT_NEAR(late.Position().y - 1.3f, SeedPositionFollower::Offset(0.5f + dt, 0.3f, 2), 1e-4f)
      << "a phase of half a second starts the bob half a second into its cycle";
  // Seed2 is now at 0.5 + dt of its cycle. Seed1 is at dt and gets to the same point after another
  // 0.5 s, so the two heights must match.
  const float lateAtStart = late.Position().y;
  Seconds(0.5f);
  EXPECT_NEAR(early.Position().y, lateAtStart, 1e-4f) << "the other seed reaches it half a second later";

  anchor.SetPosition({8, 2, 4});
  Frames(1);
  EXPECT_FLOAT_EQ(late.Position().x, 8);
  EXPECT_FLOAT_EQ(late.Position().z, 4);
}

TEST_F(SeedMotionTest, ATiltedSeedSpinsAboutItsOwnUpAxis) {
  SceneObject& seed = World().CreateObject("Seed1", nullptr);
  seed.SetLocalEuler({50, 0, 0});
  seed.AddComponent<SeedRotator>().speed = 90;
  const Quat start = seed.LocalRotation();
  Seconds(1);
  const Quat now = seed.LocalRotation();
  // Turned axes are compared rather than quaternions, since a quaternion and its negative stand
  // for the same rotation.
  const auto near = [](Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-3f; };
  // The spin is applied inside the tilt: a quarter turn about y takes x to -z, and the start
  // rotation then tilts the result. A spin about the world's up axis would have moved the tilted
  // up vector too.
  EXPECT_TRUE(near(now * Vec3(0, 1, 0), start * Vec3(0, 1, 0))) << "its tilt is kept";
  EXPECT_TRUE(near(now * Vec3(1, 0, 0), start * Vec3(0, 0, -1))) << "a quarter turn in a second at 90 a second";
  Seconds(3);
  EXPECT_TRUE(near(seed.LocalRotation() * Vec3(1, 0, 0), start * Vec3(1, 0, 0))) << "a full turn in four";
}

}  // namespace
