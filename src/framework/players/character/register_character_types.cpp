/*
 * Registers the data assets and components of the playable characters with engine::Types, each
 * under a string equal to its class name.
 */
#include "framework/players/character/register_character_types.h"

#include "engine/content/types.h"
#include "framework/players/character/playable_character_binder.h"
#include "framework/players/character/playable_character_data.h"
#include "framework/players/character/player_animation.h"
#include "framework/players/character/player_model_view.h"

namespace CorvatApp::Harvest {

void RegisterCharacterTypes() {
  using engine::Types;
  // The string is separate from the C++ name, so renaming a class leaves the registered name as it
  // was. Assets go through AddAsset and components through AddComponent.
  Types::AddAsset<PlayableCharacterData>("PlayableCharacterData");
  Types::AddAsset<PlayableCharacterDataList>("PlayableCharacterDataList");
  Types::AddAsset<TextureBindData>("TextureBindData");
  Types::AddComponent<PlayableCharacterBinder>("PlayableCharacterBinder");
  Types::AddComponent<PlayerAnimation>("PlayerAnimation");
  Types::AddComponent<PlayerAttachmentAnimation>("PlayerAttachmentAnimation");
  Types::AddComponent<PlayerFaceChanger>("PlayerFaceChanger");
  Types::AddComponent<PlayerModelView>("PlayerModelView");
}

}  // namespace CorvatApp::Harvest
