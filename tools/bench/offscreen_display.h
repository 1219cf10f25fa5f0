#pragma once
// The hidden window that a drawing bench draws on, through the offscreen
// video driver unless the environment names another.

#include <memory>

#include "engine/platform/display.h"

namespace bench {

// A window of that size; null, with a line saying that `what` is skipped and
// why, where none can be opened.
std::unique_ptr<engine::Display> OpenOffscreenDisplay(const char* what, int width, int height);

}  // namespace bench
