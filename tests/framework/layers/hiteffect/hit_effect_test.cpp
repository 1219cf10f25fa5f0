/*
 * Checks how a HitEffectSpawner rents effects, sizes and turns them, and how they return to their
 * pools. The tests that show effects build EffectPools first, spawn through a fresh spawner, and
 * let time run until the particles die. They compare the live effects under the effect layer with
 * the count resting in the pool. The last test leaves the pools out and expects the spawner to do
 * nothing.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "framework/layers/hiteffect/hit_effect_fixture.h"
#include "support/engine_fixture.h"

namespace {

using namespace hit_test;
using engine::SceneObject;
using engine::Vec3;

class HitEffectTest : public testing_support::EngineTest {
 protected:
  // Each call makes a new object with its own spawner. Effects are still shared between spawners,
  // because the pools belong to the stage's holder.
  HitEffectSpawner& Spawner() { return SceneObject::Create("Crop").AddComponent<HitEffectSpawner>(); }
};

TEST_F(HitEffectTest, TwoHitsOnARankTwoBlockAreTwoEffectsOfTwiceTheSizeEachReturnedWhenDone) {
  EffectPools pools;
  HitEffectSpawner& spawner = Spawner();
  spawner.SpawnHitEffect({1, 0, 2}, 2);
  spawner.SpawnHitEffect({1, 0, 2}, 2);
  HitEffectParticle* first = pools.LiveHit(0);
  HitEffectParticle* second = pools.LiveHit(1);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  // The first strike's size must not leak into the second: both start from 0.5 and end at 0.5 * 2
  // = 1.
  for (HitEffectParticle* e : {first, second}) {
    EXPECT_EQ(e->Object().Parent(), pools.holder->EffectLayerParent());
    EXPECT_EQ(e->Object().LocalScale(), Vec3(1.0f)) << "the template's half scale, doubled";
    EXPECT_NEAR(e->Object().Position().z, 2.0f, 1e-5f);
  }
  Frames(2);
  EXPECT_TRUE(first->Simulater()->IsExsists());
  // Both effects are out on the field, so none rests in the pool yet.
  EXPECT_EQ(pools.HitPool().Count(), 0);
  Seconds(1);
  EXPECT_EQ(pools.HitPool().Count(), 2) << "both went back once their particles died";
  EXPECT_FALSE(first->Object().ActiveSelf());
  EXPECT_EQ(first->Object().Parent(), pools.hits->layer.Get());

  // The next rent starts from the template's size, not from the last strike's.
  spawner.SpawnHitEffect({0, 0, 0}, 1);
  // The first two effects have left the effect layer, so the new one is at index 0 again.
  HitEffectParticle* again = pools.LiveHit(0);
  ASSERT_NE(again, nullptr);
  // Either of the two may be handed out; the test does not depend on the pool's order.
  EXPECT_TRUE(again == first || again == second);
  EXPECT_EQ(again->Object().LocalScale(), Vec3(0.5f));
  Frames(2);
  EXPECT_TRUE(again->Simulater()->IsExsists()) << "a reused effect plays from its start";
}

TEST_F(HitEffectTest, ABoarsHitTurnsAwayFromWhereItCame) {
  struct Case {
    Vec3 from;
    float angle;
  };
  const Vec3 at{2, 0, 2};
  // The angle is that of the strike's direction on the ground, measured from +z toward +x. From
  // {0, 0, 2} to {2, 0, 2} the direction is (2, 0), giving 90; from {0, 0, 0} it is (2, 2), giving
  // 45.
  for (const Case& c :
       {Case{{2, 0, 0}, 0}, Case{{0, 0, 2}, 90}, Case{{4, 0, 2}, -90}, Case{{2, 0, 5}, 180}, Case{{0, 0, 0}, 45}}) {
    EXPECT_NEAR(HitEffectSpawner::StrikeAngle(at, c.from), c.angle, 1e-3f) << c.from.x << "," << c.from.z;
  }

  EffectPools pools;
  auto& cam = SceneObject::Create("Camera").AddComponent<engine::Camera>();
  cam.Object().SetPosition({2, 6, -2});
  HitEffectSpawner& spawner = Spawner();
  // The plain hit at the same spot serves as the reference: it carries the billboard's turn alone,
  // so the expected rotation need not be worked out from the camera.
  spawner.SpawnHitEffect(at, 1);
  spawner.SpawnHitEffectWithRotate(at, {0, 0, 2}, 1);
  HitEffectParticle* facing = pools.LiveHit(0);
  HitEffectParticle* turned = pools.LiveHit(1);
  ASSERT_TRUE(facing && turned);
  // Both face the camera; the turned one is rolled by the boar's angle on top of the billboard's own turn.
  const engine::Quat expected = facing->Object().Rotation() * engine::EulerToQuat({0, -180, 90});
  // A quaternion and its negative describe the same rotation, hence the absolute value; a dot
  // product of 1 means that the two rotations agree.
  EXPECT_NEAR(std::abs(glm::dot(turned->Object().Rotation(), expected)), 1.0f, 1e-4f);
}

TEST_F(HitEffectTest, LavaSmokeComesFromTheSmokePoolAndGoesBack) {
  EffectPools pools;
  Spawner().SpawnLavaHitEffect({0, 0, 0}, 3);
  ASSERT_EQ(pools.Live().size(), 1u);
  ParticleSyncSimulater* smoke = pools.Live()[0]->GetComponent<ParticleSyncSimulater>();
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(smoke->Object().Parent(), pools.holder->EffectLayerParent());
  EXPECT_EQ(smoke->Object().LocalScale(), Vec3(3));
  Seconds(1);
  EXPECT_EQ(pools.SmokePool().Count(), 1);
  // The size is reset on return: the template's 1 became 3 for the strike and is 1 again at rest.
  EXPECT_EQ(smoke->Object().LocalScale(), Vec3(1));
  // The pool holds exactly this one smoke, so a second spawner must get the same object, and the
  // old pointer can be used for the check.
  Spawner().SpawnLavaHitEffect({0, 0, 0}, 1);
  Frames(2);
  EXPECT_TRUE(smoke->IsExsists()) << "the smoke puffs again when it is reused";
}

// No EffectPools is built here, so there is no holder instance to rent from. The spawns must pass
// quietly and the getters must return null.
TEST_F(HitEffectTest, WithoutTheStagePoolsNothingShows) {
  HitEffectSpawner& spawner = Spawner();
  spawner.SpawnHitEffect({0, 0, 0}, 1);
  spawner.SpawnLavaHitEffect({0, 0, 0}, 1);
  EXPECT_EQ(spawner.GetHitParticle({0, 0, 0}, 1), nullptr);
  EXPECT_EQ(spawner.GetLavaHitParticle({0, 0, 0}, 1), nullptr);
}

}  // namespace
