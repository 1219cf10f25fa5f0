#pragma once

namespace CorvatApp {

// The components of the save-slot screen.
void RegisterSaveSlotTypes();

}  // namespace CorvatApp
