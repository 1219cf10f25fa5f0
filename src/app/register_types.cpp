#include "app/register_types.h"

#include "engine/content/types.h"
#include "engine/physics/physics.h"

namespace app {

void RegisterTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterPhysicsTypes();
}

}  // namespace app
