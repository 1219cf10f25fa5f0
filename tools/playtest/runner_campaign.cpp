// The campaign line: `campaign N` plays a new game by touches alone, from
// the title with an empty save folder, until N stages are cleared.
//
// It taps the title, then the first slot, and taps through the opening. On
// the world map it walks the avatar by taps to the point of the next stage (warping
// into a side map and back where the road asks for it), opens the stage's
// panel, enters, lets the expert bot play, taps on through the result and
// the helper energy screens and waits out any unlock production. A stage
// left without a star is played again, up to kTries times. When N is the
// last stage it also checks that every seed is home before the lighthouse
// stage and, after it, follows the ending to the title; short of it, it
// leaves the avatar standing on the next stage's point.
//
// It prints one line per stage (number, label and field, score, stars and
// the wall-clock seconds it took), the resident memory after stage 5 and at
// the end, and whether the end is within 10% of stage 5. It fails when a
// stage cannot be reached or is not cleared, when an error is logged, or when
// memory has grown by more than 10% (not under the address sanitizer, whose
// quarantine keeps freed memory resident).

#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "framework/field/data/stage_data.h"
#include "framework/menu/message_dialog.h"
#include "framework/save/game_data_repository.h"
#include "framework/save/save_load_manager.h"
#include "framework/save/savedata_utility.h"
#include "framework/stage/game_data_presenter.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/worldmap/map_production.h"
#include "framework/worldmap/map_rules.h"
#include "framework/worldmap/map_stage_entry_point.h"
#include "framework/worldmap/world_map_view.h"
#include "runner.h"

#if defined(__SANITIZE_ADDRESS__)
#define SPROUT_PLAYTEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SPROUT_PLAYTEST_ASAN 1
#endif
#endif

namespace playtest {

namespace H = CorvatApp::Harvest;

namespace {

// Plays of one stage before a stage that earns no star is given up.
constexpr int kTries = 3;
constexpr int kLastStage = 100;
constexpr int kSeedCount = 8;
constexpr int kMemoryStage = 5;

// The resident size of this process in bytes, 0 when it cannot be read.
std::uint64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

double Mib(std::uint64_t bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

// The campaign's steps, each on the runner's frames and input.
class Campaign {
 public:
  explicit Campaign(Runner& runner) : r_(runner), world_(runner.game_->Engine().GetWorld()) {
    // The first error logged during the campaign, for its failure message
    // (the save worker logs from its own thread).
    errors_ = engine::Log::Listen([this](const engine::LogMessage& m) {
      if (m.level != engine::LogLevel::Error) return;
      std::lock_guard lock(errorMutex_);
      if (firstError_.empty()) firstError_ = m.text;
    });
    errorsBefore_ = engine::Log::ErrorCount();
  }

  bool Play(int stages, std::string& failure) {
    // A folder given by --saves may hold someone's game, which the first slot would overwrite.
    std::error_code ec;
    if (!r_.options_.temporarySaves && !std::filesystem::is_empty(r_.options_.savesDir, ec) &&
        std::filesystem::exists(r_.options_.savesDir)) {
      failure = "the campaign starts from an empty save folder; " + r_.options_.savesDir + " is not empty";
      return false;
    }
    if (!FromTitle(failure)) return false;
    if (!TapWidget("Slot0", 30, failure)) return false;
    if (!ThroughOpening(failure)) return false;
    std::uint64_t memoryAtFive = 0;
    for (int stage = 1; stage <= stages; ++stage) {
      if (stage == kLastStage && !AllSeedsHome(failure)) return false;
      if (!ClearStage(stage, failure)) return false;
      if (stage == kMemoryStage) {
        memoryAtFive = ResidentBytes();
        Print(fmt::format("memory after stage {}: {:.1f} MiB resident", stage, Mib(memoryAtFive)));
      }
    }
    if (stages >= kLastStage) {
      if (!ThroughEnding(failure)) return false;
    } else {
      // The avatar is left on the next stage's point, ready to go on.
      if (!WalkTo(stages + 1, failure)) {
        failure = fmt::format("stage {} cannot be reached: {}", stages + 1, failure);
        return false;
      }
      Print(fmt::format("the avatar stands on stage {}", stages + 1));
    }
    const std::uint64_t memoryAtEnd = ResidentBytes();
    Print(fmt::format("memory at the end: {:.1f} MiB resident", Mib(memoryAtEnd)));
    if (memoryAtFive == 0 || memoryAtEnd == 0) {
      Print(fmt::format("no memory comparison: it needs stage {} and /proc/self/statm", kMemoryStage));
      return true;
    }
    const double growth = static_cast<double>(memoryAtEnd) / static_cast<double>(memoryAtFive) - 1.0;
    const bool within = growth <= 0.10;
    Print(fmt::format("memory at the end is {:+.1f}% against stage {}: {}", growth * 100.0, kMemoryStage,
                      within ? "within 10%" : "more than 10% above"));
#ifndef SPROUT_PLAYTEST_ASAN
    if (!within) {
      failure = fmt::format("resident memory grew by {:.1f}% from stage {} to the end", growth * 100.0, kMemoryStage);
      return false;
    }
#endif
    return true;
  }

 private:
  static void Print(const std::string& line) {
    std::printf("campaign: %s\n", line.c_str());
    std::fflush(stdout);
  }

  bool ErrorLogged(const std::string& when, std::string& failure) const {
    if (r_.allowErrors_ || engine::Log::ErrorCount() == errorsBefore_) return false;
    std::lock_guard lock(errorMutex_);
    failure = fmt::format("{} the game logged an error: {}", when, firstError_);
    return true;
  }

  bool SceneSettled(const char* name) const {
    return r_.Settled(name);
  }

  // Taps the widget of that name once it is visible and takes input.
  bool TapWidget(const std::string& name, int seconds, std::string& failure) {
    for (int i = 0; i < seconds * kFramesPerSecond; ++i) {
      if (auto at = r_.WidgetTarget(name)) {
        r_.TapPixels(*at);
        return true;
      }
      r_.StepFrames(1);
    }
    failure = fmt::format("no visible widget named '{}' took input within {} s", name, seconds);
    return false;
  }

  engine::Vec2 Middle() const {
    const auto& input = engine::input::InputSystem::Current();
    return {static_cast<float>(input.ScreenWidth()) / 2, static_cast<float>(input.ScreenHeight()) / 2};
  }

  // Taps on the title (the first only skips its intro ahead) until the slot screen takes input.
  bool FromTitle(std::string& failure) {
    for (int i = 0; i < 120 * kFramesPerSecond; i += 30) {
      if (r_.SlotScreenTakesInput()) return true;
      if (SceneSettled("Title")) r_.TapPixels(Middle());
      r_.StepFrames(28);
    }
    failure = "taps on the title did not bring up the save slots within 120 s";
    return false;
  }

  // A new slot opens on the opening, tapped on until the world map takes over.
  bool ThroughOpening(std::string& failure) {
    const engine::Vec2 middle = Middle();
    for (int i = 0; i < 300 * kFramesPerSecond; i += 30) {
      if (SceneSettled("WorldMap")) return Settle(failure);
      if (SceneSettled("Opening")) r_.TapPixels(middle);
      r_.StepFrames(28);
    }
    failure = "the opening did not lead to the world map within 300 s";
    return false;
  }

  // What holds the game up, for a failure: the screen, the dialog in front, the avatar's point.
  std::string Where() const {
    std::string where = world_.ActiveScene() ? "on " + world_.ActiveScene()->Name() : "on no scene";
    if (auto* dialogs = CorvatApp::MessageDialogManager::Instance())
      if (auto id = dialogs->FrontDialogTextId()) where += ", dialog " + *id + " in front";
    if (H::WorldMapView* view = View(); view && view->CurrentPoint())
      where += ", the avatar on " + view->CurrentPoint()->Object().Name() +
               (view->IsEnableControl() ? "" : ", the map taking no input");
    return where;
  }

  // A notice in front (a helper effect unlocked, say) is read and closed by
  // its OK button; true when it tapped.
  bool CloseNotice() {
    auto* dialogs = CorvatApp::MessageDialogManager::Instance();
    if (!dialogs || !dialogs->FrontDialogTextId()) return false;
    auto at = r_.WidgetTarget("OK");
    if (!at) return false;
    r_.TapPixels(*at);
    return true;
  }

  H::WorldMapView* View() const {
    return world_.FindObjectOfType<H::WorldMapView>();
  }

  // Until the map takes input again: no walk, warp, production or touch request under way.
  bool Settle(std::string& failure) {
    for (int i = 0; i < 240 * kFramesPerSecond; ++i) {
      H::WorldMapView* view = View();
      if (SceneSettled("WorldMap") && view && view->IsEnableControl() && !view->RequestPoint() &&
          view->PendingFreeCamDir() == 0)
        return true;
      // Tips shown over the map are paged through by their own buttons.
      if (!CloseNotice() && !r_.CloseTipsInTheWay()) r_.StepFrames(1);
    }
    failure = fmt::format("the world map did not take input again within 240 s ({})", Where());
    return false;
  }

  H::MapStageEntryPoint* StagePoint(int stage) const {
    for (H::MapStageEntryPoint* p : world_.FindObjectsOfType<H::MapStageEntryPoint>(true))
      if (!p->IsWarp() && p->StageIndex() == stage) return p;
    return nullptr;
  }

  // The warp on `map` that leads to `toMap`.
  H::MapStageEntryPoint* WarpPoint(int map, int toMap) const {
    for (H::MapStageEntryPoint* p : world_.FindObjectsOfType<H::MapStageEntryPoint>(true))
      if (p->IsWarp() && p->MapIndex() == map && p->WayPointWarp()->MapIndex() == toMap) return p;
    return nullptr;
  }

  std::optional<engine::Vec2> OnScreen(const H::MapStageEntryPoint& p) const {
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam || !p.Object().ActiveInHierarchy()) return std::nullopt;
    const engine::Vec3 s = cam->WorldToScreenPoint(p.Object().Position());
    const auto& input = engine::input::InputSystem::Current();
    // A margin keeps the taps off the map's buttons along the edges.
    const float mx = static_cast<float>(input.ScreenWidth()) * 0.08f;
    const float my = static_cast<float>(input.ScreenHeight()) * 0.12f;
    if (s.z <= 0 || s.x < mx || s.y < my || s.x > static_cast<float>(input.ScreenWidth()) - mx ||
        s.y > static_cast<float>(input.ScreenHeight()) - my)
      return std::nullopt;
    return engine::Vec2(s.x, s.y);
  }

  // One tap towards `goal` on the avatar's map: on the farthest point along
  // the walk there that the camera shows, then until the map settles.
  bool StepTowards(H::MapStageEntryPoint& goal, std::string& failure) {
    H::WorldMapView* view = View();
    H::MapStageEntryPoint* at = view->CurrentPoint();
    H::MapStageEntryPoint* tapped = nullptr;
    std::optional<engine::Vec2> where;
    for (int step = 0; step < 200 && at && at != &goal; ++step) {
      at = H::WorldMapView::NextPointTowards(*at, goal);
      if (!at || !at->Object().ActiveSelf()) break;
      if (auto s = OnScreen(*at)) {
        tapped = at;
        where = s;
      }
    }
    if (at != &goal) {
      failure =
          fmt::format("the road from {} to {} is closed", view->CurrentPoint()->Object().Name(), goal.Object().Name());
      return false;
    }
    if (!where) {
      failure = fmt::format("no point on the way to {} is on the screen", goal.Object().Name());
      return false;
    }
    r_.TapPixels(*where);
    if (!Settle(failure)) return false;
    if (View()->CurrentPoint() != tapped) {
      failure = fmt::format("a tap on {} left the avatar on {}", tapped->Object().Name(),
                            View()->CurrentPoint()->Object().Name());
      return false;
    }
    return true;
  }

  // A tap on the warp the avatar stands on, until the other map settles.
  bool TakeWarp(H::MapStageEntryPoint& warp, std::string& failure) {
    const int to = warp.WayPointWarp()->MapIndex();
    auto s = OnScreen(warp);
    if (!s) {
      failure = fmt::format("the warp {} under the avatar is off the screen", warp.Object().Name());
      return false;
    }
    r_.TapPixels(*s);
    if (!Settle(failure)) return false;
    if (View()->CurrentMapIndex() != to) {
      failure = fmt::format("a tap on {} did not warp to map {}", warp.Object().Name(), to);
      return false;
    }
    return true;
  }

  // Walks and warps by taps until the avatar stands on the stage's point.
  bool WalkTo(int stage, std::string& failure) {
    H::MapStageEntryPoint* target = StagePoint(stage);
    if (!target) {
      failure = fmt::format("the map has no point for stage {}", stage);
      return false;
    }
    for (int taps = 0; taps < 40; ++taps) {
      H::WorldMapView* view = View();
      H::MapStageEntryPoint* at = view ? view->CurrentPoint() : nullptr;
      if (!at) {
        failure = "the avatar stands on no point";
        return false;
      }
      if (at == target) return true;
      if (!target->Object().ActiveSelf()) {
        auto* progress = CorvatApp::GameDataRepository::Instance();
        int stars = 0;
        if (progress)
          for (int s : progress->StarCount())
            stars += s;
        failure = fmt::format("stage {} ({}) is not shown on the map: the road is closed with {} stars", stage,
                              target->Object().Name(), stars);
        return false;
      }
      H::MapStageEntryPoint* goal = target;
      if (at->MapIndex() != target->MapIndex()) {
        // Side maps hang off the island: back to it first, then over to the stage's map.
        goal = at->MapIndex() != 1 ? WarpPoint(at->MapIndex(), 1) : WarpPoint(1, target->MapIndex());
        if (!goal) {
          failure = fmt::format("no warp leads from map {} towards map {}", at->MapIndex(), target->MapIndex());
          return false;
        }
        if (at == goal) {
          if (!TakeWarp(*goal, failure)) return false;
          continue;
        }
      }
      if (!StepTowards(*goal, failure)) return false;
    }
    failure = fmt::format("the avatar did not reach stage {} within 40 taps", stage);
    return false;
  }

  // From the stage's point: the panel, the stage, the bot's play, the result
  // screens and the map again. The score and stars of the play are returned.
  bool PlayOnce(int stage, bool lastTry, int& score, int& stars, std::string& failure) {
    H::MapStageEntryPoint* target = StagePoint(stage);
    auto s = OnScreen(*target);
    if (!s) {
      failure = fmt::format("stage {}'s point is off the screen under the avatar", stage);
      return false;
    }
    r_.TapPixels(*s);
    for (int i = 0; i < 5 * kFramesPerSecond && !View()->IsConfirm(); ++i)
      r_.StepFrames(1);
    if (!View()->IsConfirm()) {
      failure = fmt::format("a tap on stage {}'s point did not open its panel", stage);
      return false;
    }
    if (!TapWidget("Play", 10, failure)) return false;
    for (int i = 0; i < 60 * kFramesPerSecond && !SceneSettled("Game"); ++i)
      r_.StepFrames(1);
    if (!SceneSettled("Game")) {
      failure = fmt::format("stage {} was not entered within 60 s", stage);
      return false;
    }
    if (auto* holder = CorvatApp::GameStageHolder::Instance(); holder && holder->CurrentStageIndex() != stage) {
      failure = fmt::format("the panel of stage {} entered stage {}", stage, holder->CurrentStageIndex());
      return false;
    }
    if (!r_.Bot("expert", failure)) return false;
    if (!r_.UntilMode("Result", failure)) return false;
    if (auto* presenter = world_.FindObjectOfType<H::GameDataPresenter>(); presenter && presenter->GameData()) {
      score = presenter->GameData()->Score().GetTotalScore();
      stars = presenter->GameData()->Score().CurrentRank().Value();
    }
    // The last play without a star leaves a picture of the field it ended on, for
    // the failure's reader (not before: the window it needs would count in the memory figures).
    if (stars == 0 && lastTry) {
      const std::string shot = fmt::format("build/campaign_stage_{}.png", stage);
      std::string ignored;
      if (r_.Shot(shot, ignored)) Print(fmt::format("stage {} ended without a star on the field in {}", stage, shot));
    }
    // The result and the helper energy screens go on by their Next buttons.
    for (int i = 0; i < 300 * kFramesPerSecond; i += 10) {
      if (SceneSettled("WorldMap") || SceneSettled("Ending")) return true;
      if (CloseNotice()) continue;
      if (SceneSettled("Result") || SceneSettled("ResultHelperSproutling")) {
        if (auto at = r_.WidgetTarget("Next")) {
          r_.TapPixels(*at);
          i += 2;
        }
      }
      r_.StepFrames(10);
    }
    failure = fmt::format("stage {}'s result did not lead on within 300 s ({})", stage, Where());
    return false;
  }

  bool ClearStage(int stage, std::string& failure) {
    for (int attempt = 1; attempt <= kTries; ++attempt) {
      const auto started = std::chrono::steady_clock::now();
      if (!WalkTo(stage, failure)) {
        failure = fmt::format("stage {} cannot be reached: {}", stage, failure);
        return false;
      }
      int score = 0, stars = 0;
      if (!PlayOnce(stage, attempt == kTries, score, stars, failure)) {
        failure = fmt::format("stage {}: {}", stage, failure);
        return false;
      }
      auto* holder = CorvatApp::GameStageHolder::Instance();
      const std::string label = holder ? holder->CurrentStageIndexText() : "";
      const std::string field = holder && holder->CurrentStage() ? holder->CurrentStage()->AssetName() : "";
      // Back on the map, any unlock production plays to its end.
      if (SceneSettled("WorldMap") || stage != kLastStage) {
        if (!Settle(failure)) {
          failure = fmt::format("after stage {}: {}", stage, failure);
          return false;
        }
      }
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      Print(fmt::format("stage {:3} {:>4} {:<24} score {:6} stars {} {:6.1f} s{}", stage, label, field, score, stars,
                        seconds, stars > 0 ? "" : " (no star)"));
      if (ErrorLogged(fmt::format("on stage {}", stage), failure)) return false;
      if (stars > 0) return true;
    }
    failure = fmt::format("stage {} was not cleared in {} plays", stage, kTries);
    return false;
  }

  bool AllSeedsHome(std::string& failure) {
    auto* progress = CorvatApp::GameDataRepository::Instance();
    int seeds = 0;
    if (progress)
      for (int k : progress->KeyItemFlag())
        seeds += k != 0;
    Print(fmt::format("seeds home before the lighthouse: {} of {}", seeds, kSeedCount));
    if (seeds < kSeedCount) {
      failure = fmt::format("only {} of the {} seeds are home before the last stage", seeds, kSeedCount);
      return false;
    }
    return true;
  }

  // After the last stage: the ending rolls by itself and leaves for the title.
  bool ThroughEnding(std::string& failure) {
    bool sawEnding = false;
    for (int i = 0; i < 300 * kFramesPerSecond; ++i) {
      sawEnding = sawEnding || SceneSettled("Ending");
      if (sawEnding && SceneSettled("Title")) {
        Print("the ending played through to the title");
        return !ErrorLogged("in the ending", failure);
      }
      r_.StepFrames(1);
    }
    failure =
        sawEnding ? "the ending did not lead to the title within 300 s" : "the last stage did not lead to the ending";
    return false;
  }

  Runner& r_;
  engine::World& world_;
  std::uint64_t errorsBefore_ = 0;
  mutable std::mutex errorMutex_;
  std::string firstError_;
  engine::Log::Listener errors_;
};

bool Runner::CampaignLine(const std::vector<std::string>& w, std::string& failure) {
  char* end = nullptr;
  const long n = w.size() == 2 ? std::strtol(w[1].c_str(), &end, 10) : 0;
  if (w.size() != 2 || *end != 0 || n < 1 || n > kLastStage) {
    failure = fmt::format("usage: campaign N (N from 1 to {})", kLastStage);
    return false;
  }
  return Campaign(*this).Play(static_cast<int>(n), failure);
}

}  // namespace playtest
