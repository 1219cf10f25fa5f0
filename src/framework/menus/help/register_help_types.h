#pragma once

namespace CorvatApp {

// The help topics, the help screen and the operations manual.
void RegisterHelpTypes();

}  // namespace CorvatApp
