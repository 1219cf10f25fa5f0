#pragma once

namespace CorvatApp {

// Registers the presentation toolkit, the transition styles and the menu
// framework by their authored names.
void RegisterPresentationTypes();

}  // namespace CorvatApp
