#include "app/game.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/register_types.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/debuggui/debug_gui.h"
#include "engine/input/input_system.h"
#include "engine/platform/display.h"
#include "engine/scene/world.h"
#include "engine/ui/input_bridge.h"

namespace app {
namespace fs = std::filesystem;

std::string Game::DefaultContentDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  fs::path dir = ec ? fs::current_path() : exe.parent_path();
  for (fs::path candidate :
       {dir / ".." / "content", dir / "content", dir / ".." / "share" / "sproutling-fields" / "content"}) {
    if (fs::exists(candidate / engine::ContentDatabase::kMainBundle, ec))
      return fs::weakly_canonical(candidate).string();
  }
  return (dir / ".." / "content").lexically_normal().string();
}

Game::Game(const GameOptions& options) {
  RegisterTypes();
  engine::EngineOptions e;
  e.development = options.development;
  e.deterministic = options.deterministic;
  e.seed = options.seed ? options.seed
                        : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine_ = std::make_unique<engine::Engine>(e);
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
  if (!content_->HasScene(kBootScene)) {
    throw engine::content::ContentError("the game's content is damaged: it has no boot scene");
  }
  engine_->GetWorld().LoadSceneAsync(kBootScene);
}

Game::~Game() = default;

int RunGame(bool development) {
  engine::Log::SetOutputEnabled(development);
  try {
    Game game(GameOptions{development, false, 0, {}});
    auto& display = game.Engine().AddSystem(std::make_unique<engine::Display>(engine::DisplayOptions{}));
    // Debug windows exist in the development build only.
    if (development) game.Engine().AddSystem(std::make_unique<engine::debuggui::DebugGuiHost>());
    constexpr double kFrame = 1.0 / 60;
    double last = engine::PlatformSeconds();
    while (!display.QuitRequested()) {
      double now = engine::PlatformSeconds();
      game.Engine().Step(static_cast<float>(now - last), now);
      last = now;
      // Held at 60 frames a second on fast displays too: some rules count frames.
      double spent = engine::PlatformSeconds() - now;
      engine::PlatformSleep(kFrame - spent - 0.001);
    }
    return 0;
  } catch (const engine::content::ContentError& e) {
    std::fprintf(stderr, "Sproutling Fields cannot start: %s\n", e.what());
  } catch (const engine::DisplayError& e) {
    std::fprintf(stderr, "Sproutling Fields cannot start: %s\n", e.what());
  }
  return 1;
}

}  // namespace app
