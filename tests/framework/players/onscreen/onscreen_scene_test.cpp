// The development scene of the on-screen controller in the booted game: a
// finger on the stick and another on a button reach input player "Player0"'s
// actions, and the readout at the top shows what the player reads. With
// SPROUT_LOOK_PICTURES naming a folder the screen is written there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/database.h"
#include "engine/input/input_system.h"
#include "engine/platform/display.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "framework/players/onscreen/input_action_monitor.h"
#include "framework/scene_list.h"
#include "framework/scene_sequencer.h"
#include "support/booted_game_fixture.h"

namespace {

using engine::Vec2;
namespace in = engine::input;

// Drives the booted game through its title into the development scene, then works with two fingers
// in pixels of a fixed 1920 x 1080 screen.
class OnScreenControllerSceneTest : public testing_support::BootedGameTest {
 protected:
  static constexpr int kWidth = 1920;
  static constexpr int kHeight = 1080;

  // The display was made before the game booted and is released after the game is gone, so the
  // game never runs without it.
  void TearDown() override {
    BootedGameTest::TearDown();
    display_.reset();
  }
  void Enter() {
    // SDL reads this variable when its video part starts, so it must be set before the display is
    // created.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    display_ = std::make_unique<engine::Display>(engine::DisplayOptions{"onscreen", kWidth, kHeight, true});
    engine::Screen::SetHost(nullptr);
    Boot();
    // The layout and the input system get the same size, which Fraction also divides by; otherwise
    // the fingers would miss the controls.
    engine::Screen::SetSurface(kWidth, kHeight, 96);
    in::InputSystem::Current().SetScreenSize(kWidth, kHeight);
    // The game is left to reach its title by itself before another scene is asked for.
    ASSERT_TRUE(Until([&] { return Settled("Title"); }, 3600));
    const auto* list = game_->Content().Load<CorvatApp::SceneList>("Scenes/Dev/OnScreenControllerSceneList");
    ASSERT_NE(list, nullptr);
    CorvatApp::SceneSequencer::Instance()->StartChangeScene(list, true);
    ASSERT_TRUE(Until([&] { return Settled("OnScreenController"); }, 3600));
    monitor_ = World().FindObjectOfType<CorvatApp::Harvest::InputActionMonitor>();
    ASSERT_NE(monitor_, nullptr);
  }
  // The name alone could match a rectangle elsewhere in the scene, so the parent's name is checked
  // too. If nothing matches, a failure is recorded and (0, 0) returned, as ASSERT cannot be used
  // in a function with a result.
  Vec2 CentreOf(const char* name) {
    for (auto* rect : World().FindObjectsOfType<engine::ui::RectTransform>())
      if (rect->Object().Name() == name && rect->Object().Parent() &&
          rect->Object().Parent()->Name() == "OnScreenController")
        return rect->ScreenRect().Center();
    ADD_FAILURE() << "no " << name;
    return {0, 0};
  }
  static Vec2 Fraction(Vec2 px) { return {px.x / kWidth, px.y / kHeight}; }
  // Rendering and reading back run each time; only the writing depends on the variable.
  void Shot(const std::string& name) {
    display_->GetRenderer().Render();
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(display_->GetRenderer().ReadPixels(px));
    if (const char* folder = std::getenv("SPROUT_LOOK_PICTURES"))
      engine::WritePng(std::string(folder) + "/" + name + ".png", kWidth, kHeight, px);
  }

  std::unique_ptr<engine::Display> display_;
  CorvatApp::Harvest::InputActionMonitor* monitor_ = nullptr;
};

TEST_F(OnScreenControllerSceneTest, TheStickAndAButtonReachThePlayersActionsAndTheReadout) {
  Enter();
  Shot("onscreen_idle");
  EXPECT_EQ(monitor_->Stick(), Vec2(0, 0));
  EXPECT_TRUE(monitor_->Held().empty());

  const Vec2 stick = CentreOf("StickArea");
  in::inject::FingerDown(0, Fraction(stick));
  Frames(1);
  // Eight steps of 25 pixels end at (-200, 200), about 283 pixels along the diagonal. That is full
  // deflection, so each axis reads 0.7071 in size.
  for (int i = 1; i <= 8; ++i) {
    in::inject::FingerMove(0, Fraction(stick + Vec2(-25.0f * i, 25.0f * i)));
    Frames(1);
  }
  in::inject::FingerDown(1, Fraction(CentreOf("Harvest")));
  // Gives the press time to pass from the widget through the mapping to the readout.
  Frames(3);
  EXPECT_NEAR(monitor_->Stick().x, -0.7071f, 0.02f);
  EXPECT_NEAR(monitor_->Stick().y, 0.7071f, 0.02f);
  // The whole list is compared: the held stick must not appear among the buttons.
  EXPECT_EQ(monitor_->Held(), (std::vector<std::string>{"Harvest"}));
  Shot("onscreen_held");

  in::inject::FingerUp(0);
  in::inject::FingerUp(1);
  Frames(3);
  EXPECT_EQ(monitor_->Stick(), Vec2(0, 0));
  EXPECT_TRUE(monitor_->Held().empty());
}

}  // namespace
