#pragma once
// The field model's dumps of its grids are for development builds only.

#include <string_view>

namespace CorvatApp::Harvest {

// True in a development build of a running engine.
bool IsFieldDebugLogEnabled();
void FieldDebugLog(std::string_view text);

}  // namespace CorvatApp::Harvest
