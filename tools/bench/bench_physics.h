#pragma once
#include "report.h"

namespace bench {
// Physics and navigation figures at the farm stage's scale.
void PhysicsBenchmarks(Report& report);
}  // namespace bench
