#pragma once

namespace CorvatApp {

// The option screens' components.
void RegisterOptionTypes();

}  // namespace CorvatApp
