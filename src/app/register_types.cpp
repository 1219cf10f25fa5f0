#include "app/register_types.h"

#include "engine/content/types.h"
#include "engine/input/input_config.h"
#include "engine/text/text_types.h"
#include "engine/ui/register_ui_types.h"
#include "framework/register_framework_types.h"

namespace app {

void RegisterTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterUiTypes();
  engine::RegisterTextTypes();
  engine::RegisterInputTypes();
  CorvatApp::RegisterFrameworkTypes();
}

}  // namespace app
