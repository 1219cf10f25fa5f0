/*
 * Enters the sound components and one timeline behaviour in the engine's type registries under
 * fixed names.
 */
#include "framework/sound/register_sound_types.h"

#include "engine/anim/timeline.h"
#include "engine/content/types.h"
#include "framework/sound/bgm_player.h"
#include "framework/sound/se_player.h"
#include "framework/sound/timeline_face_changer.h"
#include "framework/sound/timeline_helpers.h"
#include "framework/sound/timeline_sound_controls.h"

namespace CorvatApp {

void RegisterSoundTypes() {
  using engine::Types;
  // Each string is the key its type is registered under, separate from the C++ name, so renaming a
  // class leaves the key as it is, while changing a string changes the key.
  Types::AddComponent<BGMPlayer>("BGMPlayer");
  Types::AddComponent<BgmFader>("BgmFader");
  Types::AddComponent<SEPlayer>("SEPlayer");
  Types::AddComponent<TimelinePlayablePlaySE>("TimelinePlayablePlaySE");
  Types::AddComponent<TimelinePlayablePlayLoopSE>("TimelinePlayablePlayLoopSE");
  Types::AddComponent<TimelinePlayablePlayBGM>("TimelinePlayablePlayBGM");
  Types::AddComponent<TimelinePlayableStopBGM>("TimelinePlayableStopBGM");
  Types::AddComponent<TimelinePlayableChangeFace>("TimelinePlayableChangeFace");
  Types::AddComponent<TimelineUnpauser>("TimelineUnpauser");
  Types::AddComponent<AudioListenerSwitcher>("AudioListenerSwitcher");
  Types::AddComponent<AudioListenerAgent>("AudioListenerAgent");
  Types::AddComponent<PlacementSEPlayer>("PlacementSEPlayer");
  // This one goes to the timeline's own registry, not to the component types, and its key differs
  // from its class name.
  engine::anim::TimelineBehaviours::Add<LoopSEVolumeBehaviour>("LoopSEVolumeClip");
}

}  // namespace CorvatApp
