// The field objects' pool: first in first out, hooks run on every rent and
// return, shrinking by ratio, preloading spread over frames with its errors
// delivered to the subscriber, the failures of a disposed or full pool, and
// the parked pool that keeps returned objects active far above the field.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "framework/field/pool/parked_object_pool.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp::Harvest;

class Pooled : public engine::Component {
 public:
  // Taken from `made` when the pool creates the instance, so ids run from 1 in order of creation
  // and the log can be read by them.
  int id = 0;
  int rents = 0;
  int returns = 0;
};

// Logs the rent and return hooks in the order the pool calls them. Clearing is only counted, so a
// log entry during a clear comes from another hook.
class CountingPool : public CustomObjectPool<Pooled> {
 public:
  int made = 0;
  int cleared = 0;
  // Unbounded unless a test lowers it; `MaxPoolCount` reads it afresh, so it may be set after
  // construction.
  int max = std::numeric_limits<int>::max();
  std::vector<std::string> log;

  int MaxPoolCount() const override { return max; }

 protected:
  Pooled& CreateInstance() override {
    auto& p = engine::SceneObject::Create("Pooled").AddComponent<Pooled>();
    p.id = ++made;
    return p;
  }
  void OnBeforeRent(Pooled& p) override {
    ++p.rents;
    log.push_back("rent " + std::to_string(p.id));
  }
  void OnBeforeReturn(Pooled& p) override {
    ++p.returns;
    log.push_back("return " + std::to_string(p.id));
  }
  void OnClear(Pooled& p) override {
    ++cleared;
    // The base hook must still run, because the clearing test expects the object itself to be gone
    // afterwards.
    CustomObjectPool::OnClear(p);
  }
};

class CustomObjectPoolTest : public testing_support::EngineTest {
 protected:
  // `n` instances made and returned.
  std::vector<Pooled*> Fill(CountingPool& pool, int n) {
    // Every rent comes before the first return; returning inside the first loop would hand the
    // same instance out again and again. Returns follow rent order, so `out[0]` is the oldest idle
    // instance.
    std::vector<Pooled*> out;
    for (int i = 0; i < n; ++i)
      out.push_back(&pool.Rent());
    for (Pooled* p : out)
      pool.Return(p);
    return out;
  }
};

TEST_F(CustomObjectPoolTest, RentsTheOldestReturnedAndMakesOnlyWhenNoneIsIdle) {
  CountingPool pool;
  EXPECT_EQ(pool.Count(), 0);
  Pooled& first = pool.Rent();
  EXPECT_EQ(first.rents, 1) << "a new instance passes OnBeforeRent too";
  Pooled& second = pool.Rent();
  // Returned in the reverse of creation order, so that "oldest" can only mean longest idle:
  // instance 2 has to come out before instance 1.
  pool.Return(&second);
  pool.Return(&first);
  EXPECT_EQ(pool.Count(), 2);
  EXPECT_EQ(&pool.Rent(), &second);
  EXPECT_EQ(&pool.Rent(), &first);
  EXPECT_EQ(pool.made, 2);
  EXPECT_EQ(pool.log, (std::vector<std::string>{"rent 1", "rent 2", "return 2", "return 1", "rent 2", "rent 1"}));
}

TEST_F(CustomObjectPoolTest, AnIdleInstanceDestroyedElsewhereIsNeitherCountedNorHandedOut) {
  CountingPool pool;
  auto idle = Fill(pool, 3);
  engine::Destroy(idle[0]->Object());
  Frames(1);
  // One on its way out this frame counts as gone too.
  engine::Destroy(idle[1]->Object());
  EXPECT_EQ(pool.Count(), 1);
  EXPECT_EQ(&pool.Rent(), idle[2]);
  pool.Return(idle[2]);

  // One idle instance is left, so a target of 3 needs two more and `made` goes from 3 to 5. The
  // threshold of 3 covers both in the step run by `Subscribe`, which is why no frame passes before
  // the checks.
  auto sub = pool.PreloadAsync(3, 3).Subscribe([](const PoolPreloadResult&) {});
  EXPECT_EQ(pool.Count(), 3) << "a preload makes good what went";
  EXPECT_EQ(pool.made, 5);
}

TEST_F(CustomObjectPoolTest, ShrinkKeepsTheRatioOrTheMinimum) {
  struct Case {
    int idle;
    float ratio;
    int minSize;
    int left;
  };
  // 10 x 0.5 leaves 5, above the minimum of 2, while 3 x 0.5 falls below it and 2 stay. Ratio 1.5
  // acts as 1 and -1 as 0, and 4 x 0.26 = 1.04 leaves 1.
  for (Case c : {Case{10, 0.5f, 2, 5}, Case{3, 0.5f, 2, 2}, Case{10, 1.5f, 0, 10}, Case{10, -1.0f, 0, 0},
                 Case{10, 0.0f, 3, 3}, Case{4, 0.26f, 0, 1}}) {
    CountingPool pool;
    Fill(pool, c.idle);
    pool.Shrink(c.ratio, c.minSize, false);
    EXPECT_EQ(pool.Count(), c.left) << c.idle << " idle, ratio " << c.ratio << ", at least " << c.minSize;
    EXPECT_EQ(pool.cleared, c.idle - c.left);
  }
  CountingPool empty;
  empty.Shrink(0, 0, false);
  EXPECT_EQ(empty.cleared, 0);
}

TEST_F(CustomObjectPoolTest, ClearDestroysTheIdleInstancesOldestFirst) {
  CountingPool pool;
  auto idle = Fill(pool, 3);
  engine::Ref<Pooled> first(idle[0]);
  pool.log.clear();
  // With `true` each instance passes `OnBeforeRent` before it is cleared, hence the "rent" entries
  // in a log emptied just above; their order shows the oldest going first.
  pool.Clear(true);
  EXPECT_EQ(pool.Count(), 0);
  EXPECT_EQ(pool.log, (std::vector<std::string>{"rent 1", "rent 2", "rent 3"}));
  Frames(1);
  EXPECT_FALSE(first);
}

TEST_F(CustomObjectPoolTest, RefusedCallsFailWithTheirMessageAndChangeNothing) {
  CountingPool pool;
  // A return is refused once it would bring the count up to the maximum: with 2 idle, a third
  // would make 3. A limit of 3 therefore holds two idle instances.
  pool.max = 3;
  auto idle = Fill(pool, 2);
  Pooled& third = engine::SceneObject::Create("Extra").AddComponent<Pooled>();
  try {
    pool.Return(&third);
    FAIL() << "a full pool took an instance";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Reached Max PoolSize");
  }
  // The limit is tested before the hook runs, so a refused instance has not been told that it was
  // returned.
  EXPECT_EQ(third.returns, 0);
  EXPECT_EQ(pool.Count(), 2);
  try {
    pool.Return(nullptr);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "instance");
  }

  pool.Dispose();
  // A second disposal is allowed and does nothing more: `cleared` stays at 2.
  pool.Dispose();
  EXPECT_TRUE(pool.IsDisposed());
  EXPECT_EQ(pool.Count(), 0) << "disposal clears the idle instances";
  EXPECT_EQ(pool.cleared, 2);
  // The unary plus turns each lambda into a plain function pointer; two lambdas have different
  // types and could not share one initializer list.
  for (auto call : {+[](CountingPool& p) { p.Rent(); },
                    +[](CountingPool& p) { p.Return(&engine::SceneObject::Create("Late").AddComponent<Pooled>()); }}) {
    try {
      call(pool);
      FAIL();
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "ObjectPool was already disposed.");
    }
  }
}

TEST_F(CustomObjectPoolTest, PreloadMakesAtMostTheThresholdAFrameThenEmitsOnce) {
  CountingPool pool;
  int emitted = 0;
  bool completed = false;
  auto sub = pool.PreloadAsync(50, 1).Subscribe(
      [&](const PoolPreloadResult& r) {
        EXPECT_TRUE(r.Succeeded());
        ++emitted;
      },
      [&] { completed = true; });
  EXPECT_EQ(pool.made, 1) << "the first step runs at once";
  for (int frame = 2; frame <= 50; ++frame) {
    Frames(1);
    ASSERT_EQ(pool.made, frame);
    EXPECT_EQ(emitted, 0);
  }
  // The fiftieth instance is made on frame 50, but the result comes one step later, when the
  // preload finds the count already reached.
  Frames(1);
  EXPECT_EQ(emitted, 1);
  EXPECT_TRUE(completed);
  EXPECT_EQ(pool.Count(), 50);
  // The log opens with fifty returns and no rents: preloaded instances go straight into the pool
  // without passing `OnBeforeRent`.
  for (int i = 1; i <= 50; ++i)
    ASSERT_EQ(pool.log[static_cast<std::size_t>(i - 1)], "return " + std::to_string(i)) << "each passes OnBeforeReturn";

  // Already full: done at once, nothing made.
  auto again = pool.PreloadAsync(50, 1).Subscribe([&](const PoolPreloadResult&) { ++emitted; });
  EXPECT_EQ(emitted, 2);
  EXPECT_EQ(pool.made, 50);
}

TEST_F(CustomObjectPoolTest, PreloadHandsItsErrorToTheSubscriberAndStops) {
  CountingPool pool;
  pool.max = 4;
  std::vector<PoolPreloadResult> results;
  // The first step makes two and the next frame adds a third; the fourth is refused because it
  // would reach the maximum of 4. The remaining frames show that the error arrives once and
  // nothing is retried.
  auto sub = pool.PreloadAsync(10, 2).Subscribe([&](const PoolPreloadResult& r) { results.push_back(r); });
  Frames(5);
  ASSERT_EQ(results.size(), 1u);
  ASSERT_FALSE(results[0].Succeeded());
  try {
    std::rethrow_exception(results[0].error);
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Reached Max PoolSize");
  }
  EXPECT_EQ(pool.Count(), 3);
}

TEST_F(CustomObjectPoolTest, DisposingThePreloadStopsIt) {
  CountingPool pool;
  {
    // The subscription lives only in this block. One instance is made on subscribing and one in
    // each of two frames, so 3 is final once `sub` is destroyed.
    auto sub = pool.PreloadAsync(10, 1).Subscribe([](const PoolPreloadResult&) {});
    Frames(2);
  }
  Frames(5);
  EXPECT_EQ(pool.made, 3);
}

TEST_F(CustomObjectPoolTest, TheShrinkTimerShrinksEachIntervalAndEndsAfterDisposal) {
  CountingPool pool;
  Fill(pool, 8);
  auto timer = pool.StartShrinkTimer(1.0f, 0.5f, 1, false);
  // The extra 0.05 s carries the clock past the first interval, and the next full second then ends
  // just past the second one: 8, 4, 2.
  Seconds(1.05f);
  EXPECT_EQ(pool.Count(), 4);
  Seconds(1.0f);
  EXPECT_EQ(pool.Count(), 2);
  pool.Dispose();
  // Read after `Dispose`, which clears the two remaining instances itself; only later clears by
  // the timer would change it.
  const int cleared = pool.cleared;
  Seconds(3.0f);
  EXPECT_EQ(pool.cleared, cleared);
}

class ParkedPool : public ParkedObjectPool<Pooled> {
 public:
  using ParkedObjectPool::ParkedObjectPool;
  int setUp = 0;

 protected:
  // Numbers the instances by preparation, so `setUp` staying at 1 shows that renting again does
  // not prepare an instance twice.
  void SetUpInstance(Pooled& p) override { p.id = ++setUp; }
};

TEST_F(CustomObjectPoolTest, AParkedPoolKeepsReturnedObjectsActiveUnderItsParentAtThePark) {
  auto& factory = engine::SceneObject::Create("Factory");
  // Away from the origin, so the later check on the local position shows that the park is measured
  // from the parent and not in world space.
  factory.SetPosition({3, 0, 1});
  auto& original = engine::SceneObject::Create("Original");
  original.AddComponent<Pooled>();
  original.SetActive(false);
  CorvatApp::Prefab prefab;
  prefab.original = &original;
  ParkedPool pool(prefab, &factory);

  Pooled& p = pool.Rent();
  EXPECT_EQ(p.id, 1) << "a new instance is prepared by the concrete pool";
  EXPECT_EQ(p.Object().Parent(), &factory);
  auto& field = engine::SceneObject::Create("Field");
  p.Object().SetParent(&field);
  p.Object().SetLocalPosition({1, 0, 2});

  pool.Return(&p);
  EXPECT_EQ(p.Object().Parent(), &factory);
  EXPECT_TRUE(p.Object().ActiveSelf());
  EXPECT_EQ(p.Object().LocalPosition(), engine::Vec3(0, 200, 0));
  EXPECT_EQ(&pool.Rent(), &p);
  EXPECT_TRUE(p.Object().ActiveSelf());
  EXPECT_EQ(pool.setUp, 1);
}

}  // namespace
