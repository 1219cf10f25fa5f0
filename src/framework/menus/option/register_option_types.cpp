/*
 * Registers the option screens' components with the engine's type table, each under its class
 * name.
 */
#include "framework/menus/option/register_option_types.h"

#include "engine/content/types.h"
#include "framework/menus/option/advanced_graphics_setting_view.h"
#include "framework/menus/option/controller_setting_view.h"
#include "framework/menus/option/focus_keeper.h"
#include "framework/menus/option/focus_return.h"
#include "framework/menus/option/focus_to_item.h"
#include "framework/menus/option/general_setting_view.h"
#include "framework/menus/option/graphics_setting_view.h"
#include "framework/menus/option/key_binding_view.h"
#include "framework/menus/option/option_view.h"
#include "framework/menus/option/side_step.h"

namespace CorvatApp {

// The string is separate from the C++ type: renaming a class leaves its registered name as it was,
// so change the string only together with whatever refers to it. A component added to this folder
// needs its own line here and its include above.
void RegisterOptionTypes() {
  using engine::Types;
  Types::AddComponent<OptionView>("OptionView");
  Types::AddComponent<GeneralSettingView>("GeneralSettingView");
  Types::AddComponent<GraphicsSettingView>("GraphicsSettingView");
  Types::AddComponent<AdvancedGraphicsSettingView>("AdvancedGraphicsSettingView");
  Types::AddComponent<ControllerSettingView>("ControllerSettingView");
  Types::AddComponent<KeyBindingView>("KeyBindingView");
  Types::AddComponent<FocusReturn>("FocusReturn");
  Types::AddComponent<SideStep>("SideStep");
  Types::AddComponent<FocusToItem>("FocusToItem");
  Types::AddComponent<FocusKeeper>("FocusKeeper");
}

}  // namespace CorvatApp
