#pragma once
#include "report.h"

namespace bench {
// Drawing: a backdrop and 600 moving sprites of two atlases at 1280 x 720,
// against the same quads in one bare call.
void RenderBenchmarks(Report& report);
}  // namespace bench
