#pragma once

namespace CorvatApp::Harvest {
// Registers the stage gimmicks' components by their authored names.
void RegisterGimmickTypes();
}  // namespace CorvatApp::Harvest
