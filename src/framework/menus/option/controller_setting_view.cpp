/*
 * Links the pick-up choice and the stick threshold to the stored settings. SetUpOnStart prepares
 * the screen, binds both controls and shows the stored values, but sets up no item input; that
 * comes with SetupItems, called through SetupForSteam or SetupForOther.
 */
#include "framework/menus/option/controller_setting_view.h"

#include "framework/menus/option/option_screen.h"
#include "framework/save/system_data_repository.h"

namespace CorvatApp {

void ControllerSettingView::SetUpOnStart() {
  ReplaceHeadCaptionTextId();
  SetupViewRootActivate();
  SetupCancelItem();
  SetShowHeadAnimation();
  OptionScreen::BindValue(cursorSelector.Get(), disposables, [this](int v) { ApplyCursor(v); });
  OptionScreen::BindValue(joystickThresholdSlider.Get(), disposables,
                          [this](float v) { ApplyJoystickInputThreshold(v); });
  const SystemDataRepository* settings = SystemDataRepository::Instance();
  if (!settings) return;
  // True maps to position 0 and false to 1; ApplyCursor makes the reverse step with index == 0.
  if (MenuItemSelector* s = cursorSelector.Get()) s->SetSelector(settings->IsPickUpCenter() ? 0 : 1);
  if (MenuItemSlider* s = joystickThresholdSlider.Get()) s->SetSliderValue(settings->JoystickInputThresholdValue());
}

void ControllerSettingView::SetupItems(const std::vector<engine::Ref<MenuItemBase>>& set) {
  // Once: a second family would only add its readers beside the first's.
  if (isItemsSetUp) return;
  // Raised for an empty set too, so the first call decides: SetupForSteam followed by
  // SetupForOther keeps steamSelectItems.
  isItemsSetUp = true;
  items = set;
  SetupSelector();
  SetupEventSystem();
  InsertItemsSEEvent();
}

// Any index other than 0 stores false.
void ControllerSettingView::ApplyCursor(int index) {
  if (SystemDataRepository* settings = SystemDataRepository::Instance()) settings->SetIsPickUpCenter(index == 0);
}

void ControllerSettingView::ApplyJoystickInputThreshold(float value) {
  SystemDataRepository* settings = SystemDataRepository::Instance();
  // An exact comparison: the smallest change is stored, while setting the slider to the stored
  // value writes nothing.
  if (settings && settings->JoystickInputThresholdValue() != value) settings->SetJoystickInputThresholdValue(value);
}

void ControllerSettingView::Describe(engine::Describer<ControllerSettingView>& d) {
  MenuCommonView::Describe(d);
  d.Field("cursorSelector", &ControllerSettingView::cursorSelector).Required();
  d.Field("joystickThresholdSlider", &ControllerSettingView::joystickThresholdSlider).Required();
  // Unlike the two controls, the item sets are not marked Required.
  d.Field("steamSelectItems", &ControllerSettingView::steamSelectItems);
  d.Field("othorSelectItems", &ControllerSettingView::othorSelectItems);
  d.Operation("ApplyCursor", &ControllerSettingView::ApplyCursor);
  d.Operation("ApplyJoystickInputThreshold", &ControllerSettingView::ApplyJoystickInputThreshold);
  d.Operation("SetupForSteam", &ControllerSettingView::SetupForSteam);
  d.Operation("SetupForOther", &ControllerSettingView::SetupForOther);
}

}  // namespace CorvatApp
