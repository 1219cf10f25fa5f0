#include "bench_map.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "bench_game.h"
#include "engine/content/database.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/platform/display.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "framework/scene_list.h"
#include "framework/scene_sequencer.h"
#include "framework/transition_screen.h"
#include "framework/worldmap/world_map_view.h"
#include "offscreen_display.h"

namespace bench {
namespace {

using namespace CorvatApp;
using namespace CorvatApp::Harvest;
using Clock = std::chrono::steady_clock;
constexpr int kWidth = BenchGame::kWidth, kHeight = BenchGame::kHeight;

class MapPlay : public BenchGame {
 public:
  explicit MapPlay(const std::filesystem::path& saves) : BenchGame(saves, 5) {}
  WorldMapView* View() { return World().FindObjectOfType<WorldMapView>(); }
  // The map of a game with the whole island open.
  bool Enter(int selectProgress) {
    if (!OpenIsland(selectProgress)) return false;
    SceneSequencer::Instance()->StartChangeScene(game_->Content().Load<SceneList>("Scenes/WorldMap/WorldMapSceneList"),
                                                 true);
    return Until(
        [&] {
          WorldMapView* view = View();
          return Settled("WorldMap") && view && view->IsEnableControl();
        },
        60 * 60);
  }
};

}  // namespace

void MapBenchmarks(Report& report) {
  const auto saves = std::filesystem::temp_directory_path() / ("sprout-map-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(saves);
  {
    MapPlay play(saves);
    if (!play.Enter(1)) {
      std::fprintf(stderr, "map bench skipped: the map did not open\n");
      std::filesystem::remove_all(saves);
      return;
    }
    // Walk the whole road from the village to the lighthouse, a step at a time.
    std::vector<double> frameMs;
    for (int step = 0; step < 59; ++step) {
      WorldMapView* view = play.View();
      MapStageEntryPoint* next = view->CurrentPoint() ? view->CurrentPoint()->WayPointNext() : nullptr;
      if (!next) break;
      view->MapPlayerMove(next, WorldMapView::MoveTime, false);
      for (int f = 0; f < 24; ++f) {
        const auto t0 = Clock::now();
        play.Frame();
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      }
    }
    report.Add(
        {"map: game logic a frame while walking the island, mean (" + std::to_string(frameMs.size()) + " frames)",
         Mean(frameMs), 0.3, "ms"});
    report.Add({"map: game logic a frame, 99th percentile", Percentile99(frameMs), 2.0, "ms"});
  }
  {
    const std::unique_ptr<engine::Display> display = OpenOffscreenDisplay("map draw bench", kWidth, kHeight);
    if (display) {
      engine::Screen::SetHost(nullptr);
      double most = 0, triangles = 0;
      int where = 0;
      for (int progress : {1, 8, 15, 22, 29, 36, 43, 50, 57, 60}) {
        MapPlay play(saves);
        if (!play.Enter(progress)) continue;
        for (int f = 0; f < 60; ++f)
          play.Frame();
        display->GetRenderer().Render();
        const double calls = static_cast<double>(display->GetRenderer().Stats().drawCalls);
        if (calls > most) {
          most = calls;
          where = progress;
          triangles = static_cast<double>(display->GetRenderer().Stats().meshTriangles);
        }
      }
      report.Add({"map: draw calls of the busiest view (at stage point " + std::to_string(where) + ")", most, 100, ""});
      report.Add({"  its mesh triangles, outlines included", triangles, 0, "", true, true});
    }
  }
  std::filesystem::remove_all(saves);
}

}  // namespace bench
