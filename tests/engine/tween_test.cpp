/*
 * Runs tweens on live scene objects: each test sets a tween up through chained setters, advances
 * engine time with the fixture's Seconds or Frames, and reads back transforms, callback counters
 * and IsActive. Callbacks write to locals of the test, so they can still be read after the objects
 * or the engine are gone. The easing test needs no scene and calls Evaluate directly.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::tween;

namespace {
using TweenTest = testing_support::EngineTest;
}

TEST_F(TweenTest, MovesWithEaseDelayAndCompletion) {
  SceneObject& o = SceneObject::Create("o");
  int completed = 0;
  // The delay comes before the one second of motion, so x runs from 0 to 10 between 0.5 s and 1.5
  // s and is 5 at 1.0 s.
  LocalMove(o, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { completed++; });
  Seconds(0.5f);
  EXPECT_NEAR(o.LocalPosition().x, 0, 0.2f);
  Seconds(0.5f);
  EXPECT_NEAR(o.LocalPosition().x, 5, 0.2f);
  // The extra 0.1 s carries time past the end at 1.5 s, so the final value can be compared
  // exactly.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(o.LocalPosition().x, 10);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, LoopsYoyoAndIncremental) {
  SceneObject& a = SceneObject::Create("a");
  SceneObject& b = SceneObject::Create("b");
  LocalMove(a, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  LocalMove(b, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Incremental);
  // Both end after 2 x 0.5 s. Yoyo plays its second loop back to 0, while Incremental starts it
  // from 1 and reaches 2.
  Seconds(1.1f);
  EXPECT_NEAR(a.LocalPosition().x, 0, 1e-4);
  EXPECT_NEAR(b.LocalPosition().x, 2, 1e-4);
}

TEST_F(TweenTest, KillCompleteAndTargetDeath) {
  SceneObject& o = SceneObject::Create("o");
  int done = 0;
  Tween t = Scale(o, {3, 3, 3}, 2.0f).OnComplete([&] { done++; });
  Seconds(0.5f);
  // Passing true finishes the tween first: the scale jumps to 3 and OnComplete runs, though 1.5 s
  // remained.
  t.Kill(true);
  EXPECT_FLOAT_EQ(o.LocalScale().x, 3);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(t.IsActive());

  // A tween whose target or owner is gone ends, and its callbacks, which
  // belong to the dead, do not run.
  SceneObject& doomed = SceneObject::Create("d");
  int killed = 0;
  Tween orphan = LocalMove(doomed, {5, 5, 5}, 1.0f).OnKill([&] { killed++; });
  Destroy(doomed);
  Frames(2);
  EXPECT_FALSE(orphan.IsActive());
  EXPECT_EQ(killed, 0);
  SceneObject& target = SceneObject::Create("t");
  SceneObject& owner = SceneObject::Create("o");
  int completed = 0;
  // The target stays alive here; losing the owner alone must end the tween. The 0.5 s wait
  // outlasts its 0.2 s, so a surviving tween would have counted.
  Tween owned = LocalMove(target, {1, 0, 0}, 0.2f).SetOwner(&owner).OnComplete([&] { completed++; });
  Destroy(owner);
  Seconds(0.5f);
  EXPECT_FALSE(owned.IsActive());
  EXPECT_EQ(completed, 0);

  // The same when the whole engine goes with its tweens still running.
  SceneObject& last = SceneObject::Create("last");
  int ended = 0;
  Tween slow = LocalMove(last, {1, 0, 0}, 5.0f).OnKill([&] { ended++; });
  auto whenDone = slow.CompletedAsObservable().Subscribe([] {}, [&] { ended++; });
  Seconds(0.1f);

  Tween endless = LocalMove(o, {1, 1, 1}, 0.2f).SetLoops(-1);
  endless.Complete();
  EXPECT_TRUE(endless.IsActive());  // a tween that loops for ever cannot complete
  endless.Kill();
  // The slow tween is still running here, and neither its kill callback nor its stream's end may
  // count.
  engine_.reset();
  EXPECT_EQ(ended, 0);
}

TEST_F(TweenTest, UnscaledRunsWhilePaused) {
  SceneObject& a = SceneObject::Create("a");
  SceneObject& b = SceneObject::Create("b");
  LocalMove(a, {1, 0, 0}, 0.5f);
  LocalMove(b, {1, 0, 0}, 0.5f).SetUnscaled();
  Time::SetScale(0);
  Seconds(1);
  EXPECT_FLOAT_EQ(a.LocalPosition().x, 0);
  EXPECT_FLOAT_EQ(b.LocalPosition().x, 1);
}

TEST_F(TweenTest, SequencesAppendJoinIntervalsAndCallbacks) {
  SceneObject& o = SceneObject::Create("o");
  std::vector<std::string> order;
  // Timeline: move 0 to 0.2 s, joined scale 0 to 0.4, callback at 0.4, pause to 0.6, second move
  // to 0.8.
  Tween seq = Sequence(&o);
  seq.Append(LocalMove(o, {1, 0, 0}, 0.2f).SetEase(Ease::Linear))
      .Join(Scale(o, {2, 2, 2}, 0.4f))
      .AppendCallback([&] { order.push_back("mid"); })
      .AppendInterval(0.2f)
      .Append(LocalMove(o, {1, 1, 0}, 0.2f).SetEase(Ease::Linear))
      .OnComplete([&] { order.push_back("done"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 0.8f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(o.LocalPosition().x, 1);
  EXPECT_TRUE(order.empty());
  Seconds(0.6f);
  EXPECT_EQ(order, (std::vector<std::string>{"mid", "done"}));
  EXPECT_FLOAT_EQ(o.LocalPosition().y, 1);
  EXPECT_FLOAT_EQ(o.LocalScale().x, 2);
}

TEST_F(TweenTest, PunchReturnsToStartAndCompletionStreamEmitsOnce) {
  SceneObject& o = SceneObject::Create("o");
  Tween t = PunchScale(o, {0.5f, 0.5f, 0.5f}, 0.4f, 6, 1);
  int emitted = 0;
  bool closed = false;
  auto sub = t.CompletedAsObservable().Subscribe([&] { emitted++; }, [&] { closed = true; });
  Seconds(0.1f);
  EXPECT_NE(o.LocalScale().x, 1);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(o.LocalScale().x, 1);
  EXPECT_EQ(emitted, 1);
  EXPECT_TRUE(closed);
}

TEST_F(TweenTest, EasesMeetTheirEnds) {
  // The range relies on Flash being the last enumerator.
  for (int e = 0; e <= static_cast<int>(Ease::Flash); ++e) {
    EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0), 0) << e;
    EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1), 1) << e;
  }
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-6);
}
