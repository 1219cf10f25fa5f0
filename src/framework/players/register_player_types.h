#pragma once

namespace CorvatApp::Harvest {

// The player controller and the touch player's components.
void RegisterPlayerTypes();

}  // namespace CorvatApp::Harvest
