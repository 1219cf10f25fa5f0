#pragma once

namespace CorvatApp::Harvest {

// Registers the stage play's data assets and components by their authored names.
void RegisterStageTypes();

}  // namespace CorvatApp::Harvest
