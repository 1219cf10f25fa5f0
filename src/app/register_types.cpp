#include "app/register_types.h"

#include "engine/content/types.h"
#include "engine/input/input_config.h"
#include "engine/physics/physics.h"
#include "engine/text/text_types.h"
#include "engine/ui/register_ui_types.h"
#include "framework/field/register_field_types.h"
#include "framework/stage/register_stage_types.h"

namespace app {

void RegisterTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterUiTypes();
  engine::RegisterTextTypes();
  engine::RegisterInputTypes();
  engine::RegisterPhysicsTypes();
  CorvatApp::Harvest::RegisterFieldTypes();
  CorvatApp::Harvest::RegisterStageTypes();
}

}  // namespace app
