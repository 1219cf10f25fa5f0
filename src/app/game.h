#pragma once
// The game as one object: the engine with the shipped content, started at the
// boot scene. The two main functions and playtest drive it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/rx/disposable.h"

#include "engine/content/database.h"
#include "engine/core/engine.h"

namespace app {

struct GameOptions {
  bool development = false;
  bool deterministic = false;
  std::uint64_t seed = 0;  // 0: from the clock
  std::string contentDir;  // empty: beside the executable
  bool window = false;     // open the game's window (the display is opened first of all)
  bool hidden = false;     // the window is an offscreen surface: it runs with no display to show it
  std::string savesDir;    // empty: the platform's folder for the game's data
};

class Game {
 public:
  static constexpr const char* kBootScene = "Boot";

  // Opens the content and loads the boot scene; throws ContentError with a
  // message for the player when the content is missing or damaged.
  explicit Game(const GameOptions& options);
  ~Game();

  engine::Engine& Engine() { return *engine_; }
  engine::ContentDatabase& Content() { return *content_; }
  // Set when the boot scene or the managers' scene could not be built: the
  // game cannot go on, and this says why.
  const std::string& FatalError() const { return fatal_; }

  // The content folder that belongs to the running executable.
  static std::string DefaultContentDir();
  // Where the save files are kept.
  const std::string& SavesDirectory() const { return savesDir_; }
  // The platform's folder for the game's data: $XDG_DATA_HOME/sproutling-fields/.
  static std::string DefaultSavesDir();

 private:
  std::unique_ptr<engine::Engine> engine_;
  engine::ContentDatabase* content_ = nullptr;
  std::string fatal_;
  std::string savesDir_;
  std::unique_ptr<engine::rx::Subscription> sceneFailures_;
};

// How the main function was asked to run.
struct RunOptions {
  bool development = false;
  // Above 0: runs headless, on a hidden surface, for this many frames from the
  // first one that shows the boot scene, says so on standard output and ends.
  // It checks that an installed or freshly built game starts and draws.
  int frames = 0;
};

// Reads the command line: `--frames N` alone is understood. Returns nothing,
// having said why on standard error, when the line is not understood.
std::optional<RunOptions> ParseRunOptions(int argc, const char* const* argv, bool development);

// The main loop of the real game, in a window; returns the exit status.
int RunGame(const RunOptions& options);

}  // namespace app
