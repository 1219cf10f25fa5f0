// The help list's scroll aim and easing, and the shipped help screen: it opens
// on the first topic, runs a chosen one by touch or keys, keeps the list
// still while another screen covers it, and follows the keys' focus.

#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "framework/menus/help/help_scroll.h"
#include "framework/menus/help/help_view.h"
#include "framework/text/localized_setters.h"
#include "support/booted_game_fixture.h"

namespace {

using namespace CorvatApp;

// Checks the list's scroll first as plain arithmetic, then in the booted game. HelpScroll::Target
// turns a topic's index and the topic count into a scrollbar value, where 1 is the top and 0 the
// bottom, and HelpScroll::Next moves the bar one frame towards such a value. The screen tests
// reuse Target for the values they expect, so the table here is what ties those to fixed numbers.
// Each of them opens the help over the title, runs or focuses topics, and lets frames pass before
// reading the bar.
TEST(HelpScroll, AimsTheBarSoThatTheChosenTopicIsInView) {
  // With 25 topics the aim drops 0.05 a topic: topic 5 gives 0.75, topic 10 gives 0.5 and topic 20
  // reaches 0. The last topics share the bottom, so 24 gives 0 as well and not a negative value.
  struct Case {
    int selected, count;
    float target;
  } cases[] = {
      {0, 25, 1},
      {10, 25, 0.5f},
      {20, 25, 0},
      {24, 25, 0},
      {5, 25, 0.75f},
      // A list that fits stays at the top, whatever is chosen.
      {0, 5, 1},
      {4, 5, 1},
      {2, 3, 1},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(HelpScroll::Target(c.selected, c.count), c.target) << c.selected << " of " << c.count;
  }
}

TEST(HelpScroll, EasesFromTopToBottomInThirteenFramesAndLandsOnTheTarget) {
  float value = 1;
  int frames = 0;
  // The count includes the step that arrives, since the increment runs before the condition is
  // tested again. The bound of 100 ends the loop if a step never reports arrival.
  for (bool arrived = false; !arrived && frames < 100; ++frames) {
    const HelpScroll::Step step = HelpScroll::Next(value, 0);
    // Strictly less: a step that stalled short of the target would fail here.
    EXPECT_LT(step.value, value);
    value = step.value;
    arrived = step.arrived;
  }
  EXPECT_EQ(frames, 13);
  // An exact comparison, because the last step has to land on the target itself and not merely
  // near it.
  EXPECT_EQ(value, 0.0f);
}

class HelpScreenTest : public testing_support::BootedGameTest {
 protected:
  // Boots to the title and adds the help scene over it, then waits until the scene has settled and
  // the view takes input. The checks here are EXPECTs because an ASSERT cannot be used in a
  // function that returns a value, so a caller must test the result for null before using it.
  HelpView* Open() {
    Boot(nullptr, 5);
    EXPECT_TRUE(Until([&] { return Settled("Title"); }));
    SceneSequencer::AddScene("Scenes/Help/Help.scene.yaml");
    HelpView* view = nullptr;
    EXPECT_TRUE(Until([&] {
      auto all = World().FindObjectsOfType<HelpView>();
      view = all.empty() ? nullptr : all.front();
      return view && Settled("Help") && view->IsEnableControl();
    }));
    return view;
  }
  // An item without the transition component counts as not toggled.
  static bool Toggled(const HelpView& view, std::size_t i) {
    auto* t = view.items[i].Get()->Object().GetComponentInChildren<MenuScrollButtonTransition>(true);
    return t && t->IsToggleButtonSelect;
  }
  // Compares by text id, so the checks do not depend on the language shown.
  static std::string ExplanationId(const HelpView& view) { return view.explanationLocalizedText.Get()->TextId(); }
  // Chooses a topic without a key press. The focus is set before the decision, as the list follows
  // the focused item and both should name the same topic.
  void Run(HelpView& view, int i) {
    engine::ui::EventSystem::Current()->SetSelected(&view.items[static_cast<std::size_t>(i)].Get()->Object());
    view.items[static_cast<std::size_t>(i)].Get()->Decision();
  }
};

TEST_F(HelpScreenTest, OpensOnTheFirstTopicAndShowsAChosenOneWithTheListEasedToIt) {
  HelpView* view = Open();
  ASSERT_NE(view, nullptr);
  const auto& topics = view->helpItemListData->items;
  // Topic 10 is run below, so at least eleven are needed.
  ASSERT_GT(topics.size(), 10u);
  // Items and topics are paired by index from here on.
  ASSERT_EQ(view->items.size(), topics.size());
  EXPECT_EQ(view->viewImage.Get()->sprite, topics[0].viewImage);
  EXPECT_EQ(ExplanationId(*view), topics[0].explanationTextId);
  EXPECT_TRUE(Toggled(*view, 0));
  EXPECT_FALSE(Toggled(*view, 1));
  EXPECT_FLOAT_EQ(view->scrollbar.Get()->Value(), 1);
  // Every topic's label and explanation are in the texts.
  for (std::size_t i = 0; i < topics.size(); ++i) {
    auto* label = view->items[i].Get()->Object().GetComponentInChildren<LocalizedTextSetter>(true);
    EXPECT_EQ(label->TextId(), topics[i].itemTextId);
    EXPECT_TRUE(label->FindText(topics[i].itemTextId).has_value()) << topics[i].itemTextId;
    EXPECT_TRUE(view->explanationLocalizedText.Get()->FindText(topics[i].explanationTextId).has_value())
        << topics[i].explanationTextId;
  }

  Run(*view, 10);
  EXPECT_EQ(view->ShownIndex(), 10);
  EXPECT_EQ(view->viewImage.Get()->sprite, topics[10].viewImage);
  EXPECT_EQ(ExplanationId(*view), topics[10].explanationTextId);
  EXPECT_TRUE(Toggled(*view, 10));
  EXPECT_FALSE(Toggled(*view, 0));
  const float target = HelpScroll::Target(10, static_cast<int>(topics.size()));
  // The aim changes as soon as the topic runs; the bar itself gets there over the next frames.
  EXPECT_FLOAT_EQ(view->TargetScrollbarValue(), target);
  // A full run from top to bottom takes 13 frames, so 30 are enough from any start.
  Frames(30);
  EXPECT_NEAR(view->scrollbar.Get()->Value(), target, 1e-4);
  EXPECT_FALSE(view->IsScrollbarUpdate());

  // Back closes the screen.
  Key("Escape", 30);
  EXPECT_TRUE(World().FindObjectsOfType<HelpView>().empty());
}

TEST_F(HelpScreenTest, TheListHoldsStillWhileAnotherScreenCoversTheHelp) {
  HelpView* view = Open();
  ASSERT_NE(view, nullptr);
  // The last topic lies furthest from the top, which gives the list the longest way to ease.
  const int last = static_cast<int>(view->items.size()) - 1;
  // A topic run as the cover comes in: the list eases only while the help is in front.
  Run(*view, last);
  SceneSequencer::AddScene("Scenes/Help/OperationsManual.scene.yaml");
  ASSERT_TRUE(Until([&] { return Settled("OperationsManual"); }));
  // Guards the rest of the test: had the bar already arrived, standing still under the cover would
  // prove nothing.
  ASSERT_TRUE(view->IsScrollbarUpdate()) << "the cover came in before the list arrived";
  const float covered = view->scrollbar.Get()->Value();
  Frames(30);
  EXPECT_EQ(view->scrollbar.Get()->Value(), covered) << "still while covered";
  // Nothing runs through the cover.
  Run(*view, 2);
  EXPECT_EQ(view->ShownIndex(), last);
  SceneSequencer::RemoveScene("OperationsManual");
  ASSERT_TRUE(Until([&] { return Settled("Help"); }));
  Frames(30);
  EXPECT_FALSE(view->IsScrollbarUpdate());
  // The easing left unfinished resumes and ends at the bottom, the last topic's aim, although item
  // 2 was selected under the cover.
  EXPECT_NEAR(view->scrollbar.Get()->Value(), 0, 1e-4);
}

TEST_F(HelpScreenTest, KeysMoveTheFocusThroughTheTopicsAndTheListFollowsIt) {
  HelpView* view = Open();
  ASSERT_NE(view, nullptr);
  for (int i = 0; i < 8; ++i)
    Key("Down", 2);
  auto* es = engine::ui::EventSystem::Current();
  const int focused = view->GetSelectIndex();
  // Eight presses from topic 0 could reach topic 8; the check accepts a press or two that does not
  // move the focus.
  EXPECT_GE(focused, 6) << "the focus walked down the list";
  EXPECT_EQ(es->CurrentSelected(), &view->items[static_cast<std::size_t>(focused)].Get()->Object());
  EXPECT_EQ(view->ShownIndex(), 0) << "moving alone shows no page";
  Frames(30);
  // The aim comes from the focused topic, while the page shown is still topic 0.
  EXPECT_NEAR(view->scrollbar.Get()->Value(), HelpScroll::Target(focused, static_cast<int>(view->items.size())), 1e-4);
  Key("Return", 2);
  EXPECT_EQ(view->ShownIndex(), focused);
}

}  // namespace
