#include "app/game.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/register_types.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/debuggui/debug_gui.h"
#include "engine/input/input_system.h"
#include "engine/platform/display.h"
#include "engine/scene/world.h"
#include "engine/ui/input_bridge.h"
#include "framework/asset_bundle_manager.h"
#include "framework/save/save_settings.h"

namespace app {
namespace fs = std::filesystem;

std::string Game::DefaultContentDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  fs::path dir = ec ? fs::current_path() : exe.parent_path();
  for (const fs::path& candidate :
       {dir / ".." / "content", dir / "content", dir / ".." / "share" / "sproutling-fields" / "content"}) {
    if (fs::exists(candidate / engine::ContentDatabase::kMainBundle, ec))
      return fs::weakly_canonical(candidate).string();
  }
  return (dir / ".." / "content").lexically_normal().string();
}

std::string Game::DefaultSavesDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  fs::path base = (xdg && *xdg) ? fs::path(xdg) : fs::path(home ? home : ".") / ".local" / "share";
  return (base / "sproutling-fields").string();
}

Game::Game(const GameOptions& options) : savesDir_(options.savesDir.empty() ? DefaultSavesDir() : options.savesDir) {
  RegisterTypes();
  // The save manager takes its folder from here when the managers' scene loads.
  CorvatApp::SaveFolder::Set(savesDir_);
  engine::EngineOptions e;
  e.development = options.development;
  e.deterministic = options.deterministic;
  e.seed = options.seed ? options.seed
                        : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine_ = std::make_unique<engine::Engine>(e);
  // The window first, so that a missing display is the one thing reported.
  std::unique_ptr<engine::Display> display;
  if (options.window) {
    engine::DisplayOptions window;
    window.hidden = options.hidden;
    display = std::make_unique<engine::Display>(window);
  }
  // A deterministic run hears nothing, and its sounds end on the engine's clock.
  engine::AudioOptions audio;
  audio.backend = options.deterministic ? engine::AudioBackend::Silent : engine::AudioBackend::Device;
  engine_->AddSystem(std::make_unique<engine::AudioSystem>(audio));
  std::string dir = options.contentDir.empty() ? DefaultContentDir() : options.contentDir;
  auto db = std::make_unique<engine::ContentDatabase>(dir);
  content_ = db.get();
  engine_->AddSystem(std::move(db));
  engine_->GetWorld().SetSceneSource(content_);
  // Input runs first in every frame, then the widgets it feeds.
  engine::input::InputSystem::Current();
  engine::ui::InstallUi();
  if (display) engine_->AddSystem(std::move(display));
  if (!content_->HasScene(kBootScene)) {
    throw engine::content::ContentError("the game's content is damaged: it has no boot scene");
  }
  // Without its first two scenes the game cannot go on; any other scene that
  // fails is the scene sequencer's to report.
  sceneFailures_ = std::make_unique<engine::rx::Subscription>(
      engine_->GetWorld().SceneLoadFailed().Subscribe([this](const engine::SceneLoadFailure& f) {
        if (fatal_.empty() && (f.name == kBootScene || f.name == "Common")) {
          fatal_ = "the game's content is damaged: the scene " + f.name + " cannot be built (" + f.error + ")";
        }
      }));
  engine_->GetWorld().LoadSceneAsync(kBootScene);
}

Game::~Game() {
  sceneFailures_.reset();
  engine_.reset();
  // The bundles' table outlives the engine; another game in this process opens them afresh.
  CorvatApp::AssetBundleManager::UnloadAll();
}

std::optional<RunOptions> ParseRunOptions(int argc, const char* const* argv, bool development) {
  RunOptions run;
  run.development = development;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "sproutling: --frames needs a number of frames\n");
        return std::nullopt;
      }
      char* end = nullptr;
      const long n = std::strtol(argv[i + 1], &end, 10);
      if (end && *end == '\0' && n > 0 && n <= 1000000) {
        run.frames = static_cast<int>(n);
        ++i;
        continue;
      }
      std::fprintf(stderr, "sproutling: --frames takes a number of frames from 1 to 1000000, not \"%s\"\n",
                   argv[i + 1]);
      return std::nullopt;
    }
    std::fprintf(stderr, "sproutling: unknown option \"%s\" (the game takes none but --frames N)\n", arg.c_str());
    return std::nullopt;
  }
  return run;
}

int RunGame(const RunOptions& run) {
  const bool development = run.development;
  const bool headless = run.frames > 0;
  engine::Log::SetOutputEnabled(development);
  try {
    GameOptions options;
    options.development = development;
    options.window = true;
    options.hidden = headless;
    Game game(options);
    auto* display = game.Engine().FindSystem<engine::Display>();
    // Debug windows exist in the development build only.
    if (development && !headless) game.Engine().AddSystem(std::make_unique<engine::debuggui::DebugGuiHost>());
    // Frames are paced to deadlines, so that the game runs at the target rate
    // on fast displays too: some rules count frames.
    double last = engine::PlatformSeconds();
    double deadline = last;
    int shown = 0;
    while (!display->QuitRequested()) {
      double now = engine::PlatformSeconds();
      game.Engine().Step(static_cast<float>(now - last), now);
      last = now;
      if (!game.FatalError().empty()) {
        std::fprintf(stderr, "Sproutling Fields cannot go on: %s\n", game.FatalError().c_str());
        return 1;
      }
      if (headless && game.Engine().GetWorld().ActiveScene()) {
        // Written at once: a measuring tool reads the moment of the first frame from it.
        if (++shown == 1) {
          std::printf("sproutling: drew the first frame\n");
          std::fflush(stdout);
        }
        if (shown >= run.frames) {
          const auto errors = engine::Log::ErrorCount();
          std::printf("sproutling: drew %d frames, %llu errors logged\n", shown,
                      static_cast<unsigned long long>(errors));
          return errors == 0 ? 0 : 1;
        }
      }
      double frame = 1.0 / game.Engine().TargetFrameRate();
      deadline += frame;
      double after = engine::PlatformSeconds();
      if (after > deadline + frame) deadline = after;  // far behind: start afresh
      engine::PlatformSleepUntil(deadline);
    }
    return 0;
  } catch (const engine::content::ContentError& e) {
    std::fprintf(stderr, "Sproutling Fields cannot start: %s\n", e.what());
  } catch (const engine::DisplayError& e) {
    std::fprintf(stderr, "Sproutling Fields cannot start: %s\n", e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Sproutling Fields stopped: %s\n", e.what());
  }
  return 1;
}

}  // namespace app
