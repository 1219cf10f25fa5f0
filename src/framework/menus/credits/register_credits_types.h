#pragma once

namespace CorvatApp {

// The credits, the licence notices and the ending's roll.
void RegisterCreditsTypes();

}  // namespace CorvatApp
