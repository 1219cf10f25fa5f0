#pragma once
// A stage of the real game, entered from the title as the development stage
// list enters it, and a finger over its field. With a display opened first,
// its frames can be drawn and written out (to SPROUT_LOOK_PICTURES, when set).

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "booted_game_fixture.h"
#include "engine/content/database.h"
#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "framework/debug_game_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/menus/tips/tips_view.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/game_presenter.h"
#include "framework/stage/game_stage_holder.h"

namespace testing_support {

class BootedStageTest : public BootedGameTest {
 protected:
  using GameMode = CorvatApp::Harvest::GameMode;

  // Boots to the title, enters the stage at `path` as stage number `index`
  // and, with `untilPlaying`, runs on through the count-down, closing the
  // tips in the way as a player would. `from` names the map point it is entered from.
  void EnterStage(const std::string& path, int index, bool untilPlaying = true,
                  const std::string& from = "WorldMap_Stage") {
    Boot();
    engine::Screen::SetSurface(width_, height_, 96);
    engine::input::InputSystem::Current().SetScreenSize(width_, height_);
    if (std::getenv("SPROUT_TEST_LOG")) engine::Log::SetOutputEnabled(true);
    ASSERT_TRUE(Until([&] { return Settled("Title"); }, 3600));
    const auto* stage = game_->Content().Load<CorvatApp::Harvest::StageData>(path);
    ASSERT_NE(stage, nullptr) << path;
    if (auto* debug = CorvatApp::DebugGameData::Instance()) debug->SetIsUseStageSelectView(true);
    CorvatApp::GameStageHolder* holder = CorvatApp::GameStageHolder::Instance();
    ASSERT_NE(holder, nullptr);
    holder->SetStage(stage, index, from, "x-x");
    CorvatApp::SceneSequencer::Instance()->StartChangeScene(holder->GetScene(), true);
    ASSERT_TRUE(Until([&] { return Settled("Game"); }, 3600));
    if (untilPlaying) {
      ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
    }
  }

  // A drawing surface of that size, off screen; kept to the end of the test.
  void OpenDisplay(int width, int height) {
    width_ = width;
    height_ = height;
    if (!display_) {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      display_ = std::make_unique<engine::Display>(engine::DisplayOptions{"stage", width, height, true});
      engine::Screen::SetHost(nullptr);
    }
    engine::Screen::SetSurface(width, height, 96);
    if (game_) engine::input::InputSystem::Current().SetScreenSize(width, height);
  }
  // Draws the frame at the display's size.
  void Shot(const std::string& name) {
    ASSERT_TRUE(display_) << "open a display before the stage to draw it";
    Frames(2);
    display_->GetRenderer().Render();
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(display_->GetRenderer().ReadPixels(px));
    if (const char* folder = std::getenv("SPROUT_LOOK_PICTURES"))
      engine::WritePng(std::string(folder) + "/" + name + ".png", width_, height_, px);
  }
  void TearDown() override {
    BootedGameTest::TearDown();
    display_.reset();
  }

  CorvatApp::Harvest::GamePresenter* Presenter() {
    return World().FindObjectOfType<CorvatApp::Harvest::GamePresenter>();
  }
  CorvatApp::Harvest::GameData* Data() { return Presenter() ? Presenter()->GameData() : nullptr; }
  GameMode Mode() { return Data() ? Data()->Mode().Value() : GameMode::Wait; }
  // Runs until the mode, closing the tips that stand in the way as a player would.
  bool UntilMode(GameMode mode, int frames) {
    return Until(
        [&] {
          if (auto* tips = World().FindObjectOfType<CorvatApp::TipsView>(); tips && !tips->IsInvalid())
            tips->CloseTips();
          return Mode() == mode;
        },
        frames);
  }
  CorvatApp::Harvest::Stage& GetStage() { return *World().FindObjectOfType<CorvatApp::Harvest::Stage>(); }

  // The point over a world position, or the centre of a cell, through the
  // main camera, as a fraction of the screen from the bottom left (how
  // fingers are given).
  engine::Vec2 ScreenOf(engine::Vec3 world) {
    const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
    return {p.x / static_cast<float>(width_), p.y / static_cast<float>(height_)};
  }
  engine::Vec2 ScreenOf(engine::Vec2i cell) { return ScreenOf(GetStage().MapInfo().OffsetToPos(cell, 1)); }
  // A finger drag over `seconds`, as a player's.
  void Drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.3f) {
    engine::input::inject::FingerDown(0, from);
    Frames(1);
    const int steps = static_cast<int>(seconds * 60);
    for (int i = 1; i <= steps; ++i) {
      engine::input::inject::FingerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
      Frames(1);
    }
    engine::input::inject::FingerUp(0);
    Frames(2);
  }
  void Tap(engine::Vec2 at) {
    engine::input::inject::FingerDown(0, at);
    Frames(2);
    engine::input::inject::FingerUp(0);
    Frames(2);
  }

  std::unique_ptr<engine::Display> display_;
  int width_ = 1920;
  int height_ = 1080;
};

}  // namespace testing_support
