/*
 * Runs particle systems on a stepped clock and compares counts, positions, sizes and colours with
 * values worked out by hand. Make gives a silent system, which a test then fills with bursts or a
 * rate and starts with Play, to advance with the frames, or moves by hand with Simulate. Expected
 * counts follow from birth times and lifetimes, so many tests set both ends of the lifetime range
 * to the same number.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "anim_support.h"
#include "engine/anim/particle_system.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::anim;

namespace {

struct ParticleTest : testing_support::EngineTest {
  ParticleSystem& Make(const char* name = "fx") {
    SceneObject& o = SceneObject::Create(name);
    // Hidden while the component is added, so that play-on-awake is already off when the object is
    // shown. With the rate at 0 as well, nothing is born until a test asks for it.
    o.SetActive(false);
    auto& p = o.AddComponent<ParticleSystem>();
    p.SetPlayOnAwake(false);
    p.SetRate(0);
    o.SetActive(true);
    return p;
  }
  // Gives count particles at the given time, repeated cycles times with interval seconds between;
  // by default just once.
  static ParticleBurst Burst(float time, int count, int cycles = 1, float interval = 0.01f) {
    return ParticleBurst{time, count, cycles, interval};
  }
};

}  // namespace

TEST_F(ParticleTest, BurstsAndLifetimeSetTheCountOverTime) {
  ParticleSystem& p = Make();
  p.SetDuration(1);
  p.SetLooping(false);
  p.SetLifetime(0.8f, 0.8f);
  p.AddBurst(Burst(0, 10));
  p.AddBurst(Burst(0.5f, 2, 3, 0.1f));  // 2 at 0.5, 0.6 and 0.7
  p.Play();
  Frames(1);
  EXPECT_EQ(p.ParticleCount(), 10u);
  // The clock is at about 0.57: the first ten and the pair born at 0.5.
  Seconds(0.55f);
  EXPECT_EQ(p.ParticleCount(), 12u);
  // At about 0.77 the pairs of 0.6 and 0.7 have joined: 10 + 3 * 2 = 16.
  Seconds(0.2f);
  EXPECT_EQ(p.ParticleCount(), 16u);
  Seconds(0.1f);  // 0.86 s: the first ten have lived their 0.8 s
  EXPECT_EQ(p.ParticleCount(), 6u);
  EXPECT_TRUE(p.IsAlive());
  // At about 1.57 the last pair, born at 0.7, is past its end at 1.5, and the single cycle of 1 s
  // is over.
  Seconds(0.7f);
  EXPECT_EQ(p.ParticleCount(), 0u);
  EXPECT_FALSE(p.IsEmitting());
  EXPECT_FALSE(p.IsAlive());
}

TEST_F(ParticleTest, RateLoopsAndTheCap) {
  ParticleSystem& p = Make();
  p.SetDuration(0.5f);
  p.SetLooping(true);
  p.SetRate(60);
  p.SetLifetime(0.5f, 0.5f);
  p.SetMaxParticles(100);
  p.AddBurst(Burst(0, 5));  // again at the start of every loop
  p.Play();
  Seconds(0.25f);
  EXPECT_NEAR(static_cast<int>(p.ParticleCount()), 5 + 15, 1);
  // At 1.25 s the burst of 1.0 is alive and that of 0.5 has died, leaving 60 * 0.5 + 5 = 35, well
  // under the cap of 100.
  Seconds(1);
  // Steady state: half a second of rate plus the latest loop's burst.
  EXPECT_NEAR(static_cast<int>(p.ParticleCount()), 30 + 5, 2);

  ParticleSystem& capped = Make("capped");
  capped.SetMaxParticles(8);
  capped.AddBurst(Burst(0, 20));
  capped.Play();
  Frames(1);
  EXPECT_EQ(capped.ParticleCount(), 8u);
  EXPECT_EQ(capped.Particles().size(), 8u);
}

TEST_F(ParticleTest, SimulateIsTheSameForTheSameSeed) {
  auto setUp = [&](const char* name, std::uint32_t seed) -> ParticleSystem& {
    ParticleSystem& p = Make(name);
    p.SetRandomSeed(seed);
    p.SetRate(40);
    p.SetLifetime(0.5f, 1.5f);
    p.SetStartSpeed(1, 3);
    p.SetStartSize(0.1f, 0.4f);
    p.SetGravity(0.5f);
    return p;
  };
  auto snapshot = [](const ParticleSystem& p) {
    std::vector<float> v;
    for (auto& q : p.Particles()) {
      v.insert(v.end(), {q.position.x, q.position.y, q.position.z, q.size, q.rotation, q.color.a});
    }
    return v;
  };
  ParticleSystem& a = setUp("a", 7);
  ParticleSystem& b = setUp("b", 7);
  ParticleSystem& c = setUp("c", 8);
  a.Simulate(1.3f);
  b.Simulate(1.3f);
  c.Simulate(1.3f);
  // At 40 a second and a shortest life of 0.5 s, about 20 are alive at the least, so the snapshots
  // compare a real crowd.
  ASSERT_GT(a.ParticleCount(), 20u);
  EXPECT_EQ(snapshot(a), snapshot(b));
  EXPECT_NE(snapshot(a), snapshot(c));
  // Simulate leaves it paused; simulating again from the start repeats it exactly.
  auto first = snapshot(a);
  // Were the system not paused, these ten frames would move the particles and change the snapshot.
  Frames(10);
  EXPECT_EQ(snapshot(a), first);
  a.Simulate(1.3f);
  EXPECT_EQ(snapshot(a), first);
  // Onwards, without restart, it moves on from where it was.
  a.Simulate(0.1f, true, false);
  EXPECT_NE(snapshot(a), first);
}

TEST_F(ParticleTest, PauseStopAndClear) {
  ParticleSystem& p = Make();
  p.SetLifetime(0.6f, 0.6f);
  p.SetRate(30);
  p.Play();
  // Shorter than the 0.6 s lifetime, so none of the roughly 15 has died when n is taken.
  Seconds(0.5f);
  std::size_t n = p.ParticleCount();
  p.Pause();
  Seconds(0.5f);
  EXPECT_EQ(p.ParticleCount(), n);
  EXPECT_TRUE(p.IsAlive());
  p.Play();  // resumes
  EXPECT_TRUE(p.IsPlaying());
  p.Stop();
  EXPECT_FALSE(p.IsEmitting());
  // The pause did not age them, so the oldest are now about 0.8 s old. Those born in the first 0.2
  // s are gone and the rest remain.
  Seconds(0.3f);
  EXPECT_GT(p.ParticleCount(), 0u);  // those alive live on
  EXPECT_LT(p.ParticleCount(), n);
  Seconds(1);
  EXPECT_FALSE(p.IsAlive());

  p.Play();
  Seconds(0.5f);
  std::size_t before = p.ParticleCount();
  p.Stop();
  p.Play();  // emits again; those alive are kept
  EXPECT_EQ(p.ParticleCount(), before);
  p.Stop(true, true);
  EXPECT_EQ(p.ParticleCount(), 0u);
  EXPECT_FALSE(p.IsAlive());
}

TEST_F(ParticleTest, SteppedOnwardsAOneShotEffectEndsAndStaysEnded) {
  ParticleSystem& p = Make();
  p.SetDuration(0.2f);
  p.SetLooping(false);
  p.SetLifetime(0.3f, 0.3f);
  p.AddBurst(Burst(0, 4));
  p.Simulate(0.1f);  // looks a tenth of a second old, and waits
  EXPECT_EQ(p.ParticleCount(), 4u);
  int aliveFrames = 0;
  for (int i = 0; i < 60; ++i) {
    // The system is paused, so only this call moves it. If the frame after it moved it too, the
    // burst would die in about half the steps.
    p.Simulate(1.0f / 60, true, false);
    Frames(1);
    if (p.IsAlive()) aliveFrames++;
  }
  // The first Simulate used 0.1 s of the 0.3 s life; the 0.2 s left is 12 steps of a sixtieth.
  EXPECT_NEAR(aliveFrames, 12, 1);  // the burst dies 0.2 s later and nothing starts again
  EXPECT_EQ(p.ParticleCount(), 0u);
}

TEST_F(ParticleTest, ShapesSpacesAndChildren) {
  struct Case {
    ParticleShapeType type;
    float radius, angle;
  };
  for (Case c : {Case{ParticleShapeType::Cone, 0.5f, 30}, Case{ParticleShapeType::Circle, 2, 0},
                 Case{ParticleShapeType::Box, 0, 0}, Case{ParticleShapeType::Point, 0, 0}}) {
    ParticleSystem& p = Make();
    p.SetShape(ParticleShape{c.type, c.radius, c.angle, Vec3(2, 0, 4)});
    p.SetStartSpeed(1, 1);
    // Longer than the 0.5 s simulated, so the whole burst is still there to be measured.
    p.SetLifetime(5, 5);
    p.AddBurst(Burst(0, 50));
    p.Simulate(0.5f);
    for (auto& q : p.Particles()) {
      // Each has moved half a unit from where it was born on the shape.
      Vec3 at = q.position;
      switch (c.type) {
        case ParticleShapeType::Cone: {
          // Directions lie within 30 degrees of straight up. The least height is 0.5 * cos 30 =
          // 0.433, and the widest reach is the 0.5 radius plus 0.5 * sin 30, or 0.75.
          EXPECT_GE(at.y, 0.5f * std::cos(30 * 0.0174533f) - 1e-4f);
          EXPECT_LE(std::hypot(at.x, at.z), 0.5f + 0.5f * std::sin(30 * 0.0174533f) + 1e-4f);
          break;
        }
        case ParticleShapeType::Circle:
          EXPECT_NEAR(at.y, 0, 1e-5f);
          // Motion stays in the flat plane, so the reach is the radius of 2 plus the half unit
          // moved.
          EXPECT_LE(std::hypot(at.x, at.z), 2.5f + 1e-4f);
          break;
        case ParticleShapeType::Box:
          // The box is centred on the emitter, so a size of 2 by 4 reaches 1 and 2 to each side.
          // Particles leave straight up, which keeps x and z within it.
          EXPECT_LE(std::abs(at.x), 1 + 1e-5f);
          EXPECT_LE(std::abs(at.z), 2 + 1e-5f);
          EXPECT_NEAR(at.y, 0.5f, 1e-5f);
          break;
        case ParticleShapeType::Point: EXPECT_NEAR(glm::length(at), 0.5f, 1e-4f); break;
      }
    }
    Destroy(p.Object());
  }
  Frames(1);

  // World-space particles stay where they were born when the emitter moves; local ones go with it.
  ParticleSystem& local = Make("local");
  ParticleSystem& world = Make("world");
  world.SetSimulationSpace(SimulationSpace::World);
  for (ParticleSystem* p : {&local, &world}) {
    // A box of no size and a speed of 0 put the particle exactly on the emitter, so its position
    // shows the emitter's move and nothing else.
    p->SetShape(ParticleShape{ParticleShapeType::Box, 0, 0, Vec3(0)});
    p->SetStartSpeed(0, 0);
    p->SetLifetime(5, 5);
    p->AddBurst(Burst(0, 1));
    p->Play();
  }
  // The particles must be born before the emitters move, or the world-space one would start at 5
  // too.
  Frames(1);
  local.Object().SetPosition({5, 0, 0});
  world.Object().SetPosition({5, 0, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(local.Particles()[0].position.x, 5);
  EXPECT_FLOAT_EQ(world.Particles()[0].position.x, 0);

  // Play and Stop reach the systems below, and IsAlive counts them.
  ParticleSystem& parent = Make("parent");
  SceneObject& childObject = SceneObject::Create("child", &parent.Object());
  childObject.SetActive(false);
  auto& child = childObject.AddComponent<ParticleSystem>();
  child.SetPlayOnAwake(false);
  child.SetRate(0);
  childObject.SetActive(true);
  EXPECT_FALSE(child.IsPlaying());
  child.SetLifetime(0.5f, 0.5f);
  child.AddBurst(Burst(0, 3));
  parent.SetDuration(0.1f);
  parent.SetLooping(false);
  parent.Play();
  EXPECT_TRUE(child.IsPlaying());
  Seconds(0.3f);
  // The parent has no burst and its 0.1 s is over, so only the child's three particles, which live
  // 0.5 s, keep the pair alive.
  EXPECT_EQ(parent.ParticleCount(), 0u);
  EXPECT_FALSE(parent.IsAlive(false));
  EXPECT_TRUE(parent.IsAlive());
  parent.Stop(true, true);
  EXPECT_FALSE(parent.IsAlive());
}

TEST_F(ParticleTest, AuthoredRampsOfColourAndSize) {
  SceneObject& o = SceneObject::Create("fx");
  o.SetActive(false);
  auto& p = o.AddComponent<ParticleSystem>();
  anim_support::ReadFields(p, R"(
duration: 2
looping: false
playOnAwake: true
lifetime: [1, 1]
startSize: [2, 2]
startColor: ["#ff0000"]
rate: 0
bursts: [{time: 0, count: 1}]
shape: {type: Point}
colorOverLifetime: [{t: 0, color: "#ffffffff"}, {t: 1, color: "#00ffff00"}]
sizeOverLifetime: [{t: 0, v: 1}, {t: 1, v: 0.5}]
simulationSpace: World
)");
  o.SetActive(true);  // plays on being shown
  Seconds(0.5f);
  ASSERT_EQ(p.ParticleCount(), 1u);
  const ParticleView& v = p.Particles()[0];
  // Half way through its life the size ramp is at 0.75, and 2 * 0.75 = 1.5. The tolerance is a
  // little over one frame's change.
  EXPECT_NEAR(v.size, 1.5f, 0.02f);
  EXPECT_NEAR(v.color.a, 0.5f, 0.02f);
  EXPECT_NEAR(v.color.r, 0.5f, 0.02f);  // red start tinted towards cyan
  // The ramp multiplies the start colour, so its full green still gives 0 on pure red.
  EXPECT_FLOAT_EQ(v.color.g, 0);
}

TEST_F(ParticleTest, ALongSimulationKeepsThePhaseOfItsCycle) {
  ParticleSystem& loop = Make("loop");
  loop.SetDuration(1);
  loop.SetRate(30);
  loop.SetLifetime(0.5f, 0.5f);
  loop.AddBurst(Burst(0.25f, 7));
  loop.Simulate(3600.3f);  // in phase with a clock that ran for an hour
  EXPECT_NEAR(loop.Time(), 0.3f, 0.01f);
  // At 0.3 into the cycle, the rate has 30 * 0.5 = 15 alive and the burst of 0.25 adds 7. The
  // burst a cycle earlier is long dead.
  EXPECT_NEAR(static_cast<int>(loop.ParticleCount()), 15 + 7, 2);

  ParticleSystem& once = Make("once");
  once.SetDuration(1);
  once.SetLooping(false);
  once.SetRate(30);
  once.Simulate(100);
  EXPECT_FALSE(once.IsAlive());
  // A system that does not loop stops its time at the duration instead of running on to 100.
  EXPECT_FLOAT_EQ(once.Time(), 1);
}

TEST_F(ParticleTest, SimulationSpeedScalesTheSystemsClock) {
  struct Case {
    float speed;
    float lifetime;  // a 0.9 s particle's life on the clock
  };
  for (Case c : {Case{1, 0.9f}, Case{3, 0.3f}, Case{0.6f, 1.5f}}) {
    SCOPED_TRACE(c.speed);
    ParticleSystem& p = Make();
    p.SetDuration(1);
    p.SetLooping(false);
    p.SetLifetime(0.9f, 0.9f);
    p.AddBurst(Burst(0, 5));
    p.SetSimulationSpeed(c.speed);
    p.Play();
    Frames(1);
    EXPECT_EQ(p.ParticleCount(), 5u);
    // With the first frame this ends about 0.03 s before the particles die; the next 0.1 s goes
    // about 0.07 s beyond.
    Seconds(c.lifetime - 0.05f);
    EXPECT_EQ(p.ParticleCount(), 5u);
    Seconds(0.1f);
    EXPECT_EQ(p.ParticleCount(), 0u);
  }
  // A negative speed stands the system still rather than running it backwards.
  ParticleSystem& p = Make();
  p.SetSimulationSpeed(-1);
  EXPECT_EQ(p.SimulationSpeed(), 0);
}
