#pragma once

namespace CorvatApp {

// Registers the development tools' components and data assets.
void RegisterDebugTypes();

}  // namespace CorvatApp
