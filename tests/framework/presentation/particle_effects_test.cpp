/*
 * Plays short particle effects on scene objects and checks when they complete, freeze, hide and go
 * back to a pool. The fixture's builder gives an object one particle system and the component that
 * drives it, and the tests then advance engine time by frames or seconds. The later tests use such
 * an object, switched off, as the template from which spawners and a pool make their instances.
 * Waiting times are chosen around the 0.3 s particle life.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "framework/presentation/particle_effects.h"
#include "support/engine_fixture.h"

using namespace CorvatApp;
using engine::SceneObject;
using engine::anim::ParticleSystem;

namespace {

class ParticleEffectsTest : public testing_support::EngineTest {
 protected:
  // An effect of one system: a burst of particles living 0.3 s, or a stream
  // that never ends.
  ParticleSyncSimulater& Effect(const char* name, bool looping, SceneObject* parent = nullptr) {
    SceneObject& o = SceneObject::Create(name, parent);
    auto& p = o.AddComponent<ParticleSystem>();
    // The system must stay silent until a test plays it, or its age would count from creation.
    p.SetPlayOnAwake(false);
    p.SetDuration(0.2f);
    p.SetLooping(looping);
    // Equal bounds give every particle the same life, so the moment of dying out is predictable.
    p.SetLifetime(0.3f, 0.3f);
    p.SetMaxParticles(16);
    // A one-shot emits by its burst alone. A stream holds about 20 * 0.3 = 6 living particles,
    // well under the cap of 16.
    p.SetRate(looping ? 20.0f : 0.0f);
    if (!looping) p.AddBurst({0, 5, 1, 0.01f});
    auto& s = o.AddComponent<ParticleSyncSimulater>();
    s.particles = {&p};
    return s;
  }
};

TEST_F(ParticleEffectsTest, CompletionComesWhenEverySystemHasDiedOutAndNeverForALoop) {
  ParticleSyncSimulater& once = Effect("Once", false);
  ParticleSyncSimulater& loop = Effect("Loop", true);
  bool onceDone = false, loopDone = false;
  engine::rx::Disposables subs;
  once.PlayUnSyncAsObservable().Subscribe(subs, [&] { onceDone = true; });
  loop.PlayUnSyncAsObservable().Subscribe(subs, [&] { loopDone = true; });
  Frames(2);
  EXPECT_TRUE(once.IsExsists());
  EXPECT_FALSE(onceDone);
  // Emission (0.2 s) and particle life (0.3 s) together take at most 0.5 s, so one second is
  // ample.
  Seconds(1);
  EXPECT_TRUE(onceDone);
  EXPECT_FALSE(once.IsExsists());
  EXPECT_FALSE(loopDone);
}

TEST_F(ParticleEffectsTest, AnEffectThatDestroysItselfGoesOnlyAfterItDiedOut) {
  ParticleSyncSimulater& once = Effect("Once", false);
  // The reference turns false once the object is destroyed; `once` itself must not be touched
  // after that.
  engine::Ref<SceneObject> object = &once.Object();
  once.PlayUnsyncAsDestroySelf();
  // The system's duration has passed here, but particles living 0.3 s are still visible, so the
  // object has to remain.
  Seconds(0.2f);
  EXPECT_TRUE(object);
  Seconds(1);
  EXPECT_FALSE(object);
}

TEST_F(ParticleEffectsTest, SteppedEffectsStartOldAndFreezeWhilePaused) {
  ParticleSyncSimulater& a = Effect("A", true);
  // The start age exceeds the 0.3 s life, so the stream already has its usual population on the
  // first look.
  a.unsyncSimulateStartTime = 0.5f;
  a.PlayUnsyncSimulate();
  auto* system = a.particles[0].Get();
  EXPECT_GT(system->ParticleCount(), 0u) << "already half a second old";
  engine::Time::SetScale(0);
  float t = system->Time();
  Frames(5);
  EXPECT_FLOAT_EQ(system->Time(), t);
  // The scale is static state, so it is put back before another test runs.
  engine::Time::SetScale(1);
}

TEST_F(ParticleEffectsTest, ASpawnerSpawnsOnceAndHideThenPlayResumes) {
  ParticleSyncSimulater& effect = Effect("Template", false);
  // A scale other than 1 shows that the copy kept the template's own scale.
  effect.Object().SetLocalScale(engine::Vec3(2));
  effect.Object().SetActive(false);
  SceneObject& host = SceneObject::Create("Host");
  auto& spawner = host.AddComponent<ParticleSpawner>();
  spawner.parent = &host;
  spawner.isKeepLocalScale = true;
  spawner.particlePrefab = Prefab{nullptr, &effect.Object()};
  spawner.Play();
  ParticleSyncSimulater* first = spawner.Simulater.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->Object().LocalScale().x, 2);
  spawner.Play();
  EXPECT_EQ(spawner.Simulater.Get(), first);
  EXPECT_EQ(host.ChildCount(), 1u);

  spawner.Hide();
  EXPECT_FALSE(first->Object().ActiveSelf());
  EXPECT_FALSE(spawner.IsPlaying);
  // Hiding only switched the instance off, so playing again wakes the same one and restarts its
  // system.
  spawner.Play();
  EXPECT_TRUE(first->Object().ActiveSelf());
  EXPECT_TRUE(first->particles[0].Get()->IsPlaying());
}

TEST_F(ParticleEffectsTest, PoolsPreloadToTheFieldSizeAndAPooledSpawnerRentsAgain) {
  ParticleSyncSimulater& effect = Effect("Template", false);
  effect.Object().SetActive(false);
  SceneObject& layer = SceneObject::Create("Layer");
  auto& holder = SceneObject::Create("Holder").AddComponent<PreloadParticleEffectPoolHolder>();
  ParticleEffectHolder entry;
  entry.layer = &layer;
  entry.prefab = Prefab{nullptr, &effect.Object()};
  holder.commonEffectList = {entry};
  holder.Initialize();
  EXPECT_EQ(holder.GetPool(Prefab{nullptr, &layer}), nullptr) << "a template no holder uses";
  auto pool = holder.GetPool(entry.prefab);
  ASSERT_NE(pool, nullptr);

  Harvest::StageData stage;
  stage.filedTileCount = 120;
  holder.SetUp(stage, 1);
  // Preloading is spread over frames: after 60 the pool is still short of the 120 tiles, after 121
  // it holds exactly that many.
  Frames(60);
  EXPECT_LT(pool->Count(), 120);
  Frames(61);
  EXPECT_EQ(pool->Count(), 120);

  SceneObject& host = SceneObject::Create("Host");
  // The offset makes the world position prove that the rented effect sits on the host, not on the
  // layer.
  host.SetLocalPosition(engine::Vec3(3, 0, 0));
  auto& spawner = host.AddComponent<ParticleSpawnerFromPool>();
  spawner.parent = &host;
  spawner.SetPool(pool);
  spawner.Play();
  ParticleSyncSimulater* rented = spawner.Simulater.Get();
  ASSERT_NE(rented, nullptr);
  EXPECT_EQ(rented->Object().Parent(), &host);
  EXPECT_FLOAT_EQ(rented->Object().Position().x, 3);
  // Stopping clears the spawner's reference and returns the instance, switched off, to the pool's
  // layer, so `rented` can still be read.
  spawner.Stop();
  EXPECT_EQ(spawner.Simulater.Get(), nullptr);
  EXPECT_EQ(rented->Object().Parent(), &layer);
  EXPECT_FALSE(rented->Object().ActiveSelf());
  EXPECT_EQ(pool->Count(), 120);
}

}  // namespace
