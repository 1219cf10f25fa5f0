#pragma once

namespace CorvatApp::Harvest {

// The hit effects, the obstacle layer and the dust box layer.
void RegisterHazardLayerTypes();

}  // namespace CorvatApp::Harvest
