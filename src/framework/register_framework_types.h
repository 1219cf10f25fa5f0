#pragma once

namespace CorvatApp {

// Registers the framework's components and data assets by their authored names.
void RegisterFrameworkTypes();

}  // namespace CorvatApp
