#pragma once
// The shipped game booted to its title, a slot begun so that saving writes a
// file, and the option screens opened over the title as their buttons open
// them, with keys pressed as a device would.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "framework/menu/navi/navi_frame_manager.h"
#include "framework/menus/option/advanced_graphics_setting_view.h"
#include "framework/menus/option/controller_setting_view.h"
#include "framework/menus/option/general_setting_view.h"
#include "framework/menus/option/graphics_setting_view.h"
#include "framework/menus/option/key_binding_view.h"
#include "framework/menus/option/option_view.h"
#include "framework/save/system_data_repository.h"
#include "framework/scene_sequencer.h"
#include "support/menu_screen_fixture.h"

namespace option_testing {

class OptionScreenTest : public testing_support::MenuScreenTest {
 protected:
  void TearDown() override {
    MenuScreenTest::TearDown();
    engine::Screen::Reset();
  }
  // To the title; with `slot`, a new game begun in slot 0, as the slot screen would.
  void BootToTitle(bool slot = true) {
    BootToTitleScreen(3);
    if (HasFatalFailure()) return;
    if (slot) {
      Saves().NewGame();
      Saves().SetSaveFileNumber(0);
      Saves().SetIsDirtySystemSaveData(false);
    }
  }
  CorvatApp::SystemDataRepository& Settings() { return *CorvatApp::SystemDataRepository::Instance(); }
  CorvatApp::SystemSaveData& Record() { return Saves().LiveSystemSaveData(); }
  bool SlotFileExists() { return std::filesystem::exists(saves_ / Saves().GetSaveFileName(0)); }

  // Adds the screen's scene and waits until it takes input.
  template <class View>
  View& Open(const char* scene) {
    CorvatApp::SceneSequencer::AddScene(scene);
    View* view = nullptr;
    EXPECT_TRUE(Until([&] {
      view = Find<View>();
      return view && view->IsEnableControl();
    })) << scene
        << " does not take input";
    // Its widgets follow the gate at the next frame's update.
    Frames(1);
    return *view;
  }
  bool SceneLoaded(const char* scene) { return World().FindScene(scene) != nullptr; }
  // Back on the keyboard, then until the scene has gone.
  void CloseByKey(const char* scene) {
    Key("Escape");
    ASSERT_TRUE(Until([&] { return !SceneLoaded(scene); })) << scene << " stays";
    // Its disable hooks run as the unload is carried out.
    Frames(2);
  }
  engine::input::InputPlayer& InputPlayer(const char* name) {
    return *engine::input::InputSystem::Current().Mapping().GetPlayer(name);
  }
};

}  // namespace option_testing
