#include "framework/sound/register_sound_types.h"

#include "engine/content/types.h"
#include "framework/sound/bgm_player.h"
#include "framework/sound/se_player.h"

namespace CorvatApp {

void RegisterSoundTypes() {
  using engine::Types;
  Types::AddComponent<BGMPlayer>("BGMPlayer");
  Types::AddComponent<BgmFader>("BgmFader");
  Types::AddComponent<SEPlayer>("SEPlayer");
}

}  // namespace CorvatApp
