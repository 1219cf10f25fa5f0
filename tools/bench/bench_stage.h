#pragma once
#include "report.h"

namespace bench {
// A farm stage played by touches from the count-down to time-up: the game
// logic per frame, the allocations of frames in which nothing is lifted,
// put down, spawned or thrown, and the draw calls of a busy frame.
void StageBenchmarks(Report& report);
}  // namespace bench
