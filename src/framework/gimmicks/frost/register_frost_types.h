#pragma once

namespace CorvatApp::Harvest {

// The frozen panels and the spawn-effect areas.
void RegisterFrostTypes();

}  // namespace CorvatApp::Harvest
