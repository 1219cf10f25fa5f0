/*
 * Enters five components in the engine's type registry under their class names;
 * AvatarSettingViewBase gets no entry of its own here, being the base that AvaterSettingView
 * builds on.
 */
#include "framework/players/avatar/register_avatar_types.h"

#include "engine/content/types.h"
#include "framework/players/avatar/avatar_assigner.h"
#include "framework/players/avatar/avatar_select_item.h"
#include "framework/players/avatar/avater_setting_view.h"

namespace CorvatApp::Harvest {

void RegisterAvatarTypes() {
  using engine::Types;
  Types::AddComponent<AvatarAssigner>("AvatarAssigner");
  Types::AddComponent<AvatarOverlapCheck>("AvatarOverlapCheck");
  Types::AddComponent<AvatarSelectItem>("AvatarSelectItem");
  Types::AddComponent<AvatarSelectStateText>("AvatarSelectStateText");
  Types::AddComponent<AvaterSettingView>("AvaterSettingView");
}

}  // namespace CorvatApp::Harvest
