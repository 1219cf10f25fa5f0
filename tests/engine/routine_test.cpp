/*
 * Runs coroutines frame by frame and compares what they write to a shared trace with the expected
 * order. A routine runs up to its first wait inside the call that starts it, so entries can appear
 * before a frame passes. The trace is a global that the fixture empties before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/routine.h"
#include "engine/scene/world.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::rx;

namespace {

std::vector<std::string> trace;

Routine Child(int n) {
  trace.push_back("child " + std::to_string(n));
  co_await NextFrame();
  trace.push_back("child done " + std::to_string(n));
}

Routine Parent() {
  trace.push_back("start");
  co_await Child(1);
  co_await WaitSeconds(0.5f);
  trace.push_back("after wait");
  co_await Child(2);
  trace.push_back("end");
}

struct Runner : Component {
  bool flag = false;
  int steps = 0;
  Routine Loop() {
    for (;;) {
      steps++;
      co_await NextFrame();
    }
  }
  Routine WaitFlag() {
    co_await WaitUntil([this] { return flag; });
    trace.push_back("flag");
  }
  // Destroy takes effect later, so the entry after it is still written; the routine is dropped at
  // its next wait.
  Routine KillSelf() {
    co_await NextFrame();
    Destroy(Object());
    trace.push_back("still running until the next wait");
    co_await NextFrame();
    trace.push_back("never");
  }
};

struct RoutineTest : testing_support::EngineTest {
  void SetUp() override {
    EngineTest::SetUp();
    trace.clear();
  }
};

}  // namespace

TEST_F(RoutineTest, StartsAtOnceNestsAndWaits) {
  RoutineHandle h = StartRoutine(Parent(), nullptr);
  EXPECT_EQ(trace, (std::vector<std::string>{"start", "child 1"}));
  Frames(1);
  EXPECT_EQ(trace.back(), "child done 1");
  Seconds(0.4f);
  EXPECT_EQ(trace.back(), "child done 1");
  // The bound keeps a wait that fails to end from looping forever: 0.4 s plus 12 frames of 1/60 s
  // is 0.6 s, past the 0.5 s wait.
  for (int i = 0; i < 12 && trace.back() == "child done 1"; ++i)
    Frames(1);
  // The wait ended on a frame at 0.5 s, and the second child ran inside it at once.
  EXPECT_EQ(trace.back(), "child 2");
  EXPECT_NEAR(engine::Time::Elapsed(), 0.5 + 1.0 / 60, 1.0 / 60);
  Frames(1);
  EXPECT_EQ(trace.back(), "end");
  EXPECT_FALSE(h.Running());
}

TEST_F(RoutineTest, ConditionIsTestedAtOnceThenEachFrame) {
  auto& r = SceneObject::Create("r").AddComponent<Runner>();
  r.flag = true;
  r.StartRoutine(r.WaitFlag());
  EXPECT_EQ(trace, (std::vector<std::string>{"flag"}));
  r.flag = false;
  trace.clear();
  r.StartRoutine(r.WaitFlag());
  Frames(2);
  EXPECT_TRUE(trace.empty());
  r.flag = true;
  Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"flag"}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
  auto& r = SceneObject::Create("r").AddComponent<Runner>();
  r.StartRoutine(r.Loop());
  Frames(3);
  // Reactivating the object must not revive the loop, so this count has to stand still.
  int steps = r.steps;
  r.Object().SetActive(false);  // deactivation stops them
  r.Object().SetActive(true);
  Frames(3);
  EXPECT_EQ(r.steps, steps);
  r.StartRoutine(r.KillSelf());
  Frames(4);
  EXPECT_EQ(trace, (std::vector<std::string>{"still running until the next wait"}));
}

TEST_F(RoutineTest, FromRoutineEmitsAtTheEndAndStopsOnDispose) {
  int done = 0;
  auto s = FromRoutine([] { return Child(7); }).Subscribe([&] { done++; });
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(done, 1);
  trace.clear();
  auto t = FromRoutine([] { return Parent(); }).Subscribe([&] { done++; });
  // Subscribing already ran Parent into its first child. Disposal ends the nested child as well,
  // so "child done 1" never appears.
  t.Dispose();
  Seconds(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"start", "child 1"}));
}

TEST_F(RoutineTest, WaitsOnAStream) {
  Subject<int> s;
  std::optional<int> got;
  // The coroutine reaches s and got through this closure, so r must outlive the running routine; a
  // temporary lambda would leave it dangling.
  auto r = [&]() -> Routine { got = co_await WaitFor(s.AsObservable()); };
  RoutineHandle h = StartRoutine(r(), nullptr);
  // Starting the routine has already subscribed it, so a value sent before the next frame is not
  // lost.
  s.OnNext(9);
  Frames(1);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, 9);
}
