#pragma once
#include "report.h"

namespace bench {
// The audio system's figures: the cost of a frame with 32 sources playing.
void AudioBenchmarks(Report& report);
}  // namespace bench
