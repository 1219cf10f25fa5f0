/*
 * Exercises what happens to waits, handlers, tweens, preloads and worker jobs when their owner is
 * destroyed, their source ends early or their own code throws. Apart from the Subject test, which
 * runs synchronously, each test sets up its case, steps the engine with Frames or Seconds, and
 * then reads what is left: observer counts, a Ref, a position or recorded values. Destroy is
 * followed by frames before anything is checked.
 */
#include <gtest/gtest.h>

#include "engine/rx/frame.h"
#include "engine/rx/object_pool.h"
#include "engine/rx/routine.h"
#include "engine/rx/subject.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

struct Waiter : Component {
  int woke = 0;
  rx::Routine WaitForever() {
    // The filter rejects every update, so this wait can end only by being dropped.
    co_await rx::WaitFor(rx::EveryUpdate().Where([](const rx::Unit&) { return false; }));
    woke++;
  }
};

struct Adder : Component {
  void OnDisable() override {
    // Made while its object is on the way out: it must go with it.
    SceneObject::Create("late child", &Object()).AddComponent<Adder>();
  }
};

struct Plain : Component {};

struct Pool : rx::ObjectPool<Plain> {
  Plain& CreateInstance() override { return SceneObject::Create("p").AddComponent<Plain>(); }
};

using LifetimeTest = testing_support::EngineTest;

}  // namespace

TEST_F(LifetimeTest, ARoutineWaitingOnAStreamLetsGoWhenItsOwnerGoes) {
  auto& w = SceneObject::Create("w").AddComponent<Waiter>();
  w.StartRoutine(w.WaitForever());
  Frames(2);
  // Checked before Destroy, so that the zero below means the wait was released and not that it
  // never began.
  EXPECT_EQ(engine_->Streams().ObserverCount(rx::FramePhase::Update), 1u);
  Destroy(w.Object());
  Frames(3);
  EXPECT_EQ(engine_->Streams().ObserverCount(rx::FramePhase::Update), 0u);
}

TEST_F(LifetimeTest, ASourceMayCompleteFromInsideTheHandlerItFeeds) {
  rx::Subject<int> s;
  std::vector<int> got;
  bool done = false;
  // Take(2) would let the second value through; only the OnCompleted call inside the handler keeps
  // got at one entry.
  auto sub = s.AsObservable().Take(2).Subscribe(
      [&](int v) {
        got.push_back(v);
        s.OnCompleted();
      },
      [&] { done = true; });
  s.OnNext(1);
  s.OnNext(2);
  EXPECT_EQ(got, (std::vector<int>{1}));
  EXPECT_TRUE(done);
}

TEST_F(LifetimeTest, WhatDisableHooksAddToADyingSubtreeGoesWithIt) {
  SceneObject& root = SceneObject::Create("root");
  SceneObject::Create("child", &root).AddComponent<Adder>();
  // Taken while root is alive; after the frames below only the Ref may be asked, not the
  // reference.
  Ref<SceneObject> r(&root);
  Destroy(root);
  Frames(2);
  EXPECT_FALSE(r);
}

TEST_F(LifetimeTest, LoopingSequencesPlayTheirChildrenAgain) {
  SceneObject& o = SceneObject::Create("o");
  tween::Tween seq = tween::Sequence(&o);
  seq.Append(tween::LocalMove(o, {1, 0, 0}, 0.25f).SetEase(tween::Ease::Linear))
      .Append(tween::LocalMove(o, {0, 0, 0}, 0.25f).SetEase(tween::Ease::Linear))
      .SetLoops(-1);
  // A loop lasts 0.25 + 0.25 = 0.5 s, so 1.125 s leaves 0.125 s, half of the first move, and
  // linear easing makes that x = 0.5.
  Seconds(1.125f);  // two loops and a quarter: halfway along the first move
  EXPECT_NEAR(o.LocalPosition().x, 0.5f, 0.05f);
  EXPECT_TRUE(seq.IsActive());
}

TEST_F(LifetimeTest, AFailingTweenIsLoggedWithItsPathAndEnds) {
  SceneObject& parent = SceneObject::Create("Board");
  SceneObject& o = SceneObject::Create("Icon", &parent);
  std::vector<std::string> lines;
  auto listen = Log::Listen([&](const LogMessage& m) {
    if (m.level == LogLevel::Error) lines.push_back(m.text);
  });
  tween::Tween bad = tween::To(
      &o, [] { return 0.0f; }, [](float) { throw std::runtime_error("setter failed"); }, 1.0f, 0.5f);
  tween::LocalMove(o, {1, 0, 0}, 0.1f);  // the others go on
  ExpectErrors(1);
  // Shorter than the failing tween's 0.5 s, so it can be inactive only because it threw, yet long
  // enough for the 0.1 s move to finish.
  Seconds(0.3f);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_FLOAT_EQ(o.LocalPosition().x, 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Board/Icon"), std::string::npos);
}

TEST_F(LifetimeTest, APoolThatGoesStopsItsPreload) {
  // Declared outside the block so that the subscription outlives the pool and cannot be what stops
  // the preload.
  rx::Subscription preload;
  {
    Pool pool;
    preload = pool.PreloadAsync(100, 1).Subscribe([] {});
    Frames(2);
  }
  Frames(3);  // the routine must not touch the pool that went
}

TEST_F(LifetimeTest, AJobPostedFromAWorkerIsDueAfterTheJobThatPostedIt) {
  std::vector<std::uint64_t> arrivals;
  ThreadPool& worker = engine_->Worker();
  // The inner job is posted from the outer job's work, not from its completion handler;
  // arrivals[0] is the outer completion, arrivals[1] the inner.
  worker.Run([&] { worker.Run([] {}, [&] { arrivals.push_back(Time::FrameCount()); }); },
             [&] { arrivals.push_back(Time::FrameCount()); });
  Frames(10);
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[1], arrivals[0] + ThreadPool::kDeterministicFrames);
}
