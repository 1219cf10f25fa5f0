#pragma once

namespace CorvatApp::Harvest {

// The player assigner and its two watchers.
void RegisterPlayerAssignTypes();

}  // namespace CorvatApp::Harvest
