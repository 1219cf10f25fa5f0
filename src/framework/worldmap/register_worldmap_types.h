#pragma once

namespace CorvatApp::Harvest {

// The world map's components and data assets.
void RegisterWorldMapTypes();

}  // namespace CorvatApp::Harvest
