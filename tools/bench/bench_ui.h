#pragma once
#include "report.h"

namespace bench {
// Drawing a menu-like canvas at 1280 x 720: panels, a gauge, a radial timer,
// a grid of icons, buttons and outlined texts.
void UiBenchmarks(Report& report);
}  // namespace bench
