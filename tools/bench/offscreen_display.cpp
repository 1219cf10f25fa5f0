/*
 * Opens the window for a drawing bench and turns a DisplayError into a null result, so that the
 * bench can be skipped.
 */
#include "offscreen_display.h"

#include <cstdio>
#include <cstdlib>

namespace bench {

std::unique_ptr<engine::Display> OpenOffscreenDisplay(const char* what, int width, int height) {
  // The last 0 keeps a value the environment already has.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  try {
    return std::make_unique<engine::Display>(engine::DisplayOptions{"bench", width, height, true});
  } catch (const engine::DisplayError& e) {
    std::fprintf(stderr, "%s skipped: %s\n", what, e.what());
    return nullptr;
  }
}

}  // namespace bench
