#pragma once

namespace engine {
// Registers the user-interface components by their authored names.
void RegisterUiTypes();
}  // namespace engine
