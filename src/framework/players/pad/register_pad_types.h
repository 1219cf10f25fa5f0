#pragma once

namespace CorvatApp::Harvest {

void RegisterPadTypes();

}  // namespace CorvatApp::Harvest
