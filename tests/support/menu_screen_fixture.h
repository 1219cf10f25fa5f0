#pragma once
// The shipped game booted to its title for the tests of the menu screens over
// it: the components they look for, the save manager, and the dialog in front,
// read by its message and answered as its buttons would.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/scene/world.h"
#include "framework/menu/message_dialog.h"
#include "framework/save/save_load_manager.h"
#include "support/booted_game_fixture.h"

namespace testing_support {

class MenuScreenTest : public BootedGameTest {
 protected:
  // Boots with that seed and waits until the title is in front.
  void BootToTitleScreen(std::uint64_t seed) {
    Boot(nullptr, seed);
    ASSERT_TRUE(Until([&] { return Settled("Title"); }));
  }
  // The first component of that type in the world, or null.
  template <class T>
  T* Find() {
    auto all = World().FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
  }
  CorvatApp::SaveLoadManager& Saves() { return *CorvatApp::GlobalGameData::Instance()->SaveLoadManager(); }
  // The text id of the dialog in front, or "" when there is none.
  std::string Dialog() {
    auto* dialogs = CorvatApp::MessageDialogManager::Instance();
    return dialogs ? dialogs->FrontDialogTextId().value_or("") : "";
  }
  // Answers the dialog in front once it takes an answer, and waits until it has gone.
  void Answer(bool yes) {
    auto* dialogs = CorvatApp::MessageDialogManager::Instance();
    engine::SceneObject& d = dialogs->messageDialogCanvas.Get()->Child(0);
    auto* view = d.GetComponent<CorvatApp::MessageDialogView>();
    ASSERT_TRUE(Until([&] { return view->IsEnableClose(); }));
    view->Close(yes);
    ASSERT_TRUE(Until([&] { return Dialog().empty(); }));
  }
  void ExpectErrors(std::uint64_t n) { expectedErrors_ += n; }
};

}  // namespace testing_support
