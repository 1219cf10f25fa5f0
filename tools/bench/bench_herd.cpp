#include "bench_herd.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "bench_game.h"
#include "engine/content/database.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/scene/world.h"
#include "framework/debug_game_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/gimmicks/animal/field_animal_layer.h"
#include "framework/gimmicks/boar/boar_gimmick_spawner.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/game_presenter.h"
#include "framework/stage/game_stage_holder.h"
#include "runner.h"
#include "script.h"

namespace bench {

using namespace CorvatApp;
using namespace CorvatApp::Harvest;
using Clock = std::chrono::steady_clock;

void AnimalHerdBenchmarks(Report& report) {
  const auto saves = std::filesystem::temp_directory_path() / ("sprout-bench-herd-" + std::to_string(::getpid()));
  std::filesystem::create_directories(saves);
  playtest::Options options;
  options.seed = 7;
  options.width = BenchGame::kWidth;
  options.height = BenchGame::kHeight;
  options.savesDir = saves.string();
  auto skip = [&](const char* why) {
    std::fprintf(stderr, "animal herd bench skipped: %s\n", why);
    std::filesystem::remove_all(saves);
  };
  {
    playtest::Runner runner(options);
    engine::ContentDatabase& content = runner.Game().Content();
    // No stage of the game has both, so the bench lays the stampede's herd
    // (its boar tuning and lanes) over the animal farm's field and animals.
    const auto* farm = content.Load<StageData>("Stages/FarmField06");
    const auto* stampede = content.Load<StageData>("Stages/FarmField21");
    const auto* list = content.Load<StageDataList>("Stages/StageDataList");
    if (!farm || !stampede || !list) return skip("the animal farm or the stampede is missing");
    auto stage = std::make_unique<StageData>(*farm);
    stage->gimmickDataList = stampede->gimmickDataList;
    stage->spawnableMapListData.boarPatternData = stampede->spawnableMapListData.boarPatternData;
    const auto listed = std::find(list->stageList.begin(), list->stageList.end(), farm);
    const int number = listed == list->stageList.end() ? 1 : static_cast<int>(listed - list->stageList.begin()) + 1;

    if (runner.Run(playtest::ParseScript("until scene Title\n")) != 0) return skip("the title never settled");
    GameStageHolder* holder = GameStageHolder::Instance();
    SceneSequencer* sequencer = SceneSequencer::Instance();
    DebugGameData* debug = DebugGameData::Instance();
    if (!holder || !sequencer || !debug) return skip("the managers' scene is not loaded");
    debug->SetStageSelectSelectIndex(number - 1);
    debug->SetIsUseStageSelectView(true);
    holder->SetStage(stage.get(), number, "WorldMap_Stage", "x-x");
    sequencer->StartChangeScene(holder->GetScene(), true);

    engine::World& world = runner.Game().Engine().GetWorld();
    auto playing = [&] {
      auto* p = world.FindObjectOfType<GamePresenter>();
      return p && p->GameData() && p->GameData()->Mode().Value() == GameMode::Playing;
    };
    std::vector<double> frameMs;
    std::size_t animals = 0, mostBoars = 0;
    int waves = 0, tilesBefore = 0, tiles = 0;
    bool running = false;
    runner.SetFrameHook([&](const std::function<void()>& step) {
      auto* spawner = world.FindObjectOfType<BoarGimmickSpawner>();
      const bool timed = playing() && spawner && !spawner->BoarList().empty();
      if (!timed) {
        running = false;
        step();
        return;
      }
      if (!running) ++waves;
      running = true;
      mostBoars = std::max(mostBoars, spawner->BoarList().size());
      if (auto* layer = world.FindObjectOfType<FieldAnimalLayer>()) animals = layer->Animals().size();
      tilesBefore = engine::NavMesh::RebuiltTileCount();
      const auto t0 = Clock::now();
      step();
      frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      // A rebuilt mesh starts its count again; only growth is a re-cut.
      tiles += std::max(0, engine::NavMesh::RebuiltTileCount() - tilesBefore);
    });
    const int status = runner.Run(playtest::ParseScript("bot expert\n"));
    runner.SetFrameHook(nullptr);
    if (status != 0 || frameMs.empty()) return skip("no herd ran while the bot played the animal farm");

    const double mean = Mean(frameMs);
    const double p99 = Percentile99(frameMs);
    report.Add({"animals and boars: game logic a frame while a herd runs, mean (" + std::to_string(animals) +
                    " animals, " + std::to_string(waves) + " herds of " + std::to_string(mostBoars) + " boars, " +
                    std::to_string(frameMs.size()) + " frames, expert bot)",
                mean, 0.5, "ms"});
    report.Add({"animals and boars: game logic a frame while a herd runs, 99th percentile", p99, 2.0, "ms"});
    Row recut;
    recut.name = "  navigation tiles re-cut meanwhile";
    recut.measured = static_cast<double>(tiles);
    recut.budget = 0;
    recut.breakdown = true;
    report.Add(std::move(recut));
  }
  std::filesystem::remove_all(saves);
}

}  // namespace bench
