#include "bench_stage.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "app/game.h"
#include "bench_game.h"
#include "bench_herd.h"
#include "engine/content/database.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/rx/routine.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "framework/debug_game_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/items/item_data_utility.h"
#include "framework/menus/tips/tips_view.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/display/score/game_score_rank_view.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/game_presenter.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/orders/game_order_holder.h"
#include "framework/stage/score/game_score.h"
#include "framework/transition_screen.h"
#include "offscreen_display.h"
#include "runner.h"
#include "script.h"

namespace bench {
namespace {

using namespace CorvatApp;
using namespace CorvatApp::Harvest;
using Clock = std::chrono::steady_clock;
constexpr int kWidth = BenchGame::kWidth, kHeight = BenchGame::kHeight;

class StagePlay : public BenchGame {
 public:
  explicit StagePlay(const std::filesystem::path& saves) : BenchGame(saves, 7) {}
  bool Enter(const char* path) { return EnterStage(path); }

  // The screen fraction over a cell, through the field camera.
  engine::Vec2 ScreenOf(engine::Vec2i cell) {
    const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(stage()->MapInfo().OffsetToPos(cell, 1));
    return {p.x / kWidth, p.y / kHeight};
  }
  Stage* stage() { return World().FindObjectOfType<Stage>(); }
  std::size_t Blocks() {
    Stage* s = stage();
    return s ? s->MapInfo().FieldDataMap().RankList().size() : 0;
  }

  // The next move of a plain player: throw a ripe group to the orders, else
  // lay a young group beside another of its kind, else move one somewhere free.
  std::optional<std::pair<engine::Vec2, engine::Vec2>> NextMove(engine::Random& rng) {
    Stage* s = stage();
    if (!s) return std::nullopt;
    FieldCellDataMap& map = s->MapInfo().FieldDataMap();
    std::vector<engine::Vec2i> ripe, young, free;
    for (int y = 0; y < map.Column(); ++y) {
      for (int x = 0; x < map.Row(); ++x) {
        const engine::Vec2i c{x, y};
        if (!map.IsLocatable(c)) continue;
        const FieldCellPtr& cell = map.GetCell(y, x);
        if (!cell) {
          if (!s->IsDustBoxArea(c)) free.push_back(c);
        } else if (s->CanPickUp(c)) {
          (ItemDataUtility::IsHarvestable(cell->ItemData()) ? ripe : young).push_back(c);
        }
      }
    }
    if (!ripe.empty())
      return std::make_pair(ScreenOf(ripe[rng.Range(0, static_cast<int>(ripe.size()))]), engine::Vec2(0.5f, 0.1f));
    if (young.empty() || free.empty()) return std::nullopt;
    const engine::Vec2i from = young[rng.Range(0, static_cast<int>(young.size()))];
    const engine::Vec2i to = free[rng.Range(0, static_cast<int>(free.size()))];
    return std::make_pair(ScreenOf(from), ScreenOf({to.x, to.y - 1}));
  }
};

// Plays a stage to its time-up with the expert bot, the planning player of
// the playtest scripts, and times every frame of the play. On a farm with
// animals the bot feeds them, so the figures include the navigation mesh
// re-cut around the bales it puts down.
// Without `quietBudget` the quiet frames' allocations are shown, not held to
// none: farm animals change what they do in frames where nothing else moves.
void PlayStage(Report& report, const std::filesystem::path& saves, const char* path, const char* label,
               double meanBudget, bool quietBudget = true) {
  playtest::Options options;
  options.seed = 7;
  options.width = kWidth;
  options.height = kHeight;
  options.savesDir = saves.string();
  playtest::Runner runner(options);
  const int number = StageNumber(runner.Game(), path);
  if (!number) {
    std::fprintf(stderr, "stage bench skipped: %s is not in the stage list\n", path);
    return;
  }
  engine::World& world = runner.Game().Engine().GetWorld();
  auto data = [&]() -> GameData* {
    auto* p = world.FindObjectOfType<GamePresenter>();
    return p ? p->GameData() : nullptr;
  };
  auto mode = [&] { return data() ? data()->Mode().Value() : GameMode::Wait; };
  auto blocks = [&]() -> std::size_t {
    Stage* s = world.FindObjectOfType<Stage>();
    return s ? s->MapInfo().FieldDataMap().RankList().size() : 0;
  };
  auto touches = [] { return engine::input::InputSystem::Current().GetTouches().TouchCount(); };
  // The stars shown by the rank display: one more is a flying star landed.
  auto starsShown = [&] {
    std::size_t shown = 0;
    for (const RankStarUI* star : world.FindObjectsOfType<RankStarUI>())
      if (star->IsShown()) ++shown;
    return shown;
  };
  // Whether a harvest was booked (it is thrown) or delivered (it landed).
  bool thrown = false;
  GameData* watched = nullptr;
  engine::rx::Subscription booked, delivered;
  std::vector<double> frameMs;
  std::uint64_t quietAllocs = 0;
  int quietFrames = 0, moves = 0, score = 0, sinceTouch = 0;
  runner.SetFrameHook([&](const std::function<void()>& step) {
    const GameMode mode0 = mode();
    if (mode0 != GameMode::Playing && mode0 != GameMode::Finish) {
      step();
      return;
    }
    if (GameData* d = data(); d != watched) {
      watched = d;
      booked = d->Order().OnPreHarvest().Subscribe([&](const HarvestBatch&) { thrown = true; });
      delivered = d->Order().OnHarvest().Subscribe([&](const HarvestItemPtr&) { thrown = true; });
    }
    thrown = false;
    const std::size_t stars0 = starsShown();
    const std::size_t live0 = engine::ObjectTable::LiveCount();
    const std::size_t blocks0 = blocks();
    const std::size_t tweens0 = engine::tween::CurrentTweens().ActiveCount();
    const std::size_t touches0 = touches();
    const std::size_t routines0 = engine::rx::CurrentRoutines().Count();
    const std::uint64_t a0 = AllocationCount();
    BeginSites();
    const auto t0 = Clock::now();
    step();
    const auto t1 = Clock::now();
    // Read at once: what the measuring below allocates is the bench's own.
    const std::uint64_t a1 = AllocationCount();
    EndSites();
    frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    if (touches0 == 0 && touches() > 0) ++moves;
    sinceTouch = touches() > 0 ? 0 : sinceTouch + 1;
    // Half a second after the last finger, no object made or gone, no block
    // spawned, nothing thrown or landed (a harvest booked or delivered, or a
    // flying star reaching the rank display), no tween or routine started or
    // ended and no change of phase: nothing moves but the clock. The counts
    // alone can balance out in a frame where one thing ends as another starts.
    if (sinceTouch >= 30 && engine::ObjectTable::LiveCount() == live0 && blocks() == blocks0 && !thrown &&
        starsShown() == stars0 && engine::tween::CurrentTweens().ActiveCount() == tweens0 &&
        engine::rx::CurrentRoutines().Count() == routines0 && mode() == mode0) {
      quietAllocs += a1 - a0;
      ++quietFrames;
      if (a1 != a0 && KeepsAllocationSites())
        PrintSites(stderr, (std::string(label) + ": quiet frame " + std::to_string(frameMs.size())).c_str());
    }
    if (GameData* d = data()) score = d->Score().GetTotalScore();
  });
  const int status =
      runner.Run(playtest::ParseScript("until scene Title\nstage " + std::to_string(number) + "\nbot expert\n"));
  runner.SetFrameHook(nullptr);
  if (status != 0 || frameMs.empty()) {
    std::fprintf(stderr, "stage bench skipped: the bot's play of %s did not end\n", path);
    return;
  }
  const double mean = Mean(frameMs);
  const double p99 = Percentile99(frameMs);
  report.Add({std::string(label) + ": game logic a frame, mean (" + std::to_string(frameMs.size()) +
                  " frames, expert bot, " + std::to_string(moves) + " moves, score " + std::to_string(score) + ")",
              mean, meanBudget, "ms"});
  report.Add({std::string(label) + ": game logic a frame, 99th percentile", p99, 2.0, "ms"});
  // The total beside the mean: a few allocations in thousands of frames would
  // round to a mean of none.
  report.Add({"  allocations a quiet frame (" + std::to_string(quietAllocs) + " in " + std::to_string(quietFrames) +
                  " frames)",
              quietFrames ? static_cast<double>(quietAllocs) / quietFrames : 0, 0, "", true, !quietBudget});
}

}  // namespace

void StageBenchmarks(Report& report) {
  const auto saves = std::filesystem::temp_directory_path() / ("sprout-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(saves);
  PlayStage(report, saves, "Stages/FarmField05", "stage", 0.3);
  // The animal farm: eight animals on the navigation mesh.
  PlayStage(report, saves, "Stages/FarmField06", "animal farm", 0.5, false);
  AnimalHerdBenchmarks(report);
  // The draw calls of the stage as it is played, on a real surface.
  {
    const std::unique_ptr<engine::Display> display = OpenOffscreenDisplay("stage draw bench", kWidth, kHeight);
    if (display) {
      engine::Screen::SetHost(nullptr);
      StagePlay play(saves);
      if (play.Enter("Stages/FarmField05")) {
        engine::Random rng(3);
        for (int i = 0; i < 6; ++i) {
          if (auto move = play.NextMove(rng)) {
            engine::input::inject::FingerDown(0, move->first);
            for (int f = 1; f <= 18; ++f) {
              engine::input::inject::FingerMove(
                  0, move->first + (move->second - move->first) * (static_cast<float>(f) / 18.0f));
              play.Frame();
            }
            engine::input::inject::FingerUp(0);
          }
          for (int f = 0; f < 30; ++f)
            play.Frame();
        }
        display->GetRenderer().Render();
        const engine::RenderStats& stats = display->GetRenderer().Stats();
        report.Add({"stage: draw calls of a played frame", static_cast<double>(stats.drawCalls), 60, ""});
        report.Add({"  of which sprite batches", static_cast<double>(stats.spriteBatches), 0, "", true, true});
        report.Add({"  of which widget and text batches", static_cast<double>(stats.uiBatches), 0, "", true, true});
        report.Add({"  meshes drawn", static_cast<double>(stats.meshes), 0, "", true, true});
      }
    }
  }
  std::filesystem::remove_all(saves);
}

}  // namespace bench
