#pragma once

namespace CorvatApp::Harvest {

// The coconut layer, its creator and the coconut object.
void RegisterCoconutTypes();

}  // namespace CorvatApp::Harvest
