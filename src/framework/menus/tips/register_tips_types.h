#pragma once

namespace CorvatApp {

// The tips list, its manager, the checkers of the stage and the map, and the window.
void RegisterTipsTypes();

}  // namespace CorvatApp
