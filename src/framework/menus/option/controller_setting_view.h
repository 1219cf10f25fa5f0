#pragma once
// The controller settings: where a pad player picks up (under the character
// or at a pointer ahead of it) and how far the stick must lean to count.
// Which items the screen offers depends on the platform family, chosen by the
// scene through SetupForSteam or SetupForOther; until then no pad input.

#include <vector>

#include "framework/menu/menu_common_view.h"

namespace CorvatApp {

class ControllerSettingView : public MenuCommonView {
 public:
  // Position 0: at the character's centre, 1: at a pointer ahead of it.
  engine::Ref<MenuItemSelector> cursorSelector;
  engine::Ref<MenuItemSlider> joystickThresholdSlider;
  std::vector<engine::Ref<MenuItemBase>> steamSelectItems;
  std::vector<engine::Ref<MenuItemBase>> othorSelectItems;

  void ApplyCursor(int index);
  // Stored only when it differs from the current value.
  void ApplyJoystickInputThreshold(float value);
  void SetupForSteam() { SetupItems(steamSelectItems); }
  void SetupForOther() { SetupItems(othorSelectItems); }

  static void Describe(engine::Describer<ControllerSettingView>& d);

 protected:
  void SetUpOnStart() override;

 private:
  void SetupItems(const std::vector<engine::Ref<MenuItemBase>>& set);
  bool isItemsSetUp = false;
};

}  // namespace CorvatApp
