#pragma once

namespace CorvatApp::Harvest {

// Registers the field model's data assets and components by their authored names.
void RegisterFieldTypes();

}  // namespace CorvatApp::Harvest
