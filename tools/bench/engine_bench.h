#pragma once
#include "report.h"

namespace bench {
// The engine core's figures: the cost of a frame and of an instantiation.
void EngineBenchmarks(Report& report);
}  // namespace bench
