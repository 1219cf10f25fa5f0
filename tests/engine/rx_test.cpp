/*
 * Pushes values through reactive streams and compares what the subscribers hear with the expected
 * sequence. A value sent by a Subject or ReactiveProperty reaches its handlers inside the call, so
 * those results are checked at once, while streams tied to time or frames move only when Frames or
 * Seconds advances the engine. Several tests change subscriptions from inside a handler, to pin
 * down the order of nested and outer deliveries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/frame.h"
#include "engine/rx/subject.h"
#include "engine/scene/world.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::rx;

namespace {
// The collection is built with the component as its owner, which is what lets a per-frame stream
// subscribed through it pause while the object is inactive.
struct Holder : Component {
  Disposables disposables{this};
  int ticks = 0;
};
using RxTest = testing_support::EngineTest;
}  // namespace

TEST_F(RxTest, OperatorsCompose) {
  Subject<int> s;
  std::vector<int> got;
  bool completed = false;
  auto sub = s.AsObservable()
                 .Where([](int v) { return v % 2 == 0; })
                 .Select([](int v) { return v * 10; })
                 .DistinctUntilChanged()
                 .Skip(1)
                 .Take(2)
                 .Subscribe([&](int v) { got.push_back(v); }, [&] { completed = true; });
  // Where drops the 3, Select gives 20, 20, 40, 40, 60, 80, and DistinctUntilChanged leaves 20,
  // 40, 60, 80. Skip removes the 20 and Take ends the stream after 40 and 60, so the 80 is not
  // heard and the subject loses its observer.
  for (int v : {2, 2, 3, 4, 4, 6, 8})
    s.OnNext(v);
  EXPECT_EQ(got, (std::vector<int>{40, 60}));
  EXPECT_TRUE(completed);
  EXPECT_FALSE(s.HasObservers());
}

TEST_F(RxTest, ReactivePropertyGivesPresentValueThenChangesOnly) {
  ReactiveProperty<int> p(3);
  std::vector<int> all, changes;
  auto a = p.AsObservable().Subscribe([&](int v) { all.push_back(v); });
  auto c = p.Changes().Subscribe([&](int v) { changes.push_back(v); });
  // Setting the value it already holds is silent; only the forced call below repeats an equal
  // value. The subscription through Changes also misses the initial 3.
  p.SetValue(3);
  p.SetValue(5);
  p.SetValueAndForceNotify(5);
  EXPECT_EQ(all, (std::vector<int>{3, 5, 5}));
  EXPECT_EQ(changes, (std::vector<int>{5, 5}));
}

// A handler that moves the value on (as a mode chain does) starts a round of
// its own; the later handlers of the first round still hear the first value.
TEST_F(RxTest, AValueSetInsideAHandlerDoesNotReachTheRestOfTheRoundInItsPlace) {
  ReactiveProperty<int> p(0);
  std::vector<std::pair<char, int>> heard;
  auto a = p.Changes().Subscribe([&](int v) {
    heard.push_back({'a', v});
    if (v == 1) p.SetValue(2);
  });
  auto b = p.Changes().Subscribe([&](int v) { heard.push_back({'b', v}); });
  p.SetValue(1);
  // The nested round of 2 reaches both handlers before b gets its 1. So the last value b hears is
  // 1 although the property already holds 2: a handler that needs the present state must read
  // Value().
  EXPECT_EQ(heard, (std::vector<std::pair<char, int>>{{'a', 1}, {'a', 2}, {'b', 2}, {'b', 1}}));
  EXPECT_EQ(p.Value(), 2);
}

TEST_F(RxTest, HandlersMayDisposeSubscribeAndFireAgain) {
  Subject<int> s;
  std::vector<int> got;
  Subscription self;
  Subscription late;
  self = s.AsObservable().Subscribe([&](int v) {
    got.push_back(v);
    if (v == 1) {
      self.Dispose();  // disposes itself mid-delivery
      late = s.AsObservable().Subscribe([&](int w) { got.push_back(100 + w); });
      // The first handler is already gone, so this 2 goes to the second subscriber as 12 and then
      // to the new one as 102. The new one never hears the 1, having joined during its delivery.
      s.OnNext(2);  // fired again from inside the handler
    }
  });
  auto other = s.AsObservable().Subscribe([&](int v) { got.push_back(10 + v); });
  s.OnNext(1);
  s.OnNext(3);
  // The new subscriber hears 2 at once; the outer delivery of 1 still reaches
  // the second subscriber, after the nested one.
  EXPECT_EQ(got, (std::vector<int>{1, 12, 102, 11, 13, 103}));
}

// Completion is told in subscription order. A completion handler may dispose
// itself or a later subscriber (who then hears nothing) or subscribe anew (and
// is completed at once).
TEST_F(RxTest, CompletionHandlersMayDisposeAndSubscribe) {
  Subject<int> s;
  std::vector<std::string> heard;
  Subscription first, second, third, late;
  first = s.AsObservable().Subscribe([](int) {},
                                     [&] {
                                       heard.push_back("first");
                                       first.Dispose();
                                       second.Dispose();
                                       // Subscribing to a subject that has completed calls the
                                       // completion handler inside Subscribe, so "late" is
                                       // recorded before "third".
                                       late = s.AsObservable().Subscribe([](int) {}, [&] { heard.push_back("late"); });
                                     });
  second = s.AsObservable().Subscribe([](int) {}, [&] { heard.push_back("second"); });
  third = s.AsObservable().Subscribe([](int) {}, [&] { heard.push_back("third"); });
  s.OnCompleted();
  // Completion is told once; a second call adds nothing.
  s.OnCompleted();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "late", "third"}));
  EXPECT_FALSE(s.HasObservers());
  EXPECT_FALSE(third.Active());
}

TEST_F(RxTest, DisposablesEndTheirSubscriptionsAndOwnerGatesFrames) {
  auto& h = SceneObject::Create("h").AddComponent<Holder>();
  // No handle is kept here: the collection holds the subscription, and clearing it ends the stream
  // even while the owner is active.
  EveryUpdate().Subscribe(h.disposables, [&] { h.ticks++; });
  Frames(3);
  EXPECT_EQ(h.ticks, 3);
  h.Object().SetActive(false);
  Frames(3);
  EXPECT_EQ(h.ticks, 3);  // an inactive owner's per-frame stream waits
  h.Object().SetActive(true);
  Frames(1);
  EXPECT_EQ(h.ticks, 4);
  h.disposables.Clear();
  Frames(2);
  EXPECT_EQ(h.ticks, 4);
}

// What a disposal adds while the collection is cleared stays until the next
// Clear, round after round.
TEST_F(RxTest, WhatAClearAddsStaysForTheNextClear) {
  Disposables d;
  Subject<int> s;
  int heard = 0;
  for (int round = 0; round < 3; ++round) {
    auto addAnother = [&] { d.Add(s.AsObservable().Subscribe([&](int) { heard++; })); };
    // Clear disposes this subscription, which runs addAnother and adds to the very collection
    // being cleared. The newcomer must survive that Clear, hence a count of 1. It has no Finally
    // of its own, so the second Clear leaves the collection empty.
    d.Add(s.AsObservable().Finally(addAnother).Subscribe([](int) {}));
    d.Clear();
    EXPECT_EQ(d.Count(), 1u);
    s.OnNext(0);
    EXPECT_EQ(heard, round + 1);
    d.Clear();
    EXPECT_EQ(d.Count(), 0u);
    s.OnNext(0);
    EXPECT_EQ(heard, round + 1);
  }
}

TEST_F(RxTest, TimersRunOnGameUnscaledOrRealTime) {
  int scaled = 0, unscaled = 0;
  auto a = Timer(0.5f).Subscribe([&] { scaled++; });
  auto b = Timer(0.5f, TimeKind::Unscaled).Subscribe([&] { unscaled++; });
  // At scale 0 game time stands still, so only the unscaled timer fires during the next second.
  // The scaled one still has its full 0.5 s to go, which the later 0.6 s covers.
  Time::SetScale(0);
  Seconds(1);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  Time::SetScale(1);
  Seconds(0.6f);
  EXPECT_EQ(scaled, 1);
}

TEST_F(RxTest, IntervalDelayAndFrameTimers) {
  std::vector<std::int64_t> ticks;
  auto i = Interval(0.1f).Take(3).Subscribe([&](std::int64_t n) { ticks.push_back(n); });
  int delayed = 0;
  Subject<int> s;
  auto d = s.AsObservable().Delay(0.2f).Subscribe([&](int v) { delayed += v; });
  s.OnNext(5);
  int frames = 0;
  auto f = TimerFrame(3).Subscribe([&] { frames = static_cast<int>(Time::FrameCount()); });
  // No frame passes between the subscription and this reading, so a timer of 3 frames must fire at
  // exactly start + 3.
  auto start = Time::FrameCount();
  Seconds(0.15f);
  EXPECT_EQ(delayed, 0);
  Seconds(0.35f);
  // The first tick comes after one full interval and carries 0, so three ticks need about 0.3 s of
  // the 0.5 s that have passed.
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_EQ(delayed, 5);
  EXPECT_EQ(static_cast<std::uint64_t>(frames), start + 3);
}

TEST_F(RxTest, WhenAllMergeCombineLatest) {
  Subject<Unit> a, b;
  int all = 0;
  auto w = WhenAll({a.AsObservable().First(), b.AsObservable().First()}).Subscribe([&] { all++; });
  a.OnNext();
  EXPECT_EQ(all, 0);
  b.OnNext();
  EXPECT_EQ(all, 1);
  int empty = 0;
  // With nothing to wait for, the completion arrives inside Subscribe.
  auto e = WhenAll({}).Subscribe([&] { empty++; });
  EXPECT_EQ(empty, 1);

  ReactiveProperty<int> x(1), y(2);
  std::vector<int> sums;
  auto c = CombineLatest(x.AsObservable(), y.AsObservable(), [](int p, int q) { return p + q; }).Subscribe([&](int v) {
    sums.push_back(v);
  });
  x.SetValue(10);
  // Both properties give their present value on subscribing, yet only one sum comes out, 1 + 2,
  // because nothing is sent until each source has a value. Then 10 + 2 gives 12.
  EXPECT_EQ(sums, (std::vector<int>{3, 12}));

  Subject<int> m1, m2;
  std::vector<int> merged;
  auto m = Merge(m1.AsObservable(), m2.AsObservable()).Subscribe([&](int v) { merged.push_back(v); });
  m2.OnNext(2);
  m1.OnNext(1);
  EXPECT_EQ(merged, (std::vector<int>{2, 1}));
}

TEST_F(RxTest, SelectManyContinueWithTakeUntilAndWatchedValues) {
  Subject<int> outer;
  Subject<Unit> stop;
  std::vector<int> got;
  auto s = outer.AsObservable()
               .SelectMany([](int v) { return Observable<int>::Return(v * 2); })
               .TakeUntil(stop.AsObservable())
               .Subscribe([&](int v) { got.push_back(v); });
  outer.OnNext(1);
  stop.OnNext();
  outer.OnNext(2);
  EXPECT_EQ(got, (std::vector<int>{2}));

  int then = 0;
  auto c = Observable<int>::Return(4)
               .ContinueWith([](int v) { return Observable<int>::Return(v + 1); })
               .Subscribe([&](int v) { then = v; });
  // Return sends its value and completes inside Subscribe, so the result is there without a frame:
  // 4 is passed on and becomes 5.
  EXPECT_EQ(then, 5);

  int value = 0;
  std::vector<int> seen;
  auto watch = ObserveEveryValueChanged([&] { return value; }).Subscribe([&](int v) { seen.push_back(v); });
  Frames(2);
  value = 7;
  Frames(2);
  // The starting value is reported too, and 7 appears once although two frames saw it.
  EXPECT_EQ(seen, (std::vector<int>{0, 7}));
}

TEST_F(RxTest, AThrowingHandlerIsLoggedAndTheStreamGoesOn) {
  Subject<int> s;
  int after = 0;
  auto bad = s.AsObservable().Subscribe([](int) { throw std::runtime_error("handler failed"); });
  auto good = s.AsObservable().Subscribe([&](int) { after++; });
  // The throwing handler stays subscribed, so the two values cost one logged error each.
  ExpectErrors(2);
  s.OnNext(1);
  s.OnNext(2);
  EXPECT_EQ(after, 2);
}
