#pragma once

namespace CorvatApp {

// The sound players, their helpers and the timeline sound controls.
void RegisterSoundTypes();

}  // namespace CorvatApp
