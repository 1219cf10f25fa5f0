#include "framework/gimmicks/frost/register_frost_types.h"

#include "engine/content/types.h"

namespace CorvatApp::Harvest {

void RegisterFrostTypes() {}

}  // namespace CorvatApp::Harvest
