#pragma once

namespace CorvatApp::Harvest {

// The fish layer, its tanks and fishing.
void RegisterFishTypes();

}  // namespace CorvatApp::Harvest
