/*
 * Covers the life of things that outlast a single frame: scenes, timers, tweens, routines, pooled
 * objects and worker results, along with the repeatability of random numbers. Small components and
 * a scene source built in code stand in for content. Work is started, frames are stepped, and the
 * tests then check both what arrived and that nothing was left running. Most checks depend on
 * exact frame counts, so adding or removing a step changes what they prove.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/core/random.h"
#include "engine/rx/frame.h"
#include "engine/rx/object_pool.h"
#include "engine/rx/routine.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Keeps one of each kind of long-running work alive, so that unloading its scene has to stop all
// of them.
struct Busy : Component {
  rx::Disposables disposables{this};
  int ticks = 0;
  void OnStart() override {
    // The callbacks write through this, so none of them may run once the component is gone.
    // Passing the disposables ties each subscription to the component's life.
    rx::Timer(10).Subscribe(disposables, [this] { ticks += 100; });
    rx::EveryUpdate().Subscribe(disposables, [this] { ticks++; });
    tween::LocalMove(Object(), {5, 0, 0}, 10);
    StartRoutine(Loop());
  }
  rx::Routine Loop() {
    // The routine never ends by itself, so only the removal of its owner can stop it.
    for (;;)
      co_await rx::WaitSeconds(0.1f);
  }
};

// Builds a scene of busy objects by code, as the content database would.
struct BusySource : SceneSource {
  // Any other name is refused, which is what makes the load of "Nowhere" fail later on.
  bool HasScene(std::string_view name) const override { return name == "Busy"; }
  void BuildScene(std::string_view, Scene& scene) override {
    std::vector<std::unique_ptr<SceneObject>> roots;
    for (int i = 0; i < 3; ++i) {
      auto o = World::Get().CreateDetached("busy");
      o->AddComponent<Busy>();
      roots.push_back(std::move(o));
    }
    // The objects are built detached and handed over together, ownership included, so they join
    // the scene complete with their components.
    World::Get().AttachRoots(std::move(roots), scene);
  }
};

struct Pooled : Component {};
struct PooledPool : rx::ObjectPool<Pooled> {
  // Counts creations, while the pool's own Count tells how many instances are waiting. The
  // difference shows whether an instance was reused.
  int made = 0;
  Pooled& CreateInstance() override {
    made++;
    return SceneObject::Create("pooled").AddComponent<Pooled>();
  }
};

using WorldTest = testing_support::EngineTest;

}  // namespace

TEST_F(WorldTest, UnloadingASceneWithLiveTimersTweensAndRoutinesIsSafe) {
  BusySource source;
  World().SetSceneSource(&source);
  auto load = World().LoadSceneAsync("Busy");
  EXPECT_FALSE(load->Done());  // asynchronous: there from a later frame on
  Frames(1);
  ASSERT_TRUE(load->Done());
  World().SetActiveScene(load->GetScene());
  // Lets the components start and their timers, tweens and routines get under way before the scene
  // goes.
  Frames(30);
  auto unload = World().UnloadSceneAsync("Busy");
  Frames(1);
  EXPECT_TRUE(unload->Done());
  EXPECT_EQ(World().FindScene("Busy"), nullptr);
  EXPECT_EQ(engine_->Tweens().ActiveCount(), 0u);
  // Longer than the 10 seconds of the timer and the tween, so one that had survived the unload
  // would have come due by now.
  Seconds(11);
  EXPECT_EQ(engine_->Streams().ObserverCount(rx::FramePhase::Update), 0u);
  auto missing = World().LoadSceneAsync("Nowhere");
  Frames(1);
  EXPECT_TRUE(missing->Failed());
}

TEST_F(WorldTest, TheSameSeedGivesTheSameRun) {
  auto run = [](std::uint64_t seed) {
    EngineOptions o;
    o.seed = seed;
    o.deterministic = true;
    std::vector<std::uint32_t> out;
    Engine e(o);
    e.SetDrawing(false);
    // The subscription is declared after the engine and is therefore destroyed before it. Each
    // tick records one number from the rules stream.
    auto sub = rx::Interval(0.05f).Subscribe([&](std::int64_t) { out.push_back(Random::Rules().Next()); });
    for (int i = 0; i < 120; ++i)
      e.StepFixed();
    // A single draw from the visual stream at the end makes the comparison cover both generators.
    out.push_back(static_cast<std::uint32_t>(Random::Visual().Range(0, 1000)));
    return out;
  };
  engine_.reset();  // one engine at a time
  auto a = run(7), b = run(7), c = run(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Keeps the equality above from being met by runs in which the interval hardly fired.
  EXPECT_GT(a.size(), 30u);
}

TEST_F(WorldTest, PoolsRentReturnAndPreloadOverFrames) {
  PooledPool pool;
  int done = 0;
  // Five are wanted at two per frame. Two are made at once, two on the next frame and the last one
  // on the frame after.
  auto s = pool.PreloadAsync(5, 2).Subscribe([&] { done++; });
  EXPECT_EQ(pool.Count(), 2);
  Frames(2);
  EXPECT_EQ(pool.Count(), 5);
  EXPECT_EQ(done, 1);
  Pooled& p = pool.Rent();
  EXPECT_TRUE(p.Object().ActiveSelf());
  EXPECT_EQ(pool.Count(), 4);
  pool.Return(p);
  EXPECT_FALSE(p.Object().ActiveSelf());
  EXPECT_EQ(pool.made, 5);
  // Handed back twice, it is still rented out once.
  pool.Return(p);
  EXPECT_EQ(pool.Count(), 5);
  Pooled* rented[5];
  for (Pooled*& r : rented)
    r = &pool.Rent();
  // A set drops duplicates, so five entries prove that the double return did not queue one
  // instance twice.
  EXPECT_EQ(std::set<Pooled*>(std::begin(rented), std::end(rented)).size(), 5u);
  pool.Dispose();
  EXPECT_THROW(pool.Rent(), std::logic_error);
}

TEST_F(WorldTest, APoolNeitherCountsNorHandsOutWhatWasDestroyedBehindItsBack) {
  PooledPool pool;
  auto s = pool.PreloadAsync(3, 3).Subscribe([] {});
  ASSERT_EQ(pool.Count(), 3);
  Pooled& rented = pool.Rent();
  Pooled& waiting = pool.Rent();
  // Two of the three are now waiting, this one and the one never rented, and one is still out.
  pool.Return(waiting);
  EXPECT_TRUE(pool.Owns(rented) && pool.Owns(waiting)) << "rented out or waiting, it is the pool's";
  EXPECT_FALSE(pool.Owns(SceneObject::Create("other").AddComponent<Pooled>()));

  // Going at the end of this frame already counts as gone.
  Destroy(waiting.Object());
  EXPECT_FALSE(pool.Owns(waiting));
  EXPECT_EQ(pool.Count(), 1);
  // The destroyed instance is passed over, and the remaining one is handed out instead.
  Pooled& next = pool.Rent();
  EXPECT_NE(&next, &waiting);
  pool.Return(next);

  // A preload makes good what went.
  auto again = pool.PreloadAsync(3, 3).Subscribe([] {});
  // The number asked for is how many should be waiting, not how many to add. One is waiting, so
  // two are made and the total goes from 3 to 5.
  EXPECT_EQ(pool.Count(), 3);
  EXPECT_EQ(pool.made, 5);
  Frames(1);
  Pooled* all[3];
  for (Pooled*& r : all)
    r = &pool.Rent();
  EXPECT_EQ(pool.made, 5) << "nothing more is made while the queue holds enough";
}

TEST_F(WorldTest, AWorkerResultArrivesOnAFixedFrame) {
  std::uint64_t arrived = 0;
  std::uint64_t posted = Time::FrameCount();
  engine_->Worker().Run([] {}, [&] { arrived = Time::FrameCount(); });
  Frames(5);
  // The job is empty, yet its callback is held for a fixed number of frames. The arrival frame
  // thus does not depend on how fast the worker is.
  EXPECT_EQ(arrived, posted + ThreadPool::kDeterministicFrames);
}

TEST_F(WorldTest, RandomRangesWiderThanAnIntStayInside) {
  Random r(99);
  bool low = false, high = false;
  for (int i = 0; i < 200; ++i) {
    // The span of this range does not fit in an int, so a plain subtraction of the bounds would
    // overflow. The upper bound is exclusive.
    const int v = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(v, std::numeric_limits<int>::max());
    low = low || v < 0;
    high = high || v > 0;
  }
  EXPECT_TRUE(low && high);
  // An empty range gives its lower bound.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 6), 5);
}
