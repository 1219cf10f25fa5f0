#include "app/register_types.h"

#include "engine/content/types.h"
#include "framework/field/register_field_types.h"

namespace app {

void RegisterTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  CorvatApp::Harvest::RegisterFieldTypes();
}

}  // namespace app
