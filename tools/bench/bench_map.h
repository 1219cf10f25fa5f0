#pragma once
#include "report.h"

namespace bench {
// The world map's first island with everything on it revealed: the game
// logic a frame while the avatar walks the road, and the draw calls of the
// busiest of several views along it.
void MapBenchmarks(Report& report);
}  // namespace bench
