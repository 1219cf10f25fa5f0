#pragma once
// The option screen, a scene added over the screen that opened it: the two
// volumes, the way back to the title (behind a question) and the buttons that
// open the settings screens over it. It is a menu root: the screens opened
// from it show its caption.

#include "framework/menu/menu_common_view.h"
#include "framework/scene_sequencer.h"

namespace CorvatApp {

class OptionView : public MenuCommonView {
 public:
  static constexpr const char* ReturnToTitleDialogTextId = "MessageYesNoDialog_MessageReturnToTitle";

  engine::Ref<MenuItemSlider> bgmVolumeSlider;
  engine::Ref<MenuItemSlider> seVolumeSlider;
  engine::Ref<SimpleSceneLoader> titleSceneLoader;
  // Items of what belongs to a save (the players' characters), left out while
  // no slot is being played, as on the title.
  std::vector<engine::Ref<MenuItemBase>> slotOnlyItems;

  // Stored only when they differ from the current volume.
  void ApplyBGMVolume(float volume);
  void ApplySEVolume(float volume);
  void ReturnToTitle();
  // Input off, the "Close" animation, then the scene goes.
  void Close();

  bool IsNaviFrameShown() const { return naviFrameShown; }

  void OnDisable() override;
  static void Describe(engine::Describer<OptionView>& d);

 protected:
  void SetUpOnStart() override;

 private:
  void UpdateNaviFrame();
  void HideSlotOnlyItems();
  void SetNaviFrameShown(bool shown);

  bool naviFrameShown = false;
  bool naviBackWasShown = false;
  bool isClosing = false;
  // The wait for the running "Show" or "Close" animation.
  engine::rx::Disposables animation{this};
};

}  // namespace CorvatApp
