/*
 * Calls the pointer handlers and step methods of menu items directly and counts or collects what
 * their event invokers raise. The finger count comes from the fixture through the menu services,
 * so a test can change it between a press and its release. Timed behaviour is driven by stepping
 * frames or seconds, and the long press and the sliding head are run at time scale 0 to show that
 * they do not depend on scaled time.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"

#include "engine/core/time.h"
#include "framework/menu/menu_button_transition.h"
#include "framework/menu/menu_common_view.h"
#include "framework/menu/menu_items.h"
#include "framework/menu/menu_services.h"
#include "support/engine_fixture.h"

using namespace CorvatApp;
using engine::SceneObject;

namespace {

class MenuItemsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Reads `touches` at each call, so a later assignment takes effect at once. The lambda
    // captures the fixture, which is why TearDown resets the services.
    MenuServices::TouchCountSource() = [this] { return touches; };
  }
  void TearDown() override {
    MenuServices::Reset();
    EngineTest::TearDown();
  }
  // Counts what an invoker raises.
  EventInvoker& Counted(SceneObject& o, int& count) {
    auto& inv = SceneObject::Create("Invoker", &o).AddComponent<EventInvoker>();
    // Holds the counter by reference, tied to the invoker's lifetime; the caller's variable must
    // still exist whenever the invoker raises.
    inv.events.AsObservable().Subscribe(inv.Lifetime(), [&count] { ++count; });
    return inv;
  }
  MenuItemSingleButton& Button(int& runs) {
    SceneObject& o = SceneObject::Create("Button");
    auto& b = o.AddComponent<MenuItemSingleButton>();
    b.eventInvoker = &Counted(o, runs);
    return b;
  }
  engine::ui::PointerEventData e;
  int touches = 1;
};

TEST_F(MenuItemsTest, AShortPressRunsTheButtonAndAPressWithASecondFingerIsIgnored) {
  int runs = 0;
  auto& b = Button(runs);
  b.OnPointerEnter(e);
  b.OnPointerDown(e);
  Frames(3);
  b.OnPointerUp(e);
  EXPECT_EQ(runs, 1);

  // The second finger counts at the press. It is gone again before the release, so only the
  // refused press can explain why nothing runs.
  touches = 2;
  b.OnPointerDown(e);
  EXPECT_FALSE(b.IsButtonPressedAtEvent());
  touches = 1;
  b.OnPointerUp(e);
  EXPECT_EQ(runs, 1) << "its release does nothing";

  // This press is accepted, with one finger down; leaving the button before the release is what
  // cancels the run.
  b.OnPointerDown(e);
  b.OnPointerExit(e);
  b.OnPointerUp(e);
  EXPECT_EQ(runs, 1) << "released outside the button";
}

TEST_F(MenuItemsTest, ALongPressRepeatsUntilReleaseAlsoWhilePaused) {
  // With scaled time stopped, the press can only become long by real time.
  engine::Time::SetScale(0);
  // The end invoker decides what a release after a long press does: without one the button runs
  // (runs 1, ends 0), with one only the end is raised (runs 0, ends 1).
  for (bool withEnd : {false, true}) {
    int runs = 0, repeats = 0, ends = 0, longPressed = 0;
    auto& b = Button(runs);
    b.longPressEventInvoker = &Counted(b.Object(), repeats);
    if (withEnd) b.longPressEndEventInvoker = &Counted(b.Object(), ends);
    b.OnLongPressedAsObservable().Subscribe(b.Lifetime(), [&] { ++longPressed; });
    b.OnPointerEnter(e);
    b.OnPointerDown(e);
    // After 0.45 s the press is still short and after 0.55 s it is long, so the threshold lies
    // between the two.
    Seconds(0.45f);
    EXPECT_FALSE(b.IsLongPress());
    Seconds(0.1f);
    EXPECT_TRUE(b.IsLongPress());
    int at = repeats;
    Frames(5);
    EXPECT_GE(repeats - at, 5) << "every frame";
    b.OnPointerUp(e);
    Frames(3);
    EXPECT_EQ(longPressed, 1);
    EXPECT_EQ(ends, withEnd ? 1 : 0);
    EXPECT_EQ(runs, withEnd ? 0 : 1) << "without an end invoker the release still runs the button";
    // A fresh baseline taken after the release: three more frames must add nothing to it.
    at = repeats;
    Frames(3);
    EXPECT_EQ(repeats, at);
  }
  engine::Time::SetScale(1);
}

TEST_F(MenuItemsTest, ASelectorWrapsOrStopsAndReportsItsValues) {
  SceneObject& o = SceneObject::Create("Selector");
  auto& s = o.AddComponent<MenuItemSelector>();
  s.texts = {"A", "B", "C"};
  auto& inv = o.AddComponent<EventInvoker>();
  s.eventInvoker = &inv;
  std::vector<int> raised;
  inv.intValueEvents.AsObservable().Subscribe(inv.Lifetime(), [&](int v) { raised.push_back(v); });

  std::vector<int> seen;
  // Three steps over three entries visit 1 and 2 and then wrap to 0.
  for (int i = 0; i < 3; ++i) {
    s.Next();
    seen.push_back(s.Selector());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
  // In direct mode the target's text shows the entry itself.
  auto& shown = SceneObject::Create("Shown", &o).AddComponent<engine::ui::Text>();
  s.selectorTransitionType = MenuItemSelector::SelectorTransitionType::DirectText;
  s.selectorTarget = &shown.Object();
  // Steps back from 0, wrapping to the last entry, index 2, whose text is C.
  s.Prev();
  EXPECT_EQ(s.Selector(), 2);
  EXPECT_EQ(shown.text, "C");

  // The selector stands on the last entry, so with looping off Next has nowhere to go.
  s.isLoop = false;
  raised.clear();
  s.Next();
  EXPECT_EQ(s.Selector(), 2);
  EXPECT_TRUE(raised.empty()) << "a stuck step raises nothing";

  // With a value list the event carries the value and not the index: from position 1, Next moves
  // to 2 and raises 30.
  s.SelectorValueList = {10, 20, 30};
  s.SetSelector(1);
  EXPECT_TRUE(raised.empty()) << "setting the position raises nothing";
  s.Next();
  EXPECT_EQ(raised, std::vector<int>{30});
}

TEST_F(MenuItemsTest, ASliderItemStepsClampedAndReportsItsRelease) {
  SceneObject& o = SceneObject::Create("SliderItem");
  auto& item = o.AddComponent<MenuItemSlider>();
  SceneObject& so = SceneObject::Create("Slider", &o);
  auto& slider = so.AddComponent<MenuSlider>();
  auto& relay = so.AddComponent<SliderDownUpEvent>();
  item.slider = &slider;
  auto& inv = o.AddComponent<EventInvoker>();
  item.eventInvoker = &inv;
  std::vector<float> raised;
  int ups = 0;
  inv.floatValueEvents.AsObservable().Subscribe(inv.Lifetime(), [&](float v) { raised.push_back(v); });
  relay.upEvents.AsObservable().Subscribe(relay.Lifetime(), [&] { ++ups; });

  // Close enough to the end that one step overshoots: 0.995 + 0.01 = 1.005 is clamped to 1 and
  // raised, and the second step changes nothing.
  item.SetSliderValue(0.995f);
  EXPECT_TRUE(raised.empty());
  item.ContinuousNext(0.01f);
  item.ContinuousNext(0.01f);
  EXPECT_EQ(raised, std::vector<float>{1.0f}) << "at 1 it raises nothing";
  // Ending a held step raises the up event of the relay on the slider's object, just as letting go
  // of the handle would, though no pointer was involved.
  item.ContinuousNextEnd();
  EXPECT_EQ(ups, 1);

  touches = 2;
  slider.OnPointerDown(e);
  EXPECT_FALSE(slider.IsButtonPressedAtEvent());
}

}  // namespace

namespace {

TEST_F(MenuItemsTest, AButtonsLookFollowsItsPressAndTheHighlightSwitch) {
  int runs = 0;
  auto& b = Button(runs);
  auto& look = b.Object().AddComponent<MenuButtonTransition>();
  SceneObject& on = SceneObject::Create("On", &b.Object());
  look.onCanvasGroup = &on.AddComponent<engine::ui::CanvasGroup>();
  look.scalingTarget = &b.Object();
  Frames(10);
  EXPECT_FLOAT_EQ(look.onCanvasGroup.Get()->alpha, 0);
  EXPECT_FLOAT_EQ(b.Object().LocalScale().x, 1);

  b.OnPointerDown(e);
  Frames(10);
  EXPECT_FLOAT_EQ(look.onCanvasGroup.Get()->alpha, 1);
  EXPECT_NEAR(b.Object().LocalScale().x, 1.05f, 1e-4);
  // The switch is flipped while the button is still pressed, so the highlight has to vanish within
  // a frame and without a release.
  look.rpIsEnebleHighlight.SetValue(false);
  Frames(1);
  EXPECT_FLOAT_EQ(look.onCanvasGroup.Get()->alpha, 0) << "no pressed look";
  EXPECT_NEAR(b.Object().LocalScale().x, 1.05f, 1e-4) << "the scale still follows the press";
}

TEST_F(MenuItemsTest, TheHeadSlidesInOnRealTimeWithTheInputOffMeanwhile) {
  engine::Time::SetScale(0);
  SceneObject& screen = SceneObject::Create("Screen");
  auto& group = screen.AddComponent<engine::ui::CanvasGroup>();
  SceneObject& head = SceneObject::Create("Head", &screen);
  // x = 100 is the resting place: the head starts to the left of it and must come back to exactly
  // this position.
  head.SetLocalPosition(engine::Vec3(100, 0, 0));
  auto& headGroup = head.AddComponent<engine::ui::CanvasGroup>();
  auto& view = screen.AddComponent<MenuCommonView>();
  view.rootCanvasGroup = &group;
  view.currentHead = &head;
  view.IsAllowUnBelongActiveScene = true;  // a test object lies in no loaded scene
  Frames(1);
  EXPECT_FALSE(view.IsEnableInput());
  EXPECT_LT(head.LocalPosition().x, 100);
  EXPECT_LT(headGroup.alpha, 1);
  // Long enough for slide and fade to finish; input opens again only with the head at rest.
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(head.LocalPosition().x, 100);
  EXPECT_FLOAT_EQ(headGroup.alpha, 1);
  EXPECT_TRUE(view.IsEnableInput());
  EXPECT_TRUE(group.interactable);
  engine::Time::SetScale(1);
}

}  // namespace
