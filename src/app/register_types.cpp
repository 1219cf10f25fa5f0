#include "app/register_types.h"

#include "engine/content/types.h"
#include "engine/render/register_render_types.h"

namespace app {

void RegisterTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterRenderTypes();
}

}  // namespace app
