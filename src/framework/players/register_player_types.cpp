/*
 * Registers the controller and touch components directly, then hands over to the character,
 * avatar, on-screen and pad groups, so one call covers all the player types gathered here.
 */
#include "framework/players/register_player_types.h"

#include "engine/content/types.h"
#include "framework/players/avatar/register_avatar_types.h"
#include "framework/players/character/register_character_types.h"
#include "framework/players/onscreen/register_onscreen_types.h"
#include "framework/players/pad/register_pad_types.h"
#include "framework/players/player_controller.h"
#include "framework/players/touch/touch_pick_up_layer.h"
#include "framework/players/touch/touch_player.h"
#include "framework/players/touch/touch_player_input.h"

namespace CorvatApp::Harvest {

void RegisterPlayerTypes() {
  using engine::Types;
  Types::AddComponent<PlayerController>("PlayerController");
  Types::AddComponent<TouchPlayerInput>("TouchPlayerInput");
  Types::AddComponent<TouchPlayer>("TouchPlayer");
  Types::AddComponent<TouchPickUpLayer>("TouchPickUpLayer");
  Types::AddComponent<TouchPlayerMovement>("TouchPlayerMovement");
  Types::AddComponent<TouchPlayerPickUpPointGuide>("TouchPlayerPickUpPointGuide");
  // Each group keeps its own list of types, so a new component belongs in its group's function. A
  // new group has to be called from here, or this call will not register its types.
  RegisterCharacterTypes();
  RegisterAvatarTypes();
  RegisterOnScreenTypes();
  RegisterPadTypes();
}

}  // namespace CorvatApp::Harvest
