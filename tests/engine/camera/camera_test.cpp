/*
 * Virtual cameras compete by priority, and a CameraBrain on its own object takes over the winner's
 * pose and field of view, either at once or through a timed blend. Each test creates the virtual
 * cameras, changes a priority, target or clock, steps the engine with Frames or Seconds, and then
 * reads the brain's object, the virtual camera's State or the recording lens. ConfinerVolume is
 * tested both through a following camera and directly.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_lens.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::camera;

namespace {

class FakeLens final : public Component, public CameraLens {
 public:
  // Starts at 0, a value no test expects, so a lens the brain never reached fails the check.
  float fov = 0;
  void SetFieldOfView(float degrees) override { fov = degrees; }
  float Aspect() const override { return 0.5f; }
};

struct CameraTest : testing_support::EngineTest {
  VirtualCamera& Cam(const char* name, Vec3 at, int priority, float fov = 40) {
    SceneObject& o = SceneObject::Create(name);
    o.SetPosition(at);
    auto& v = o.AddComponent<VirtualCamera>();
    v.SetPriority(priority);
    v.SetFieldOfView(fov);
    return v;
  }
  // The lens goes on the object before the brain. The linear ease makes blend time and distance
  // proportional, so half the time means half the way.
  CameraBrain& Brain(float blend) {
    SceneObject& o = SceneObject::Create("Main Camera");
    o.AddComponent<FakeLens>();
    auto& b = o.AddComponent<CameraBrain>();
    b.SetDefaultBlendTime(blend);
    b.SetBlendEase(*anim::KeyEase::Parse("Linear"));
    return b;
  }
};

}  // namespace

TEST_F(CameraTest, TheHighestPriorityWinsAndBlendsIn) {
  VirtualCamera& a = Cam("A", {0, 0, 0}, 10, 30);
  VirtualCamera& b = Cam("B", {10, 0, 0}, 5, 50);
  CameraBrain& brain = Brain(1);
  auto& lens = *brain.Object().GetComponent<FakeLens>();
  Frames(1);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &a);
  EXPECT_FALSE(brain.IsBlending());  // the first camera is taken at once
  EXPECT_FLOAT_EQ(lens.fov, 30);
  EXPECT_FLOAT_EQ(a.LensAspect(), 0.5f);

  b.SetPriority(20);
  Seconds(0.5f);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &b);
  EXPECT_TRUE(brain.IsBlending());
  // The three tolerances are one and the same: 0.02 of the blend is 0.2 of the 10 units in x and
  // 0.4 of the 20 degrees between 30 and 50.
  EXPECT_NEAR(brain.BlendProgress(), 0.5f, 0.02f);
  EXPECT_NEAR(brain.Object().Position().x, 5, 0.2f);
  EXPECT_NEAR(lens.fov, 40, 0.4f);
  Seconds(0.55f);
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_FLOAT_EQ(brain.Object().Position().x, 10);
  EXPECT_FLOAT_EQ(brain.FieldOfView(), 50);

  // Equal priorities go to the camera live last; a camera that goes away hands back.
  VirtualCamera& c = Cam("C", {0, 0, 7}, 20);
  Frames(1);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &c);
  c.Object().SetActive(false);
  // With no blend time the switch back is a cut, so one frame puts the brain exactly at B.
  brain.SetDefaultBlendTime(0);
  Frames(1);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &b);
  EXPECT_FLOAT_EQ(brain.Object().Position().x, 10);
  EXPECT_FLOAT_EQ(brain.Object().Position().z, 0);
}

TEST_F(CameraTest, ABlendCutShortStartsFromWhereTheCameraStands) {
  Cam("A", {0, 0, 0}, 10);
  VirtualCamera& b = Cam("B", {10, 0, 0}, 5);
  CameraBrain& brain = Brain(1);
  Frames(1);
  b.SetPriority(20);
  Seconds(0.5f);
  float reached = brain.Object().Position().x;
  b.SetPriority(0);  // back to A, from half way
  Frames(1);
  // One frame covers only a small part of the roughly 5 units back to A, while a blend starting
  // from B's own place would show x near 10.
  EXPECT_NEAR(brain.Object().Position().x, reached, 0.3f);
  Seconds(1.05f);
  EXPECT_FLOAT_EQ(brain.Object().Position().x, 0);
}

TEST_F(CameraTest, DampingConvergesAndTheConfinerHolds) {
  SceneObject& target = SceneObject::Create("Avatar");
  VirtualCamera& v = Cam("Follow", {0, 0, 0}, 10);
  v.SetFollow(&target);
  v.SetFollowOffset({0, 5, -10});
  v.SetDamping({1, 0, 0.5f});
  CameraBrain& brain = Brain(0);
  Frames(1);
  EXPECT_FLOAT_EQ(brain.Object().Position().y, 5);  // the first frame goes straight to the goal

  target.SetPosition({10, 2, 10});
  Seconds(0.5f);
  Vec3 p = v.State().position;
  // A tenth of the distance is left after half the damping time and a hundredth after all of it: x
  // stands near 9 now and within 0.1 of 10 half a second later.
  EXPECT_NEAR(p.x, 10 * 0.9f, 0.2f);  // 90% of the way after half the damping time
  EXPECT_FLOAT_EQ(p.y, 7);            // no damping on y
  EXPECT_NEAR(p.z, 0, 0.11f);         // within 1% of the way on z, damped over 0.5 s
  Seconds(0.5f);
  EXPECT_NEAR(v.State().position.x, 10, 0.11f);
  EXPECT_EQ(brain.Object().Position(), v.State().position);

  // A box the camera may not leave.
  SceneObject& bounds = SceneObject::Create("Bounds");
  bounds.SetPosition({0, 0, 0});
  auto& box = bounds.AddComponent<ConfinerVolume>();
  // Centre and size, not two corners: x runs from -5 to 5 and y from -5 to 15. The goal (10, 7, 0)
  // is therefore cut to x = 5 and keeps its height.
  box.SetBox({0, 5, 0}, {10, 20, 10});
  v.SetConfiner(&box);
  v.SetDamping({0, 0, 0});
  Frames(1);
  EXPECT_EQ(v.State().position, Vec3(5, 7, 0));

  // The look-at turns the camera's forward axis to the target.
  v.SetLookAt(&target);
  Frames(1);
  Vec3 forward = brain.Object().Forward();
  Vec3 want = glm::normalize(target.Position() - v.State().position);
  EXPECT_NEAR(glm::dot(forward, want), 1, 1e-4f);
}

TEST_F(CameraTest, PolygonConfinerClampsToTheNearestEdge) {
  SceneObject& o = SceneObject::Create("Map");
  o.SetPosition({100, 0, 0});
  auto& poly = o.AddComponent<ConfinerVolume>();
  // The points are x and z relative to the object, so at x = 100 the area covers world x 100 to
  // 142 and z 0 to 20.
  poly.SetPolygon({{0, 0}, {42, 0}, {42, 20}, {0, 20}});
  struct Case {
    Vec3 in, out;
  };
  const Case cases[] = {
      {{110, 3, 10}, {110, 3, 10}},  // inside: unchanged, height free
      {{90, 1, 10}, {100, 1, 10}},   // left of it
      {{150, 0, 25}, {142, 0, 20}},  // beyond a corner
      {{120, 9, -4}, {120, 9, 0}},   // in front of it
  };
  EXPECT_TRUE(poly.Contains({110, 50, 10}));
  EXPECT_FALSE(poly.Contains({90, 0, 10}));
  for (auto& c : cases) {
    Vec3 got = poly.Clamp(c.in);
    EXPECT_NEAR(glm::distance(got, c.out), 0, 1e-4f) << c.in.x << "," << c.in.z;
  }
}

TEST_F(CameraTest, BlendsOnUnscaledTimeWhenAsked) {
  Cam("A", {0, 0, 0}, 10);
  VirtualCamera& b = Cam("B", {10, 0, 0}, 5);
  CameraBrain& brain = Brain(1);
  Frames(1);
  Time::SetScale(0);
  b.SetPriority(20);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(brain.Object().Position().x, 0);
  // Only time from here on counts. Had the frozen half second been made up for, x would be 10
  // rather than 5.
  brain.SetIgnoreTimeScale(true);
  Seconds(0.5f);
  EXPECT_NEAR(brain.Object().Position().x, 5, 0.2f);
}
