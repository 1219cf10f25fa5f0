#pragma once
// The shipped game booted to its title with a save folder of the test's own,
// and what the title and slot screen tests do to it: keys pressed as a device
// would, files written beforehand with a chosen save date, the dialog in front.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/game.h"
#include "engine/core/log.h"
#include "engine/core/thread_pool.h"
#include "engine/input/input_system.h"
#include "engine/scene/world.h"
#include "framework/asset_bundle_manager.h"
#include "framework/menu/message_dialog.h"
#include "framework/menus/slots/save_data_load_sequencer.h"
#include "framework/menus/slots/save_data_select_view.h"
#include "framework/save/play_time_clock.h"
#include "framework/save/save_load_manager_model.h"
#include "framework/scene_sequencer.h"
#include "framework/text/localized_setters.h"
#include "framework/transition_screen.h"

namespace slot_screen_testing {

class StillClock : public CorvatApp::PlayTimeClock {
 public:
  double ElapsedSeconds() const override { return 0; }
  void ResetStartTime() override {}
};

class SlotScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetOutputEnabled(false);
    errorsAtStart_ = engine::Log::ErrorCount();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("sprout-slots-") + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    game_.reset();
    // The game's bundles stay open in the manager's table past the game.
    CorvatApp::AssetBundleManager::UnloadAll();
    std::filesystem::remove_all(folder_);
    EXPECT_EQ(engine::Log::ErrorCount() - errorsAtStart_, expectedErrors_) << "unexpected errors were logged";
    engine::Log::SetOutputEnabled(true);
  }

  // A file in slot n saved at that moment, with `stars` stars over its stages.
  void WriteSlot(int n, std::int64_t unixSeconds, int stars = 0) {
    engine::ThreadPool pool{1};
    StillClock clock;
    CorvatApp::SaveLoadManagerServices s;
    s.worker = &pool;
    s.playTimeClock = &clock;
    s.saveFolder = folder_.string();
    s.fileTimeNow = [unixSeconds] { return CorvatApp::UnixSecondsToFileTime(unixSeconds); };
    CorvatApp::SaveLoadManagerModel model(s);
    model.NewGame();
    for (int i = 0; stars > 0; ++i, stars -= 3)
      model.LiveGameSaveData().starCount[static_cast<std::size_t>(i)] = std::min(stars, 3);
    model.SetSaveFileNumber(n);
    ASSERT_TRUE(model.Save(false));
    pool.Drain();
  }
  void DamageSlot(int n) {
    std::ofstream(folder_ / CorvatApp::SaveLoadManagerModel::GetSaveFileName(n), std::ios::binary)
        << "SAVE cut short and scribbled over";
  }

  void Boot() {
    app::GameOptions options;
    options.deterministic = true;
    options.seed = 5;
    options.contentDir = SPROUT_CONTENT_DIR;
    options.savesDir = folder_.string();
    game_ = std::make_unique<app::Game>(options);
    game_->Engine().SetDrawing(false);
    ASSERT_TRUE(Until([&] { return Settled("Title"); }));
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i)
      game_->Engine().StepFixed();
  }
  bool Until(const std::function<bool()>& done, int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  engine::World& World() { return game_->Engine().GetWorld(); }
  bool Settled(const std::string& scene) {
    engine::Scene* active = World().ActiveScene();
    auto* sequencer = CorvatApp::SceneSequencer::Instance();
    auto* transition = CorvatApp::TransitionScreen::Instance();
    return active && active->Name() == scene && !(sequencer && sequencer->IsLoading()) &&
           !(transition && !transition->finished());
  }
  void Key(const char* name) {
    engine::input::inject::Key(name, true);
    Frames(1);
    engine::input::inject::Key(name, false);
    Frames(1);
  }
  template <class T>
  T* Find() {
    auto all = World().FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
  }
  CorvatApp::SaveDataSelectView* View() { return Find<CorvatApp::SaveDataSelectView>(); }
  // The text id of the dialog in front, or "" when there is none.
  std::string Dialog() {
    auto* dialogs = CorvatApp::MessageDialogManager::Instance();
    return dialogs ? dialogs->FrontDialogTextId().value_or("") : "";
  }
  // Answers the dialog in front once it takes an answer.
  void Answer(bool yes) {
    auto* dialogs = CorvatApp::MessageDialogManager::Instance();
    engine::SceneObject& d = dialogs->messageDialogCanvas.Get()->Child(0);
    auto* view = d.GetComponent<CorvatApp::MessageDialogView>();
    ASSERT_TRUE(Until([&] { return view->IsEnableClose(); }));
    view->Close(yes);
    ASSERT_TRUE(Until([&] { return Dialog().empty(); }));
  }
  // From the title to the slot screen taking input.
  void OpenSlotScreen() {
    ASSERT_TRUE(Until([&] {
      if (View() && View()->IsEnableControl()) return true;
      if (Settled("Title")) Key("Return");
      return false;
    }));
  }
  void ExpectErrors(std::uint64_t n) { expectedErrors_ += n; }

  std::filesystem::path folder_;
  std::unique_ptr<app::Game> game_;

 private:
  std::uint64_t errorsAtStart_ = 0;
  std::uint64_t expectedErrors_ = 0;
};

}  // namespace slot_screen_testing
