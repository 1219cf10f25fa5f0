/*
 * Drives tween components through an animator and checks when a run starts, ends, is stopped or is
 * replaced. The fixture creates one object and offers builders that attach a tween component with
 * a single linear entry. Tests put those components in an animator's list and play them by name;
 * entries with that name form one run, which ends with its longest entry or, in the sequential
 * animator, after the last one in turn. Time is moved by hand, so each wait is picked to fall
 * between two known end points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "framework/presentation/tween_animator.h"
#include "support/engine_fixture.h"

using namespace CorvatApp;
using engine::SceneObject;
using engine::Vec3;
using engine::tween::Ease;

namespace {

class TweenAnimatorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, so the badge is created in an engine that is already set up.
    EngineTest::SetUp();
    badge = &SceneObject::Create("Badge");
  }
  SceneObject* badge = nullptr;

  // A tween component on `o` with one linear entry, `info` named and timed.
  template <class C, class Info>
  C& AddTween(SceneObject& o, const char* name, float duration, Info info) {
    // `info` is a by-value copy, so the caller's settings stay as they were; name, duration and
    // ease set here override whatever it carried.
    info.tweenName = name;
    info.duration = duration;
    info.easeType = Ease::Linear;
    auto& c = o.AddComponent<C>();
    c.tweens.push_back(info);
    return c;
  }
  TweenFade& AddFade(SceneObject& o, const char* name, float duration, float from, float to) {
    // The fade works on the group's alpha, so the group is added before the tween. Call this once
    // per object, or it would get a second group.
    o.AddComponent<engine::ui::CanvasGroup>();
    TweenFadeInfo info;
    info.from = from;
    info.to = to;
    return AddTween<TweenFade>(o, name, duration, info);
  }
  TweenScale& AddScale(SceneObject& o, const char* name, float duration, Vec3 from, Vec3 to) {
    TweenScaleInfo info;
    info.from = from;
    info.to = to;
    return AddTween<TweenScale>(o, name, duration, info);
  }
  TweenMove& AddMove(SceneObject& o, const char* name, float duration, Vec3 to, bool relative) {
    // No start value is given: a move begins wherever the object stands when played.
    TweenMoveInfo info;
    info.to = to;
    info.isRelative = relative;
    return AddTween<TweenMove>(o, name, duration, info);
  }
};

TEST_F(TweenAnimatorTest, ARunCompletesOnceWhenItsLongestEntryHasEnded) {
  SceneObject& root = *badge;
  SceneObject& a = SceneObject::Create("A", &root);
  SceneObject& b = SceneObject::Create("B", &root);
  auto& animator = root.AddComponent<TweenAnimator>();
  animator.tweeners = {&AddFade(a, "Show", 0.3f, 0, 1), &AddScale(b, "Show", 0.5f, Vec3(0), Vec3(1))};

  int completions = 0;
  engine::rx::Disposables subs;
  animator.PlayTweenAsObservable("Show").Subscribe(subs, [&] { ++completions; });
  EXPECT_TRUE(animator.IsOnAnimation().Value());
  EXPECT_FLOAT_EQ(a.GetComponent<engine::ui::CanvasGroup>()->alpha, 0) << "the start value is applied at once";

  // At 0.4 s the 0.3 s fade is over and the 0.5 s scale is not; the next wait reaches 0.55 s, past
  // both.
  Seconds(0.4f);
  EXPECT_EQ(completions, 0) << "the fade has ended, the scale has not";
  EXPECT_TRUE(animator.IsOnAnimation().Value());
  Seconds(0.15f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(animator.IsOnAnimation().Value());
  // The extra second would expose a second completion coming late from either entry.
  Seconds(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenAnimatorTest, StopTweenLeavesEndValuesAndCompletesTheRun) {
  SceneObject& root = *badge;
  auto& animator = root.AddComponent<TweenAnimator>();
  // The entries last 1 s and 2 s, so at the stop after 0.2 s both are still under way and only a
  // jump can give their end values.
  animator.tweeners = {&AddFade(root, "Close", 1, 1, 0), &AddScale(root, "Close", 2, Vec3(1), Vec3(0.5f))};
  bool completed = false, ended = false;
  engine::rx::Disposables subs;
  animator.PlayTweenAsObservable("Close").Subscribe(
      subs, [&] { completed = true; }, [&] { ended = true; });
  Seconds(0.2f);

  // Stopping counts as finishing: the subscriber gets its value and the end of the stream within
  // this call, without another frame.
  animator.StopTween();
  EXPECT_TRUE(completed);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(animator.IsOnAnimation().Value());
  EXPECT_FLOAT_EQ(root.GetComponent<engine::ui::CanvasGroup>()->alpha, 0);
  EXPECT_FLOAT_EQ(root.LocalScale().x, 0.5f);
}

TEST_F(TweenAnimatorTest, ANameNoComponentHasCompletesAtOnce) {
  SceneObject& root = *badge;
  auto& animator = root.AddComponent<TweenAnimator>();
  animator.tweeners = {&AddScale(root, "Show", 0.5f, Vec3(0), Vec3(1))};
  bool completed = false;
  engine::rx::Disposables subs;
  // No entry is called "Hit", so the run is empty and completes inside the subscription. Had
  // "Show" been started by mistake, the scale would have dropped to its start value 0.
  animator.PlayTweenAsObservable("Hit").Subscribe(subs, [&] { completed = true; });
  EXPECT_TRUE(completed);
  EXPECT_FALSE(animator.IsOnAnimation().Value());
  EXPECT_FLOAT_EQ(root.LocalScale().x, 1) << "nothing was started";
}

TEST_F(TweenAnimatorTest, PlayThenFollowsTheRunOrRunsAtOnceWithoutAnAnimator) {
  engine::rx::Disposables wait;
  std::vector<std::string> calls;
  TweenAnimator::PlayThen(nullptr, "Show", wait, [&] { calls.push_back("alone"); });
  EXPECT_EQ(calls, std::vector<std::string>{"alone"}) << "no animator: at once";

  SceneObject& root = *badge;
  auto& animator = root.AddComponent<TweenAnimator>();
  animator.tweeners = {&AddFade(root, "Show", 0.5f, 0, 1), &AddScale(root, "Close", 0.5f, Vec3(1), Vec3(0))};
  // Cleared so that the later checks see only calls made through the animator.
  calls.clear();
  TweenAnimator::PlayThen(&animator, "Show", wait, [&] { calls.push_back("shown"); });
  Seconds(0.2f);
  // Both calls share `wait`, and the second drops the callback of the first. Show would have ended
  // at 0.5 s, Close ends at 0.2 + 0.5 = 0.7 s. At 0.6 s nothing may have been called, and at 0.8 s
  // only "closed".
  TweenAnimator::PlayThen(&animator, "Close", wait, [&] { calls.push_back("closed"); });
  Seconds(0.4f);
  EXPECT_TRUE(calls.empty()) << "the close runs for 0.5 s";
  Seconds(0.2f);
  EXPECT_EQ(calls, std::vector<std::string>{"closed"}) << "the second call replaced the first";
}

TEST_F(TweenAnimatorTest, ARelativeMovePlayedTwiceEndsTwiceAway) {
  SceneObject& root = *badge;
  root.SetLocalPosition(Vec3(1, 0, 0));
  auto& animator = root.AddComponent<TweenAnimator>();
  animator.tweeners = {&AddMove(root, "Show", 0.2f, Vec3(0, 2, 0), true)};
  animator.PlayTween("Show");
  Seconds(0.3f);
  // The offset is added to the position at this play, not to the one at the first: y goes 0, 2, 4
  // while x stays 1. The 0.3 s wait lets the 0.2 s move end first, so no partial offset is left.
  animator.PlayTween("Show");
  Seconds(0.3f);
  EXPECT_NEAR(root.LocalPosition().x, 1, 1e-4);
  EXPECT_NEAR(root.LocalPosition().y, 4, 1e-4);
}

TEST_F(TweenAnimatorTest, APunchIgnoresTheDelayItsSistersWaitFor) {
  SceneObject& root = *badge;
  auto& punch = root.AddComponent<TweenPunchScale>();
  TweenPunchScaleInfo p;
  p.tweenName = "Hit";
  p.shakePunch = Vec3(0.5f);
  // Two seconds keep the punch running through the whole test, which looks at 0.25 s and 1.25 s.
  p.shakeDuration = 2;
  p.shakeVibrato = 2;
  punch.tweens.push_back(p);
  SceneObject& child = SceneObject::Create("Child", &root);
  auto& animator = root.AddComponent<TweenAnimator>();
  animator.tweeners = {&punch, &AddMove(child, "Hit", 0.5f, Vec3(3, 0, 0), false)};

  // The delay of 1 s holds back the move but not the punch. At 1.25 s the move has run for 0.25 of
  // its 0.5 s, so x is above 0 and still short of 3.
  animator.PlayTween("Hit", 1);
  Seconds(0.25f);
  EXPECT_NE(root.LocalScale().x, 1) << "the punch has started";
  // The local position is read because the punch scales the parent, which would also shift the
  // child in world space.
  EXPECT_FLOAT_EQ(child.LocalPosition().x, 0) << "the move waits for its delay";
  Seconds(1.0f);
  EXPECT_GT(child.LocalPosition().x, 0);
}

TEST_F(TweenAnimatorTest, ResetPutsDefaultsBackButNotBeforeTheFirstPlay) {
  SceneObject& root = *badge;
  root.SetLocalScale(Vec3(2));
  auto& animator = root.AddComponent<TweenAnimator>();
  auto& scale = AddScale(root, "Show", 0.5f, Vec3(0), Vec3(1));
  animator.tweeners = {&scale};
  // The scale is changed from 2 to 3 after the component was added, so the final check tells a
  // default captured at the first play (3) from one captured at creation (2).
  root.SetLocalScale(Vec3(3));
  animator.ResetTween();
  EXPECT_FLOAT_EQ(root.LocalScale().x, 3) << "nothing was captured yet";

  animator.PlayTween("Show");
  Seconds(1);
  // The tween left the scale at 1, so the reset has to bring back 3.
  animator.ResetTween();
  EXPECT_FLOAT_EQ(root.LocalScale().x, 3) << "the default is the scale at the first play";
}

TEST_F(TweenAnimatorTest, ASequencePlaysEntriesInTurnAndAnEndlessOneNeverCompletes) {
  SceneObject& root = *badge;
  auto& seq = root.AddComponent<TweenSequentialAnimator>();
  SceneObject& a = SceneObject::Create("A", &root);
  SceneObject& b = SceneObject::Create("B", &root);
  seq.tweeners = {&AddScale(a, "Show", 0.5f, Vec3(0), Vec3(1)), &AddScale(b, "Show", 0.5f, Vec3(0), Vec3(1))};
  seq.PlayTween("Show");
  Seconds(0.5f);
  EXPECT_NEAR(a.LocalScale().x, 1, 1e-4);
  // The second object already shows its start value 0 instead of the default 1, although its
  // growth has barely begun.
  EXPECT_NEAR(b.LocalScale().x, 0, 1e-3) << "the second entry waits for the first";
  Seconds(0.55f);
  EXPECT_NEAR(b.LocalScale().x, 1, 1e-4);

  auto& rotate = root.AddComponent<TweenRotate>();
  TweenRotateInfo r;
  r.tweenName = "Spin";
  r.duration = 0.2f;
  r.endValue = Vec3(0, 0, 90);
  // A count of -1 repeats without end, so the sequence never gets past this entry.
  r.loopCount = -1;
  rotate.tweens.push_back(r);
  auto& endless = root.AddComponent<TweenSequentialAnimator>();
  endless.tweeners = {&AddFade(a, "Spin", 0.1f, 0, 1), &rotate};
  bool emitted = false;
  engine::rx::Disposables subs;
  endless.PlayAsObservable("Spin").Subscribe(subs, [&] { emitted = true; });
  // After the 0.1 s fade this leaves room for about 14 turns of 0.2 s, so finishing one turn must
  // not count as completion.
  Seconds(3);
  EXPECT_FALSE(emitted);
}

TEST_F(TweenAnimatorTest, APoolMakesInstancesOfItsTemplateUnderItsParent) {
  SceneObject& original = SceneObject::Create("Popup");
  original.AddComponent<TweenAnimator>();
  // The template is switched off, yet a rented instance must come out active.
  original.SetActive(false);
  SceneObject& layer = SceneObject::Create("Layer");
  TweenAnimatorPool pool;
  pool.SetInfo(Prefab{nullptr, &original}, &layer);
  TweenAnimator& rented = pool.Rent();
  EXPECT_EQ(rented.Object().Parent(), &layer);
  EXPECT_TRUE(rented.Object().ActiveSelf());
  pool.Return(rented);
  EXPECT_FALSE(rented.Object().ActiveSelf());
  // The returned instance is handed out again instead of a new copy, so the addresses match.
  EXPECT_EQ(&pool.Rent(), &rented);
}

}  // namespace
