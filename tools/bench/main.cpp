// bench: measures the figures the game is held to and prints them beside
// their budgets. It measures; it never fails a build.

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "alloc_counter.h"
#include "bench_audio.h"
#include "bench_boar.h"
#include "bench_field.h"
#include "bench_map.h"
#include "bench_physics.h"
#include "bench_release.h"
#include "bench_render.h"
#include "bench_stage.h"
#include "bench_text.h"
#include "bench_ui.h"
#include "engine/core/log.h"
#include "engine_bench.h"
#include "report.h"

// With names (engine, text, physics, field, render, ui, audio, stage, boar,
// map, release) only those groups are measured.
int main(int argc, char** argv) {
  engine::Log::SetOutputEnabled(false);
  bench::CountOnlyThisThread();
  const std::vector<std::string> only(argv + 1, argv + argc);
  auto wanted = [&](const char* group) {
    return only.empty() || std::find(only.begin(), only.end(), group) != only.end();
  };
  const std::pair<const char*, void (*)(bench::Report&)> groups[] = {
      {"engine", bench::EngineBenchmarks}, {"text", bench::TextBenchmarks},      {"physics", bench::PhysicsBenchmarks},
      {"field", bench::FieldBenchmarks},   {"render", bench::RenderBenchmarks},  {"ui", bench::UiBenchmarks},
      {"audio", bench::AudioBenchmarks},   {"stage", bench::StageBenchmarks},    {"boar", bench::BoarBenchmarks},
      {"map", bench::MapBenchmarks},       {"release", bench::ReleaseBenchmarks}};
  bench::Report report;
  for (const auto& [name, run] : groups)
    if (wanted(name)) run(report);
  report.Print();
  return 0;
}
