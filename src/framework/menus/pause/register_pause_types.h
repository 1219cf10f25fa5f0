#pragma once

namespace CorvatApp {

// The pause menu, the stage's pause button presenter and the retry relay.
void RegisterPauseTypes();

}  // namespace CorvatApp
