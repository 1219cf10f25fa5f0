#pragma once
#include "report.h"

namespace bench {
// The animal farm's eight animals under a herd of boars: the game logic per
// frame while the boars run, the expert bot feeding the animals meanwhile.
void AnimalHerdBenchmarks(Report& report);
}  // namespace bench
