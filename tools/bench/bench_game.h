#pragma once
// The game as a bench boots it: on the bench's surface (1920 x 1080 unless
// told otherwise), with a save folder of the bench's own, stepped by hand at
// 1/60 s and not drawn, and entered from the title as the development stage
// list enters a stage.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/game.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"

namespace bench {

class BenchGame {
 public:
  static constexpr int kWidth = 1920, kHeight = 1080;

  BenchGame(const std::filesystem::path& saves, std::uint64_t seed, bool deterministic = true, int width = kWidth,
            int height = kHeight);
  virtual ~BenchGame() = default;

  app::Game& Game() { return *game_; }
  engine::World& World() { return game_->Engine().GetWorld(); }
  // One step of the game's logic; a drawing bench also draws.
  virtual void Frame() { game_->Engine().StepFixed(); }
  bool Until(const std::function<bool()>& condition, int frames);
  // That scene is in front, nothing loads and the transition has ended.
  bool Settled(const char* scene);
  CorvatApp::Harvest::GameData* Data();
  CorvatApp::Harvest::GameMode Mode();
  // From the title into the stage at `path`, through its count-down and
  // tips, until it plays; false when it never does.
  bool EnterStage(const char* path);
  // From the title, a new game in slot 0 with the whole island open: every
  // stage cleared with three stars, every seed home and every production
  // already played, and the first map's road chosen at `progress`. The map
  // is still to be entered; false when the title never settles.
  bool OpenIsland(int progress);

 protected:
  std::unique_ptr<app::Game> game_;
};

// The stage's number in the game's stage list; 0 when it is not listed.
int StageNumber(app::Game& game, const char* path);

}  // namespace bench
