#pragma once

namespace CorvatApp::Harvest {

// The playable area, the players' start points and the fences.
void RegisterAreaTypes();

}  // namespace CorvatApp::Harvest
