#pragma once
// The game as one object: the engine with the shipped content, started at the
// boot scene. The two main functions and playtest drive it.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/content/database.h"
#include "engine/core/engine.h"

namespace app {

struct GameOptions {
  bool development = false;
  bool deterministic = false;
  std::uint64_t seed = 0;  // 0: from the clock
  std::string contentDir;  // empty: beside the executable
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

  // The content folder that belongs to the running executable.
  static std::string DefaultContentDir();

 private:
  std::unique_ptr<engine::Engine> engine_;
  engine::ContentDatabase* content_ = nullptr;
};

// The main loop of the real game, in a window; returns the exit status.
int RunGame(bool development);

}  // namespace app
