#pragma once
#include "report.h"

namespace bench {
// Text: laying out a paragraph once its glyphs are in the atlas.
void TextBenchmarks(Report& report);
}  // namespace bench
