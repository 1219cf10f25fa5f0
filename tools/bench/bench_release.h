#pragma once
#include "report.h"

namespace bench {
// The figures of a whole game at 1280 x 720 on the offscreen context: a
// frame of the busiest stage in fever and of the map's busiest view against
// the bare-call floor measured in the same run, the time to the first frame
// and to load a stage and the map, the peak memory, and the CPU a title
// screen at rest takes.
void ReleaseBenchmarks(Report& report);
}  // namespace bench
