/*
 * Enters the pad player's component classes into the engine's type table, each under a text name.
 * The function keeps no state of its own and is called from RegisterPlayerTypes.
 */
#include "framework/players/pad/register_pad_types.h"

#include "engine/content/types.h"
#include "framework/players/pad/pad_player_stage.h"
#include "framework/players/pad/player.h"
#include "framework/players/pad/player_companions.h"
#include "framework/players/pad/player_gimmick_affecter.h"
#include "framework/players/pad/player_input.h"
#include "framework/players/pad/player_views.h"

namespace CorvatApp::Harvest {

void RegisterPadTypes() {
  using engine::Types;
  // The string is separate from the C++ identifier: renaming a class leaves its registered name as
  // it was, and whatever looks the type up by text depends on that string. A new pad component
  // needs its own line here.
  Types::AddComponent<Player>("Player");
  Types::AddComponent<PlayerInput>("PlayerInput");
  Types::AddComponent<PlayerActionRange>("PlayerActionRange");
  Types::AddComponent<PlayerFollowPointer>("PlayerFollowPointer");
  Types::AddComponent<PlayerPickUpLayer>("PlayerPickUpLayer");
  Types::AddComponent<PlayerPickUpPointGuide>("PlayerPickUpPointGuide");
  Types::AddComponent<PlayerCursorAffecter>("PlayerCursorAffecter");
  Types::AddComponent<PlayerFieldObjectShaker>("PlayerFieldObjectShaker");
  Types::AddComponent<PlayerGimmickAffecter>("PlayerGimmickAffecter");
  Types::AddComponent<PlayerStateView>("PlayerStateView");
  Types::AddComponent<PlayerEmotionView>("PlayerEmotionView");
  Types::AddComponent<PlayerEmotionIcon>("PlayerEmotionIcon");
  Types::AddComponent<PadPlayerStage>("PadPlayerStage");
}

}  // namespace CorvatApp::Harvest
