#include "app/register_types.h"

#include "engine/audio/register_audio_types.h"
#include "engine/content/types.h"

namespace app {

void RegisterTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterAudioTypes();
}

}  // namespace app
