// The skip of event scenes and their message button.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/events.h"
#include "framework/event_scene_controls.h"
#include "framework/scene_sequencer.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp;

class EventSceneControlsTest : public testing_support::EngineTest {
 protected:
  engine::SceneObject& Object(const char* name) { return World().CreateObject(name, nullptr); }
};

// With a duration of 2 s the image is half faded in after 1 s and whole after
// 2 s; the scene change is asked for from then on, every frame. The
// loader here has no scene list, so each ask is logged as an error.
TEST_F(EventSceneControlsTest, TheSkipFadesTheImageInThenAsksForTheSceneChange) {
  Object("Sequencer").AddComponent<SceneSequencer>();
  engine::SceneObject& o = Object("Skip");
  auto& image = o.AddComponent<engine::ui::Image>();
  image.color = {0.1f, 0.2f, 0.3f, 0};
  auto& loader = o.AddComponent<SimpleSceneLoader>();
  auto& fader = o.AddComponent<SceneSkipFader>();
  fader.image = &image;
  fader.sceneLoader = &loader;
  fader.duration = 2;
  Frames(2);
  EXPECT_FLOAT_EQ(image.color.a, 0);
  fader.SkipInput();
  Seconds(1);
  EXPECT_NEAR(image.color.a, 0.5f, 0.01f);
  Seconds(1);
  EXPECT_NEAR(image.color.a, 1, 1e-4f);
  EXPECT_FLOAT_EQ(image.color.r, 0.1f);
  // Sixty steps of 1/60 s may fall a hair short of a second: one frame more at most.
  const auto before = engine::Log::ErrorCount();
  Frames(4);
  const auto asked = engine::Log::ErrorCount() - before;
  EXPECT_GE(asked, 3u);
  EXPECT_LE(asked, 4u);
  ExpectErrors(asked);
}

class EventButtonTest : public EventSceneControlsTest {
 protected:
  void SetUp() override {
    EventSceneControlsTest::SetUp();
    engine::SceneObject& o = Object("Button");
    fill = &Object("Indicator").AddComponent<engine::ui::Image>();
    group = &fill->Object().AddComponent<engine::ui::CanvasGroup>();
    button = &o.AddComponent<EventSceneButton>();
    button->indicator = fill;
    button->indicatorCanvasGroup = group;
    Frames(1);
  }
  void Hold(float seconds) {
    engine::ui::PointerEventData e;
    button->OnPointerDown(e);
    Seconds(seconds);
    button->OnPointerUp(e);
  }
  engine::ui::Image* fill = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  EventSceneButton* button = nullptr;
};

TEST_F(EventButtonTest, AReleaseBeforeTheLongPressAdvancesTheMessageAndTheIndicatorDrains) {
  EXPECT_EQ(fill->fillAmount, 0);
  engine::ui::PointerEventData e;
  button->OnPointerDown(e);
  Seconds(0.4f);
  EXPECT_EQ(group->alpha, 0);  // shown from half a second on
  Seconds(0.8f);
  EXPECT_EQ(group->alpha, 1);
  EXPECT_NEAR(fill->fillAmount, 0.7f, 0.03f);
  button->OnPointerUp(e);
  EXPECT_FALSE(button->IsSkipped);
  Seconds(0.3f);
  EXPECT_NEAR(fill->fillAmount, 0.4f, 0.03f);
  Seconds(1);
  EXPECT_EQ(fill->fillAmount, 0);
  EXPECT_EQ(group->alpha, 0);
}

TEST_F(EventButtonTest, HoldingPastOneAndAHalfSecondsSkipsAndTheReleaseDoesNothing) {
  engine::ui::PointerEventData e;
  button->OnPointerDown(e);
  Seconds(1.45f);
  EXPECT_FALSE(button->IsSkipped);
  Seconds(0.1f);
  EXPECT_TRUE(button->IsSkipped);
  const float held = button->rpElapsedTime.Value();
  Seconds(0.5f);
  EXPECT_EQ(button->rpElapsedTime.Value(), held);  // the count stopped
  button->OnPointerUp(e);
  Seconds(0.5f);
  EXPECT_EQ(button->rpElapsedTime.Value(), held);
  EXPECT_EQ(fill->fillAmount, 1);
}

}  // namespace
