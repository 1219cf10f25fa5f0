#pragma once

namespace CorvatApp {

// The save manager, the two repositories, the stage holder and their data.
void RegisterSaveTypes();

}  // namespace CorvatApp
