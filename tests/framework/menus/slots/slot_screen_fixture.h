#pragma once
// The shipped game booted to its title with a save folder of the test's own,
// and what the title and slot screen tests do to it: keys pressed as a device
// would and files written beforehand with a chosen save date.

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
#include "framework/menus/slots/save_data_load_sequencer.h"
#include "framework/menus/slots/save_data_select_view.h"
#include "framework/save/play_time_clock.h"
#include "framework/save/save_load_manager_model.h"
#include "framework/scene_sequencer.h"
#include "framework/text/localized_setters.h"
#include "framework/transition_screen.h"
#include "support/menu_screen_fixture.h"

namespace slot_screen_testing {

class StillClock : public CorvatApp::PlayTimeClock {
 public:
  double ElapsedSeconds() const override { return 0; }
  void ResetStartTime() override {}
};

class SlotScreenTest : public testing_support::MenuScreenTest {
 protected:
  // A file in slot n saved at that moment, with `stars` stars over its stages.
  void WriteSlot(int n, std::int64_t unixSeconds, int stars = 0) {
    engine::ThreadPool pool{1};
    StillClock clock;
    CorvatApp::SaveLoadManagerServices s;
    s.worker = &pool;
    s.playTimeClock = &clock;
    s.saveFolder = saves_.string();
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
    std::ofstream(saves_ / CorvatApp::SaveLoadManagerModel::GetSaveFileName(n), std::ios::binary)
        << "SAVE cut short and scribbled over";
  }

  void Boot() { BootToTitleScreen(5); }
  CorvatApp::SaveDataSelectView* View() { return Find<CorvatApp::SaveDataSelectView>(); }
  // From the title to the slot screen taking input.
  void OpenSlotScreen() {
    ASSERT_TRUE(Until([&] {
      if (View() && View()->IsEnableControl()) return true;
      if (Settled("Title")) Key("Return");
      return false;
    }));
  }
};

}  // namespace slot_screen_testing
