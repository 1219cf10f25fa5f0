#pragma once
#include "report.h"

namespace bench {
// The field grid's figures: a full relink and rerank of filled grids.
void FieldBenchmarks(Report& report);
}  // namespace bench
