#pragma once
// The real game, booted from the shipped content with a save folder of the
// test's own, stepped by hand and never drawn; a test fails on any error it
// did not announce by raising expectedErrors_.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/scene/world.h"
#include "framework/asset_bundle_manager.h"
#include "framework/save/save_load_manager.h"
#include "framework/scene_sequencer.h"
#include "framework/transition_screen.h"
#include "support/content_dir.h"

namespace testing_support {

class BootedGameTest : public ::testing::Test {
 protected:
  // The save folder exists from here on, so a test can put files in it before it boots.
  void SetUp() override {
    engine::Log::SetOutputEnabled(false);
    errorsAtStart_ = engine::Log::ErrorCount();
    errorLog_ = engine::Log::Listen([this](const engine::LogMessage& m) {
      if (m.level == engine::LogLevel::Error) errors_.push_back(m.text);
    });
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    saves_ = std::filesystem::temp_directory_path() / (std::string("sprout-game-") + info->test_suite_name() + "-" +
                                                       info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves_);
    std::filesystem::create_directories(saves_);
  }
  // Boots the game; `scenes`, when given, serves the scenes in place of the
  // content. A test that names no seed plays on a fixed one, so that every run
  // of it draws the same.
  void Boot(engine::SceneSource* scenes = nullptr, std::uint64_t seed = kDefaultSeed) {
    app::GameOptions options;
    options.deterministic = true;
    options.seed = seed ? seed : kDefaultSeed;
    options.contentDir = testing_support::ContentDir();
    options.savesDir = saves_.string();
    game_ = std::make_unique<app::Game>(options);
    game_->Engine().SetDrawing(false);
    if (scenes) World().SetSceneSource(scenes);
  }
  void TearDown() override {
    game_.reset();
    // The game's bundles stay open in the manager's table past the game.
    CorvatApp::AssetBundleManager::UnloadAll();
    std::filesystem::remove_all(saves_);
    std::string logged;
    for (const std::string& e : errors_)
      logged += "\n  " + e;
    EXPECT_EQ(engine::Log::ErrorCount() - errorsAtStart_, expectedErrors_)
        << "unexpected errors were logged:" << logged;
    engine::Log::SetOutputEnabled(true);
  }

  static constexpr std::uint64_t kDefaultSeed = 1;

  engine::World& World() { return game_->Engine().GetWorld(); }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i)
      game_->Engine().StepFixed();
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Steps until the condition holds, for at most `frames` frames.
  bool Until(const std::function<bool()>& condition, int frames = 1800) {
    for (int i = 0; i < frames && !condition(); ++i)
      Frames(1);
    return condition();
  }
  // Boots to the title and begins a new game in the first slot, as a player
  // does before the world map.
  void BootIntoNewGame() {
    Boot();
    ASSERT_TRUE(Until([&] { return Settled("Title"); }));
    CorvatApp::SaveLoadManager* manager = CorvatApp::GlobalGameData::Instance()->SaveLoadManager();
    manager->SetSaveFileNumber(0);
    manager->NewGame();
  }
  // That scene is in front, nothing is loading and the transition has ended.
  bool Settled(const std::string& scene) {
    engine::Scene* active = World().ActiveScene();
    auto* sequencer = CorvatApp::SceneSequencer::Instance();
    auto* transition = CorvatApp::TransitionScreen::Instance();
    return active && active->Name() == scene && !World().IsLoading() && !(sequencer && sequencer->IsLoading()) &&
           !(transition && !transition->finished());
  }
  // Presses and lets go of a key, then lets `after` frames pass.
  void Key(const char* name, int after = 1) {
    ASSERT_TRUE(engine::input::inject::Key(name, true));
    Frames(1);
    engine::input::inject::Key(name, false);
    Frames(after);
  }

  std::unique_ptr<app::Game> game_;
  std::filesystem::path saves_;
  std::uint64_t expectedErrors_ = 0;

 private:
  std::uint64_t errorsAtStart_ = 0;
  std::vector<std::string> errors_;
  engine::Log::Listener errorLog_;
};

}  // namespace testing_support
