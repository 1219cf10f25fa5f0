#pragma once

namespace CorvatApp::Harvest {

// The harvest throw, the pick-up layer and its guides, the crop layer and its objects.
void RegisterLayerTypes();

}  // namespace CorvatApp::Harvest
