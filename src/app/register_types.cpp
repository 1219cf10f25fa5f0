#include "app/register_types.h"

#include "engine/anim/register_anim_types.h"
#include "engine/content/types.h"

namespace app {

void RegisterTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterAnimTypes();
}

}  // namespace app
