/*
 * Drives the physics through scene objects: bodies that fall, push and freeze, trigger contacts,
 * and raycasts. Contact and motion tests place objects, step frames so that fixed steps run, and
 * then read positions, velocities or the log a listener kept. The raycast tests query without
 * stepping after placing their colliders. Frames come at 60 a second and fixed steps at 50, so the
 * number of steps in a few frames varies, and the checks leave room for that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Physics;
using engine::RigidBody;
using engine::SceneObject;
using engine::SphereCollider;
using engine::Vec3;

class PhysicsTest : public testing_support::EngineTest {};

// Makes a box collider with no rigid body; a test that wants one adds it to the returned object.
// Size is the full edge length, so a height of 1 centred at y = -0.5 has its top at 0.
SceneObject& Box(const char* name, Vec3 pos, Vec3 size, int layer = 0, bool trigger = false) {
  SceneObject& o = SceneObject::Create(name);
  o.SetPosition(pos);
  o.SetLayer(layer);
  auto& c = o.AddComponent<BoxCollider>();
  c.SetSize(size);
  c.SetTrigger(trigger);
  return o;
}

// Records every contact it hears, as "enter:other", "exit:other".
struct Recorder : engine::Component, engine::ITriggerListener {
  // In call order. The names are copied into the entries, so the log can still be read after the
  // other object is destroyed.
  std::vector<std::string> log;
  // Counted apart from the log, because the number of stays depends on how many fixed steps the
  // frames held.
  int stays = 0;
  void OnTriggerEnter(Collider& other) override { log.push_back("enter:" + other.Object().Name()); }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider& other) override { log.push_back("exit:" + other.Object().Name()); }
  static void Describe(engine::Describer<Recorder>&) {}
};

// Destroys the object it touches, or its own object.
struct Destroyer : engine::Component, engine::ITriggerListener {
  bool self = false;
  int* enters = nullptr;  // outlives the component
  void OnTriggerEnter(Collider& other) override {
    // The pointer is null by default and is not checked here, so a test must set it before the
    // first step that can bring a contact.
    ++*enters;
    engine::Destroy(self ? Object() : other.Object());
  }
  static void Describe(engine::Describer<Destroyer>&) {}
};

TEST_F(PhysicsTest, FallingBodyLandsOnBoxAndObjectFollows) {
  Box("ground", {0, -0.5f, 0}, {10, 1, 10});
  SceneObject& ball = SceneObject::Create("ball");
  ball.SetPosition({0, 3, 0});
  ball.AddComponent<SphereCollider>().SetRadius(0.5f);
  auto& rb = ball.AddComponent<RigidBody>();
  // Without rotation the ball cannot roll, which would swing the part around it and spoil the
  // height checked at the end.
  rb.SetConstraints(engine::constraints::FreezeRotation);
  // Parts below the body go with it and never push it.
  SceneObject& part = SceneObject::Create("part", &ball);
  // The part's box lies wholly inside the ball's sphere: its farthest corner is sqrt(0.3² + 0.2² +
  // 0.2²) = 0.41 from the centre, under the radius of 0.5. If the two collided, the ball would be
  // pushed off x = 0.
  part.SetLocalPosition({0.1f, 0, 0});
  part.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
  Frames(30);
  EXPECT_LT(ball.Position().y, 2.5f);  // it falls
  EXPECT_LT(rb.Velocity().y, -1.0f);
  Seconds(3);
  EXPECT_NEAR(ball.Position().y, 0.5f, 0.05f);  // resting on the top face
  EXPECT_NEAR(rb.Velocity().y, 0, 0.05f);
  EXPECT_NEAR(ball.Position().x, 0, 1e-3f);
  EXPECT_NEAR(part.Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, ForcesGravityAndConstraints) {
  SceneObject& a = SceneObject::Create("a");
  auto& rb = a.AddComponent<RigidBody>();
  rb.SetMass(2);
  rb.SetUseGravity(false);
  rb.AddForce({0, 0, 10}, engine::ForceMode::Impulse);  // 10 / 2 = 5 m/s
  Frames(1);
  EXPECT_NEAR(rb.Velocity().z, 5, 1e-3f);
  // VelocityChange leaves mass out: 3 gives 3 m/s although the body weighs 2, where an impulse of
  // 3 would give 1.5.
  rb.AddForce({3, 0, 0}, engine::ForceMode::VelocityChange);
  Frames(1);
  EXPECT_NEAR(rb.Velocity().x, 3, 1e-3f);
  rb.SetConstraints(engine::constraints::FreezePositionX);
  // No frame runs in between, so the setter itself must clear the speed.
  EXPECT_EQ(rb.Velocity().x, 0);  // a frozen axis stops at once
  float x = a.Position().x;
  rb.AddForce({100, 0, 0});
  Frames(10);
  EXPECT_FLOAT_EQ(a.Position().x, x);
  // The earlier 5 m/s along z still carries it, which shows that only x was frozen.
  EXPECT_GT(a.Position().z, 0.5f);

  rb.SetConstraints(engine::constraints::FreezeAll);
  // Unfrozen, this would add 50 / 2 = 25 m/s, so even one step would show in the exact comparison
  // below.
  rb.AddForce({0, 0, 50}, engine::ForceMode::Impulse);
  float z = a.Position().z;
  Frames(5);
  EXPECT_FLOAT_EQ(a.Position().z, z);

  // Drag slows it; MovePosition teleports; setting the object places the body.
  rb.SetConstraints(engine::constraints::None);
  rb.SetVelocity({0, 0, 4});
  rb.SetDrag(5);
  // Half a second at drag 5 leaves about 4 * e^-2.5 = 0.33 m/s.
  Frames(30);
  EXPECT_LT(rb.Velocity().z, 0.5f);
  rb.MovePosition({7, 0, 0});
  Frames(2);
  // Only x is compared, since what is left of the z speed still moves the body.
  EXPECT_NEAR(a.Position().x, 7, 0.05f);
  a.SetPosition({-3, 0, 0});
  Frames(2);
  EXPECT_NEAR(rb.Position().x, -3, 0.05f);

  // Drag would eat into the spin and break the tight check for 2 rad/s. One fixed step at that
  // speed already turns the object 0.04 rad, about 2.3 degrees.
  rb.SetAngularDrag(0);
  rb.AddTorque({0, 2, 0}, engine::ForceMode::VelocityChange);
  Frames(2);
  EXPECT_NEAR(rb.AngularVelocity().y, 2, 1e-3f);
  EXPECT_GT(std::abs(a.LocalEuler().y), 1.0f);  // the object turns with it
}

// Two lanes that do not meet: the pusher and crate at z = 0, the ram and post at z = 3. There is
// no floor, so the dynamic bodies that must keep their height have gravity off.
TEST_F(PhysicsTest, KinematicBodyPushesDynamicOne) {
  SceneObject& pusher = SceneObject::Create("pusher");
  pusher.AddComponent<BoxCollider>();
  auto& k = pusher.AddComponent<RigidBody>();
  k.SetKinematic(true);
  SceneObject& crate = SceneObject::Create("crate");
  crate.SetPosition({1.5f, 0, 0});
  crate.AddComponent<BoxCollider>();
  auto& rb = crate.AddComponent<RigidBody>();
  rb.SetUseGravity(false);
  // A body frozen on every axis stands its ground, as a stunned player does.
  SceneObject& post = SceneObject::Create("post");
  post.SetPosition({1.5f, 0, 3});
  post.AddComponent<BoxCollider>();
  post.AddComponent<RigidBody>().SetConstraints(engine::constraints::FreezeAll);
  SceneObject& ram = SceneObject::Create("ram");
  ram.SetPosition({0, 0, 3});
  ram.AddComponent<BoxCollider>();
  auto& ramBody = ram.AddComponent<RigidBody>();
  ramBody.SetUseGravity(false);
  ramBody.SetVelocity({4, 0, 0});
  for (int i = 0; i < 60; ++i) {
    k.MovePosition({0.05f * static_cast<float>(i), 0, 0});
    Frames(1);
  }
  // The pusher ends with its front face near 2.95 + 0.5 = 3.45, so a crate it had passed through
  // would still be at 1.5.
  EXPECT_GT(crate.Position().x, 2.5f);
  EXPECT_EQ(post.Position(), Vec3(1.5f, 0, 3));
  // The unit boxes touch when the ram's centre is at 1.5 - 1 = 0.5.
  EXPECT_LT(ram.Position().x, 0.6f);  // it bounced off
  EXPECT_NEAR(k.Position().x, 2.95f, 0.06f);
  // A fixed step that takes in one frame's move sees 0.05 in 0.02 s, 2.5 m/s, not the 3 m/s
  // averaged over frames.
  EXPECT_NEAR(k.Velocity().x, 0.05f * 50, 0.3f);  // worked out from its moves

  // Made dynamic, it falls; kinematic again, it stays.
  k.SetKinematic(false);
  Frames(30);
  EXPECT_LT(pusher.Position().y, -0.5f);
  k.SetKinematic(true);
  // Read right after the switch, with the body still falling until then, so any speed carried over
  // would show.
  float y = pusher.Position().y;
  Frames(10);
  EXPECT_FLOAT_EQ(pusher.Position().y, y);
}

TEST_F(PhysicsTest, TriggersEnterStayAndExitAsObjectsMove) {
  // The zone spans -1 to 1 on each axis. The walker, 0.25 to each side, is clear of it at x = 5
  // and wholly inside at x = 0.5.
  SceneObject& zone = Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
  auto& zoneLog = zone.AddComponent<Recorder>();
  SceneObject& walker = Box("walker", {5, 0, 0}, {0.5f, 0.5f, 0.5f});
  auto& walkerLog = walker.AddComponent<Recorder>();
  Frames(3);
  EXPECT_TRUE(zoneLog.log.empty());

  walker.SetPosition({0.5f, 0, 0});
  Frames(3);  // about two fixed steps
  EXPECT_EQ(zoneLog.log, std::vector<std::string>{"enter:walker"});
  EXPECT_EQ(walkerLog.log, std::vector<std::string>{"enter:zone"});
  // Three frames are 0.05 s, enough for two fixed steps: the first enters, the next stays.
  EXPECT_GE(zoneLog.stays, 1);

  walker.SetPosition({5, 0, 0});
  Frames(3);
  EXPECT_EQ(zoneLog.log, (std::vector<std::string>{"enter:walker", "exit:walker"}));
  EXPECT_EQ(walkerLog.log, (std::vector<std::string>{"enter:zone", "exit:zone"}));

  // A contact that stops because an object is switched off ends silently;
  // the next contact enters again.
  walker.SetPosition({0, 0, 0});
  Frames(3);
  walker.SetActive(false);
  Frames(3);
  walker.SetActive(true);
  Frames(3);
  EXPECT_EQ(zoneLog.log, (std::vector<std::string>{"enter:walker", "exit:walker", "enter:walker", "enter:walker"}));
  // Switching the walker off and on must neither lose its collider nor register it twice.
  EXPECT_EQ(Physics::ColliderCount(), 2u);
}

TEST_F(PhysicsTest, TriggersBetweenObjectsThatPhysicsDoesNotMove) {
  // Neither side moves by physics: trigger contacts are still reported.
  SceneObject& a = Box("a", {0, 0, 0}, {1, 1, 1}, 0, true);
  a.AddComponent<BoxCollider>();  // its own solid part is not a contact
  auto& log = a.AddComponent<Recorder>();
  Box("b", {0.5f, 0, 0}, {1, 1, 1}, 0, true);
  SceneObject& c = Box("c", {-0.5f, 0, 0}, {1, 1, 1});
  c.AddComponent<RigidBody>().SetKinematic(true);
  Frames(2);
  // The order of contacts found in the same step is not part of what is tested.
  std::sort(log.log.begin(), log.log.end());
  // b touches both of a's colliders; c's solid box touches only a's trigger.
  EXPECT_EQ(log.log, (std::vector<std::string>{"enter:b", "enter:b", "enter:c"}));
}

TEST_F(PhysicsTest, ListenerMayDestroyEitherObjectMidContact) {
  for (bool self : {false, true}) {
    SceneObject& hazard = Box("hazard", {0, 0, 0}, {2, 2, 2}, 0, true);
    auto& d = hazard.AddComponent<Destroyer>();
    int enters = 0;
    d.self = self;
    d.enters = &enters;
    SceneObject& victim = Box("victim", {0.2f, 0, 0}, {1, 1, 1});
    auto& victimLog = victim.AddComponent<Recorder>();
    // One of the two objects will be gone after the frames, so from there on they are reached only
    // through these.
    engine::Ref<SceneObject> h(&hazard), v(&victim);
    Frames(3);
    EXPECT_FALSE(h.Get() && v.Get()) << self;
    // Further steps in the same three frames must not report the contact again.
    EXPECT_EQ(enters, 1);
    if (!self) {
      EXPECT_TRUE(h.Get());
      EXPECT_FALSE(v.Get());
    } else {
      EXPECT_FALSE(h.Get());
      // Stops the test here if the victim is gone, because victimLog lives in it.
      ASSERT_TRUE(v.Get());
      // The hazard destroyed itself before the victim's side was told.
      EXPECT_TRUE(victimLog.log.empty());
    }
    // Both rounds share one engine, so the survivor is removed before the next begins; otherwise
    // its collider would meet the new pair and upset the final count.
    Frames(3);
    if (h) engine::Destroy(*h);
    if (v) engine::Destroy(*v);
    Frames(1);
  }
  EXPECT_EQ(Physics::ColliderCount(), 0u);
}

TEST_F(PhysicsTest, RaycastNearestHitByLayerMask) {
  Box("near", {0, 0, 3}, {1, 1, 1}, 5);
  Box("far", {0, 0, 6}, {1, 1, 1}, 12);
  Box("zone", {0, 0, 1}, {1, 1, 1}, 12, true);

  // A null expect means no hit. The distance is the z of the expected box's front face, its centre
  // less 0.5; the ray starts at z = -1, so the measured distance is 1 more.
  struct Case {
    std::uint32_t mask;
    bool triggers;
    const char* expect;
    float distance;
  };
  const Case cases[] = {
      {Physics::kAllLayers, false, "near", 2.5f},
      {Physics::kAllLayers, true, "zone", 0.5f},
      {Physics::LayerMask(12), false, "far", 5.5f},
      {Physics::LayerMask(12), true, "zone", 0.5f},
      {Physics::LayerMask(5) | Physics::LayerMask(12), false, "near", 2.5f},
      {Physics::LayerMask(3), true, nullptr, 0},
  };
  for (const Case& c : cases) {
    // Distance must come back in world units: the near box is 3.5 away, which counted in lengths
    // of this direction would be 1.75.
    auto hit = Physics::Raycast({0, 0, -1}, {0, 0, 2}, 100, c.mask, c.triggers);  // unnormalised direction
    if (!c.expect) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit) << c.expect;
    EXPECT_EQ(hit->collider->Object().Name(), c.expect);
    EXPECT_NEAR(hit->distance, c.distance + 1, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
  }
  // Too short, pointing away, or no direction at all.
  EXPECT_FALSE(Physics::Raycast({0, 0, -1}, {0, 0, 1}, 1.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, -1}, {0, 0, -1}));
  EXPECT_FALSE(Physics::Raycast({0, 0, -1}, {0, 0, 0}));
}

TEST_F(PhysicsTest, RaycastMeetsEachShapeWhereItIs) {
  // Each shape stands at x = 10 * i; a ray straight down finds its top.
  SceneObject& ball = SceneObject::Create("ball");
  ball.AddComponent<SphereCollider>().SetRadius(0.5f);
  ball.GetComponent<SphereCollider>()->SetCenter({0, 1, 0});  // top at 1.5
  SceneObject& upright = SceneObject::Create("upright");
  upright.SetPosition({10, 0, 0});
  upright.AddComponent<engine::CapsuleCollider>().SetHeight(3);  // top at 1.5
  SceneObject& lying = SceneObject::Create("lying");
  lying.SetPosition({20, 0, 0});
  auto& cap = lying.AddComponent<engine::CapsuleCollider>();
  // Direction 0 lays the capsule along x.
  cap.SetDirection(0);
  cap.SetRadius(0.25f);  // top at 0.25, ends at x = 19 and 21
  SceneObject& turned = SceneObject::Create("turned");
  turned.SetPosition({30, 0, 0});
  turned.SetLocalEuler({0, 0, 45});
  turned.AddComponent<BoxCollider>();  // a corner up at sqrt(0.5)
  SceneObject& big = SceneObject::Create("big");
  big.SetPosition({40, 0, 0});
  big.SetLocalScale({1, 4, 1});
  big.AddComponent<BoxCollider>();  // top at 2

  struct Case {
    float x;
    const char* name;
    float top;
  };
  const Case cases[] = {{0, "ball", 1.5f},      {10, "upright", 1.5f},   {20, "lying", 0.25f},
                        {20.9f, "lying", 0.0f}, {30, "turned", 0.7071f}, {40, "big", 2.0f}};
  for (const Case& c : cases) {
    auto hit = Physics::Raycast({c.x, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->collider->Object().Name(), c.name);
    // A top of 0 skips the height check. At x = 20.9 the ray meets the rounded end, 0.15 past the
    // cap's centre at 20.75, so the surface there is at sqrt(0.25² - 0.15²) = 0.2 and only the hit
    // itself is tested.
    if (c.top > 0) {
      EXPECT_NEAR(hit->point.y, c.top, 2e-3f) << c.name;
    }
  }
  // The lying capsule ends at x = 21, so this ray passes 0.3 beyond it.
  EXPECT_FALSE(Physics::Raycast({21.3f, 10, 0}, {0, -1, 0}, 20));
}

TEST_F(PhysicsTest, RaycastSeesCollidersAddedAndMovedThisFrame) {
  // Lets the physics run once before the balloon exists. No frame follows, so each ray below must
  // see the latest changes by itself.
  Frames(1);
  SceneObject& balloon = SceneObject::Create("balloon");
  balloon.SetLayer(12);
  balloon.SetPosition({2, 1, 5});
  balloon.SetLocalScale({2, 2, 2});
  balloon.AddComponent<SphereCollider>().SetRadius(0.25f);  // 0.5 after scale
  auto hit = Physics::Raycast({2, 1, 0}, {0, 0, 1}, 50, Physics::LayerMask(12));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);

  // The old place must be empty as well as the new one filled; a collider left behind would still
  // answer the first ray.
  balloon.SetPosition({-2, 1, 5});
  EXPECT_FALSE(Physics::Raycast({2, 1, 0}, {0, 0, 1}, 50, Physics::LayerMask(12)));
  EXPECT_TRUE(Physics::Raycast({-2, 1, 0}, {0, 0, 1}, 50, Physics::LayerMask(12)));
  balloon.SetActive(false);
  EXPECT_FALSE(Physics::Raycast({-2, 1, 0}, {0, 0, 1}, 50));
}

}  // namespace
