#pragma once

namespace CorvatApp {

// The result screen and the helper energy screen.
void RegisterResultTypes();

}  // namespace CorvatApp
