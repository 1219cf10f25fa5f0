#pragma once
#include "report.h"

namespace bench {
// Full waves of boars on the farm stages: the game logic per frame from the
// first boar's start to the last one's end, for a herd (a boar on nearly
// every row) and a train of boars on one lane.
void BoarBenchmarks(Report& report);
}  // namespace bench
