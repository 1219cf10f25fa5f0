#pragma once
// The pause menu, a scene added over the stage. While it is open the game
// clock stands still and the pad players' gameplay input is off. It offers
// the two volumes, a retry and a way back to the map (each behind a yes/no
// question) and resuming; any player's pause-close button also resumes,
// while the menu keys are read from the menu player only.

#include "engine/rx/disposable.h"
#include "framework/menu/menu_common_view.h"
#include "framework/scene_sequencer.h"

namespace CorvatApp {

class PauseView : public MenuCommonView {
 public:
  static constexpr const char* InputActionPauseClose = "PauseClose";
  static constexpr const char* ReTryGameDialogTextId = "MessageYesNoDialog_MessageReTryGame";
  static constexpr const char* QuitGameDialogTextId = "MessageYesNoDialog_MessageQuitGame";

  engine::Ref<MenuItemSlider> bgmVolumeSlider;
  engine::Ref<MenuItemSlider> seVolumeSlider;
  engine::Ref<SimpleSceneLoader> worldMapSceneLoader;
  engine::Ref<SimpleSceneLoader> stageSelectSceneLoader;

  // Stored only when they differ from the current volume.
  void ApplyBGMVolume(float volume);
  void ApplySEVolume(float volume);
  void ReTry();
  void Quit();
  void Close();

  // Whether the Back hint is on the hint bar for this screen.
  bool IsNaviFrameShown() const { return naviFrameShown; }

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(engine::Describer<PauseView>& d);

 protected:
  void SetUpOnStart() override;

 private:
  void Show();
  void UpdateNaviFrame();
  void SetupPauseClose();
  // Asks the question; `yes` runs on a yes, and a no gives the menu back.
  void Ask(const char* textId, std::function<void()> yes);
  void RemoveOwnScene();

  bool naviFrameShown = false;
  bool isPauseRequest = false;
  bool isClosing = false;
  engine::Ref<engine::SceneObject> selectedBeforeDialog;
  // The wait for the running "Show" or "Close" animation.
  engine::rx::Disposables animation{this};
};

}  // namespace CorvatApp
