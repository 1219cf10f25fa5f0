// bench: measures the figures the game is held to and prints them beside
// their budgets. It measures; it never fails a build.

#include <cstdio>

#include "bench_audio.h"
#include "bench_boar.h"
#include "bench_field.h"
#include "bench_map.h"
#include "bench_physics.h"
#include "bench_render.h"
#include "bench_stage.h"
#include "bench_text.h"
#include "bench_ui.h"
#include "engine/core/log.h"
#include "engine_bench.h"
#include "report.h"

int main() {
  engine::Log::SetOutputEnabled(false);
  bench::Report report;
  bench::EngineBenchmarks(report);
  bench::TextBenchmarks(report);
  bench::PhysicsBenchmarks(report);
  bench::FieldBenchmarks(report);
  bench::RenderBenchmarks(report);
  bench::UiBenchmarks(report);
  bench::AudioBenchmarks(report);
  bench::StageBenchmarks(report);
  bench::BoarBenchmarks(report);
  bench::MapBenchmarks(report);
  report.Print();
  return 0;
}
