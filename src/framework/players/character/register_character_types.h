#pragma once

namespace CorvatApp::Harvest {

// The playable characters: their catalogue, binder, models and motions.
void RegisterCharacterTypes();

}  // namespace CorvatApp::Harvest
