/*
 * Registers the avatar picture table as an asset and the character settings view as a component,
 * each under a fixed string name.
 */
#include "framework/menus/character/register_character_menu_types.h"

#include "engine/content/types.h"
#include "framework/menus/character/charactor_avater_icon_data.h"
#include "framework/menus/character/charactor_setting_view.h"

namespace CorvatApp {

void RegisterCharacterMenuTypes() {
  using engine::Types;
  Types::AddAsset<CharactorAvaterIconData>("CharactorAvaterIconData");
  Types::AddComponent<CharactorSettingView>("CharactorSettingView");
}

}  // namespace CorvatApp
