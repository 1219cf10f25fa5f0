/*
 * Times the game's own frames while a wave of boars runs through a stage, and reports the mean and
 * the 99th percentile for two stages. TimeWave starts a game, enters the stage and waits for the
 * first boars, then times frame after frame until none are left; BoarBenchmarks gives it a saves
 * directory and turns its times into figures. A stage where no wave comes is skipped with a
 * message.
 */
#include "bench_boar.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "bench_game.h"
#include "engine/content/database.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "framework/debug_game_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/gimmicks/boar/boar_gimmick_spawner.h"
#include "framework/menus/tips/tips_view.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/game_presenter.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/transition_screen.h"

namespace bench {
namespace {

using namespace CorvatApp;
using namespace CorvatApp::Harvest;
using Clock = std::chrono::steady_clock;

struct Wave {
  std::vector<double> frameMs;
  std::size_t boars = 0;
};

// The stage entered as the stage list does, played until its first wave has
// run through; the frames of the run are timed.
bool TimeWave(const std::filesystem::path& saves, const char* path, Wave& wave) {
  BenchGame game(saves, 5);
  engine::World& world = game.World();
  const bool playing = game.EnterStage(path);
  auto* spawner = world.FindObjectOfType<BoarGimmickSpawner>();
  // The spawner is looked up after the stage has been entered, and may be null.
  if (!playing || !spawner) return false;
  // Gives up after 3600 frames without a boar.
  if (!game.Until([&] { return !spawner->BoarList().empty(); }, 60 * 60)) return false;
  // Counted when the first boars are there; any that join later are not in this number.
  wave.boars = spawner->BoarList().size();
  // The same 3600 caps the timed frames, so a wave that never empties still ends the loop.
  while (!spawner->BoarList().empty() && wave.frameMs.size() < std::size_t{60} * 60) {
    const auto t0 = Clock::now();
    game.Frame();
    wave.frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  return !wave.frameMs.empty();
}

}  // namespace

void BoarBenchmarks(Report& report) {
  const auto saves = std::filesystem::temp_directory_path() / ("sprout-bench-boar-" + std::to_string(::getpid()));
  std::filesystem::create_directories(saves);
  for (const char* path : {"Stages/FarmField07", "Stages/FarmField04"}) {
    Wave wave;
    if (!TimeWave(saves, path, wave)) {
      std::fprintf(stderr, "boar bench skipped on %s: no wave ran\n", path);
      continue;
    }
    const double mean = Mean(wave.frameMs);
    const double p99 = Percentile99(wave.frameMs);
    // Drops "Stages/", seven characters, which leaves "FarmField07".
    const std::string name = std::string(path).substr(7);
    report.Add({"boars: game logic a frame of a wave, mean (" + name + ", " + std::to_string(wave.boars) + " boars, " +
                    std::to_string(wave.frameMs.size()) + " frames)",
                mean, 0.5, "ms"});
    report.Add({"boars: game logic a frame of a wave, 99th percentile (" + name + ")", p99, 2.0, "ms"});
  }
  std::filesystem::remove_all(saves);
}

}  // namespace bench
