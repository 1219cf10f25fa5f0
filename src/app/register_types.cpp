#include "app/register_types.h"

#include "engine/content/types.h"
#include "engine/text/text_types.h"

namespace app {

void RegisterTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterTextTypes();
}

}  // namespace app
