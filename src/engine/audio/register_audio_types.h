#pragma once

namespace engine {

// Registers the audio components by the names content uses.
void RegisterAudioTypes();

}  // namespace engine
