/*
 * Adds the audio source and listener components to the type registry, each under its class name.
 */
#include "engine/audio/register_audio_types.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/content/types.h"

namespace engine {

void RegisterAudioTypes() {
  Types::AddComponent<AudioSource>("AudioSource");
  Types::AddComponent<AudioListener>("AudioListener");
}

}  // namespace engine
