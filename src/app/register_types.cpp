#include "app/register_types.h"

#include "engine/content/types.h"
#include "engine/input/input_config.h"

namespace app {

void RegisterTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterInputTypes();
}

}  // namespace app
