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
// map, release) only those groups are measured. With --alloc-sites the stage
// benches print the call stack of every allocation made in a quiet frame.
int main(int argc, char** argv) {
  engine::Log::SetOutputEnabled(false);
  bench::CountOnlyThisThread();
  const std::pair<const char*, void (*)(bench::Report&)> groups[] = {
      {"engine", bench::EngineBenchmarks}, {"text", bench::TextBenchmarks},      {"physics", bench::PhysicsBenchmarks},
      {"field", bench::FieldBenchmarks},   {"render", bench::RenderBenchmarks},  {"ui", bench::UiBenchmarks},
      {"audio", bench::AudioBenchmarks},   {"stage", bench::StageBenchmarks},    {"boar", bench::BoarBenchmarks},
      {"map", bench::MapBenchmarks},       {"release", bench::ReleaseBenchmarks}};
  auto usage = [&](std::FILE* to) {
    std::fprintf(to, "usage: bench [--alloc-sites] [GROUP...]\ngroups (all when none is named):");
    for (const auto& g : groups)
      std::fprintf(to, " %s", g.first);
    std::fprintf(to,
                 "\n--alloc-sites: the stage benches print the call stack of every allocation made in a quiet "
                 "frame\n");
  };
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      usage(stdout);
      return 0;
    }
    if (arg == "--alloc-sites") {
      bench::KeepAllocationSites(true);
      continue;
    }
    if (std::none_of(std::begin(groups), std::end(groups), [&](const auto& g) { return arg == g.first; })) {
      std::fprintf(stderr, "bench: no group named %s\n", arg.c_str());
      usage(stderr);
      return 2;
    }
    only.push_back(arg);
  }
  auto wanted = [&](const char* group) {
    return only.empty() || std::find(only.begin(), only.end(), group) != only.end();
  };
  bench::Report report;
  for (const auto& [name, run] : groups)
    if (wanted(name)) run(report);
  report.Print();
  return 0;
}
