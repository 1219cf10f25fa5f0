#include "bench_release.h"

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/game.h"
#include "bench_game.h"
#include "engine/content/database.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/platform/display.h"
#include "engine/render/gl_baseline.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "framework/debug_game_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/menus/tips/tips_view.h"
#include "framework/scene_list.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/fever/fever_mode_controller.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/game_presenter.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/transition_screen.h"
#include "framework/worldmap/world_map_view.h"
#include "offscreen_display.h"
#include "runner.h"
#include "script.h"

extern char** environ;

namespace bench {
namespace {

using namespace CorvatApp;
using namespace CorvatApp::Harvest;
using Clock = std::chrono::steady_clock;
// The frame the figures are held to; the bench games draw it, not the
// larger surface a bench game makes by default.
constexpr int kFrameWidth = 1280, kFrameHeight = 720;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The CPU time of every thread of the process, the rasteriser's included.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall time and the process's CPU time over a run of frames. Wall time swings
// with whatever else the machine runs; the CPU time the frames cost swings far
// less, so it is the figure to compare between runs on a busy machine.
class FrameClock {
 public:
  void Start() {
    wall_ = Clock::now();
    cpu_ = ProcessCpuSeconds();
  }
  void Stop() {
    wallMs_.push_back(Ms(Clock::now() - wall_));
    cpuMs_.push_back((ProcessCpuSeconds() - cpu_) * 1000.0);
  }
  const std::vector<double>& WallMs() const { return wallMs_; }
  const std::vector<double>& CpuMs() const { return cpuMs_; }
  bool Empty() const { return wallMs_.empty(); }
  std::size_t Frames() const { return wallMs_.size(); }
  void Clear() {
    wallMs_.clear();
    cpuMs_.clear();
  }

 private:
  Clock::time_point wall_;
  double cpu_ = 0;
  std::vector<double> wallMs_, cpuMs_;
};

// The peak resident set of this process, in MB, from the kernel's count.
double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return 0;
}

// The machine's cores' time so far, in the kernel's ticks: all of it, and
// what the host running this machine took of it for others (steal).
struct CoreTicks {
  double all = 0, stolen = 0;
};
CoreTicks ReadCoreTicks() {
  std::ifstream stat("/proc/stat");
  std::string cpu;
  CoreTicks t;
  stat >> cpu;
  for (int field = 0; field < 8 && stat; ++field) {
    double ticks = 0;
    stat >> ticks;
    t.all += ticks;
    if (field == 7) t.stolen = ticks;
  }
  return t;
}

// Starts the peak over from what is resident now, so that the figure is this
// group's and not the groups' measured before it.
void ResetPeakResident() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// The bare call's time for a frame of 1280 x 720: a full-screen backdrop and
// 600 quads of 64 pixels from one texture, uploaded and drawn in one call.
// It is the floor a software rasteriser sets for any frame of that size.
FrameClock BareFloor() {
  constexpr int kPage = 512, kQuads = 600;
  std::vector<std::uint8_t> page(static_cast<std::size_t>(kPage) * kPage * 4);
  for (int y = 0; y < kPage; ++y)
    for (int x = 0; x < kPage; ++x) {
      const float cx = static_cast<float>(x % 64) - 31.5f, cy = static_cast<float>(y % 64) - 31.5f;
      const float a = std::clamp((30.0f - std::sqrt(cx * cx + cy * cy)) / 3.0f, 0.0f, 1.0f);
      std::uint8_t* p = &page[(static_cast<std::size_t>(y) * kPage + x) * 4];
      const int red = 128 + x / 4, green = 128 + y / 4;
      p[0] = static_cast<std::uint8_t>(a * static_cast<float>(red));
      p[1] = static_cast<std::uint8_t>(a * static_cast<float>(green));
      p[2] = static_cast<std::uint8_t>(a * 60);
      p[3] = static_cast<std::uint8_t>(a * 255);
    }
  const float hw = kFrameWidth / 200.0f, hh = kFrameHeight / 200.0f;
  std::vector<engine::SpriteVertex> quads;
  auto quad = [&](float x, float y, float w, float h, engine::Vec4 uv) {
    quads.push_back({x - w, y - h, 0, uv.x, uv.w, 0xffffffffu});
    quads.push_back({x + w, y - h, 0, uv.z, uv.w, 0xffffffffu});
    quads.push_back({x + w, y + h, 0, uv.z, uv.y, 0xffffffffu});
    quads.push_back({x - w, y + h, 0, uv.x, uv.y, 0xffffffffu});
  };
  quad(0, 0, hw, hh, {0, 0, 1, 1});
  engine::Random rng(5);
  for (int i = 0; i < kQuads; ++i) {
    const float u = static_cast<float>(i % 8) * 64.0f / kPage;
    quad(rng.Range(-hw, hw), rng.Range(-hh, hh), 0.32f, 0.32f, {u, 0, u + 64.0f / kPage, 64.0f / kPage});
  }
  const engine::Mat4 vp = glm::orthoLH_NO(-hw, hw, -hh, hh, -10.0f, 10.0f);
  engine::GlBaseline bare(kPage, kPage, page.data());
  for (int i = 0; i < 30; ++i)
    bare.Draw(vp, quads, kFrameWidth, kFrameHeight);
  engine::GlBaseline::Finish();
  FrameClock clock;
  for (int i = 0; i < 200; ++i) {
    clock.Start();
    bare.Draw(vp, quads, kFrameWidth, kFrameHeight);
    engine::GlBaseline::Finish();
    clock.Stop();
  }
  return clock;
}

// One game on the bench's offscreen surface, whose every frame is drawn
// through the surface and waited for.
class DrawnGame : public BenchGame {
 public:
  DrawnGame(engine::Display& display, const std::filesystem::path& saves, std::uint64_t seed)
      : BenchGame(saves, seed, false, kFrameWidth, kFrameHeight), display_(display) {}
  // A whole frame: the game's logic, then the drawing, waited for.
  void Frame() override {
    game_->Engine().StepFixed();
    Draw();
  }
  void Draw() {
    display_.Run(engine::EnginePhase::Draw);
    engine::GlBaseline::Finish();
  }
  // Asks the sequencer for a scene set and returns the milliseconds from its
  // start to the scenes being ready, the frames of the covering transition
  // left out; negative when the scenes never became ready.
  double TimedChange(const SceneList* list) {
    SceneSequencer* sequencer = SceneSequencer::Instance();
    bool ready = false;
    auto started = sequencer->OnStartedScenes.AsObservable().Subscribe([&] { ready = true; });
    double loading = 0;
    sequencer->StartChangeScene(list, true);
    for (int i = 0; i < 60 * 60 && !ready; ++i) {
      auto* transition = TransitionScreen::Instance();
      const bool covered = !transition || transition->finished();
      const auto t0 = Clock::now();
      Frame();
      if (covered) loading += Ms(Clock::now() - t0);
    }
    return ready ? loading : -1;
  }

 private:
  engine::Display& display_;
};

// Waits for the play on a loaded stage, closing the tips in the way, and
// keeps it in fever for `frames` drawn frames. False when the play never began.
bool PlayInFever(DrawnGame& game, int frames) {
  auto data = [&]() -> GameData* {
    auto* presenter = game.World().FindObjectOfType<GamePresenter>();
    return presenter ? presenter->GameData() : nullptr;
  };
  const bool playing = game.Until(
      [&] {
        if (auto* tips = game.World().FindObjectOfType<TipsView>(); tips && !tips->IsInvalid()) tips->CloseTips();
        return data() && data()->Mode().Value() == GameMode::Playing;
      },
      60 * 60);
  if (!playing) return false;
  for (int f = 0; f < frames; ++f) {
    GameData* d = data();
    if (d && d->Mode().Value() == GameMode::Playing && !d->FeverData().IsOnFeverMode()) {
      if (auto* controller = game.World().FindObjectOfType<FeverModeController>())
        controller->AddFeverPoint(d->FeverData(), 1.0e6f);
    }
    game.Frame();
  }
  return true;
}

// The map of a game with the whole island open, at `progress` on the road.
bool OpenMap(DrawnGame& game, int progress, double* loadMs) {
  if (!game.OpenIsland(progress)) return false;
  const double ms = game.TimedChange(game.Game().Content().Load<SceneList>("Scenes/WorldMap/WorldMapSceneList"));
  if (loadMs) *loadMs = ms;
  return ms >= 0 && game.Until(
                        [&] {
                          auto* view = game.World().FindObjectOfType<WorldMapView>();
                          return game.Settled("WorldMap") && view && view->IsEnableControl();
                        },
                        60 * 60);
}

// The expert bot plays the stage to its time-up; whenever the play runs out
// of fever, the gauge is filled, so that the timed frames are all in fever,
// drawn and waited for. Returns the frames' times.
FrameClock FeverFrames(engine::Display& display, const std::filesystem::path& saves, const char* path, int& kept) {
  kept = 0;
  playtest::Options options;
  options.seed = 7;
  options.width = kFrameWidth;
  options.height = kFrameHeight;
  options.savesDir = saves.string();
  playtest::Runner runner(options);
  const int number = StageNumber(runner.Game(), path);
  FrameClock frames;
  if (!number) return frames;
  engine::World& world = runner.Game().Engine().GetWorld();
  constexpr std::size_t kWanted = 600;
  runner.SetFrameHook([&](const std::function<void()>& step) {
    auto* presenter = world.FindObjectOfType<GamePresenter>();
    GameData* data = presenter ? presenter->GameData() : nullptr;
    if (!data || data->Mode().Value() != GameMode::Playing || frames.Frames() >= kWanted) {
      step();
      return;
    }
    FeverModeData& fever = data->FeverData();
    if (!fever.IsOnFeverMode()) {
      if (auto* controller = world.FindObjectOfType<FeverModeController>()) controller->AddFeverPoint(fever, 1.0e6f);
      step();
      return;
    }
    frames.Start();
    step();
    display.Run(engine::EnginePhase::Draw);
    engine::GlBaseline::Finish();
    frames.Stop();
    kept += display.GetRenderer().Stats().viewsRestored > 0 ? 1 : 0;
  });
  if (runner.Run(playtest::ParseScript("until scene Title\nstage " + std::to_string(number) + "\nbot expert\n")) != 0)
    frames.Clear();
  runner.SetFrameHook(nullptr);
  return frames;
}

// Launch to the first presented frame of the real game, headless on the
// offscreen driver, the best of a few runs; negative when it did not start.
double FirstFrameSeconds(const std::filesystem::path& saves) {
  std::error_code ec;
  const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "sproutling";
  if (ec || !std::filesystem::exists(game)) return -1;
  setenv("XDG_DATA_HOME", saves.c_str(), 1);
  double best = -1;
  for (int run = 0; run < 5; ++run) {
    int out[2];
    if (pipe(out) != 0) break;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string exe = game.string();
    char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>("--frames"), const_cast<char*>("1"), nullptr};
    pid_t pid = 0;
    const auto t0 = Clock::now();
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    double seconds = -1;
    if (spawned == 0) {
      std::string text;
      char buffer[256];
      ssize_t n = 0;
      while (text.find("drew the first frame") == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
      if (text.find("drew the first frame") != std::string::npos)
        seconds = std::chrono::duration<double>(Clock::now() - t0).count();
      int status = 0;
      waitpid(pid, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) seconds = -1;
    }
    close(out[0]);
    if (seconds >= 0 && (best < 0 || seconds < best)) best = seconds;
  }
  unsetenv("XDG_DATA_HOME");
  return best;
}

}  // namespace

void ReleaseBenchmarks(Report& report) {
  const auto saves = std::filesystem::temp_directory_path() / ("sprout-release-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(saves);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The software rasteriser draws on as many threads as the machine the game
  // is held to has cores, whatever this machine has, unless told otherwise.
  setenv("LP_NUM_THREADS", "8", 0);
  ResetPeakResident();
  double load[1] = {0};
  if (getloadavg(load, 1) == 1)
    report.Add({"machine load at the start (runnable threads, 1 min)", load[0], 0, "", true, true});
  const CoreTicks start = ReadCoreTicks();

  const double first = FirstFrameSeconds(saves);
  if (first >= 0) {
    report.Add({"launch to the first frame of sproutling (offscreen)", first, 0.3, "s"});
  } else {
    std::fprintf(stderr, "first-frame bench skipped: the game beside bench did not start headless\n");
  }

  const std::unique_ptr<engine::Display> display = OpenOffscreenDisplay("release bench", kFrameWidth, kFrameHeight);
  if (!display) {
    std::filesystem::remove_all(saves);
    return;
  }
  // The bench's surface keeps its size whatever the game's settings ask for.
  engine::Screen::SetHost(nullptr);
  engine::Screen::SetVSync(false);
  const FrameClock bare = BareFloor();
  const double floor = Mean(bare.WallMs()), floorCpu = Mean(bare.CpuMs());
  report.Add({"bare-call floor: a 1280x720 frame of 601 quads in one call", floor, 1000.0 / 60.0, "ms"});
  report.Add({"  its CPU time, every thread of the process", floorCpu, 0, "ms", true, true});

  // The title at rest, paced as the game paces itself.
  {
    DrawnGame game(*display, saves, 3);
    if (game.Until([&] { return game.Settled("Title"); }, 3600)) {
      // The title's entrance plays out before it is at rest.
      game.Until([] { return false; }, 300);
      auto rest = [&](bool draw, double seconds) {
        const double thread0 = ThreadCpuSeconds(), process0 = ProcessCpuSeconds();
        double last = engine::PlatformSeconds();
        const double start = last;
        double deadline = last;
        while (engine::PlatformSeconds() - start < seconds) {
          const double now = engine::PlatformSeconds();
          game.Game().Engine().Step(static_cast<float>(now - last), now);
          if (draw) game.Draw();
          last = now;
          deadline += 1.0 / 60.0;
          engine::PlatformSleepUntil(deadline);
        }
        const double wall = engine::PlatformSeconds() - start;
        return std::make_pair((ThreadCpuSeconds() - thread0) / wall, (ProcessCpuSeconds() - process0) / wall);
      };
      const auto drawn = rest(true, 3.0);
      const auto logic = rest(false, 3.0);
      report.Add({"title at rest: the game's own CPU, share of one core", logic.first * 100, 5, "%"});
      report.Add({"  drawn on the software rasteriser: the game thread", drawn.first * 100, 0, "%", true, true});
      report.Add({"  drawn on the software rasteriser: the whole process", drawn.second * 100, 0, "%", true, true});
    }
    // A stage's scene set, from the title.
    for (const char* path : {"Stages/FarmField05", "Stages/FarmField06"}) {
      if (!game.Settled("Title") && !game.Until([&] { return game.Settled("Title"); }, 3600)) break;
      if (auto* debug = DebugGameData::Instance()) debug->SetIsUseStageSelectView(true);
      GameStageHolder* holder = GameStageHolder::Instance();
      holder->SetStage(game.Game().Content().Load<StageData>(path), 1, "WorldMap_Stage", "x-x");
      const double ms = game.TimedChange(holder->GetScene());
      if (ms >= 0)
        report.Add({std::string("load ") + path + "'s scene set, transitions aside", ms / 1000.0, 0.25, "s"});
      if (!PlayInFever(game, 300)) std::fprintf(stderr, "release bench: the play of %s did not begin\n", path);
      SceneSequencer::Instance()->StartTitle();
      game.Until([&] { return game.Settled("Title"); }, 3600);
    }
    // Then the map, in the same game, so that the peak is one game's.
    if (OpenMap(game, 8, nullptr)) game.Until([] { return false; }, 120);
    report.Add({"peak resident memory: title, two stages in fever and the map", PeakResidentMb(), 200, "MB"});
  }

  // The busiest stage in fever: the farm, and the animal farm with its meshes.
  for (const char* path : {"Stages/FarmField05", "Stages/FarmField06"}) {
    int kept = 0;
    const FrameClock frames = FeverFrames(*display, saves, path, kept);
    if (frames.Empty()) {
      std::fprintf(stderr, "fever frame bench skipped: the bot's play of %s did not end\n", path);
      continue;
    }
    report.Add({std::string(path) + " in fever: a whole frame, mean (" + std::to_string(frames.Frames()) + " frames)",
                Mean(frames.WallMs()), 2 * floor, "ms"});
    report.Add({"  99th percentile", Percentile99(frames.WallMs()), 2 * floor, "ms"});
    report.Add({"  CPU time, every thread, mean", Mean(frames.CpuMs()), 2 * floorCpu, "ms"});
    report.Add({"  its frames drawn over the kept pixels of its still shapes",
                100.0 * kept / static_cast<double>(frames.Frames()), 0, "%", true, true});
  }

  // The map: its load, and the whole frame of its busiest view along the road.
  {
    double most = 0, mostCpu = 0, load = -1, mostKept = 0;
    int where = 0;
    for (int progress : {1, 8, 15, 22, 29, 36, 43, 50, 57, 60}) {
      DrawnGame game(*display, saves, 5);
      double ms = -1;
      if (!OpenMap(game, progress, &ms)) continue;
      if (load < 0 || ms > load) load = ms;
      game.Until([] { return false; }, 60);
      FrameClock frames;
      int kept = 0;
      for (int f = 0; f < 120; ++f) {
        frames.Start();
        game.Frame();
        frames.Stop();
        kept += display->GetRenderer().Stats().viewsRestored > 0 ? 1 : 0;
      }
      // The busiest view is the one that costs the most work, which a busy
      // machine's wall time would not pick out reliably.
      if (Mean(frames.CpuMs()) > mostCpu) {
        most = Mean(frames.WallMs());
        mostCpu = Mean(frames.CpuMs());
        mostKept = 100.0 * kept / 120;
        where = progress;
      }
    }
    // Walking, the camera follows and every frame is drawn whole. The walk is
    // short, so that one spell of other work on the machine would be all of
    // its slowest frames: it is walked three times, and each frame counts by
    // the median of its three times.
    constexpr int kWalks = 3;
    std::vector<FrameClock> walks(kWalks);
    for (FrameClock& walk : walks) {
      DrawnGame game(*display, saves, 5);
      if (!OpenMap(game, 1, nullptr)) break;
      for (int step = 0; step < 12; ++step) {
        auto* view = game.World().FindObjectOfType<WorldMapView>();
        MapStageEntryPoint* next = view && view->CurrentPoint() ? view->CurrentPoint()->WayPointNext() : nullptr;
        if (!next) break;
        view->MapPlayerMove(next, WorldMapView::MoveTime, false);
        for (int f = 0; f < 24; ++f) {
          walk.Start();
          game.Frame();
          walk.Stop();
        }
      }
    }
    std::size_t walked = walks[0].Frames();
    double slowestWalk = 0;
    for (const FrameClock& walk : walks) {
      walked = std::min(walked, walk.Frames());
      slowestWalk = std::max(slowestWalk, Percentile99(walk.WallMs()));
    }
    std::vector<double> walking;
    for (std::size_t f = 0; f < walked; ++f) {
      double times[kWalks];
      for (int w = 0; w < kWalks; ++w)
        times[w] = walks[static_cast<std::size_t>(w)].WallMs()[f];
      std::nth_element(times, times + kWalks / 2, times + kWalks);
      walking.push_back(times[kWalks / 2]);
    }
    if (load >= 0) report.Add({"load the map's scene set, transitions aside (slowest)", load / 1000.0, 0.25, "s"});
    if (where) {
      report.Add({"map's busiest view (at stage point " + std::to_string(where) + "): a whole frame, mean", most,
                  2 * floor, "ms"});
      report.Add({"  CPU time, every thread, mean", mostCpu, 2 * floorCpu, "ms"});
      report.Add({"  its frames drawn over the kept pixels of its still shapes", mostKept, 0, "%", true, true});
    }
    if (!walking.empty()) {
      report.Add({"map while walking the road: a whole frame, mean (" + std::to_string(walking.size()) +
                      " frames, each the median of " + std::to_string(kWalks) + " walks)",
                  Mean(walking), 2 * floor, "ms"});
      report.Add({"  99th percentile", Percentile99(walking), 2 * floor, "ms"});
      report.Add({"  99th percentile of the slowest walk alone", slowestWalk, 0, "ms", true, true});
    }
  }

  report.Add({"  the bench's own peak, every game above included", PeakResidentMb(), 0, "MB", true, true});
  // The floor and the load once more: how far the machine drifted while the
  // figures above were taken, which the budgets set by the first floor miss.
  report.Add({"bare-call floor again, after every figure above", Mean(BareFloor().WallMs()), 0, "ms", true, true});
  if (getloadavg(load, 1) == 1)
    report.Add({"machine load at the end (runnable threads, 1 min)", load[0], 0, "", true, true});
  const CoreTicks end = ReadCoreTicks();
  if (end.all > start.all)
    report.Add({"the cores' time the host took for others while the bench ran",
                100 * (end.stolen - start.stolen) / (end.all - start.all), 0, "%", true, true});
  std::filesystem::remove_all(saves);
}

}  // namespace bench
