#pragma once
// A pad or keyboard player's harvest with empty hands, at the cell under its
// action pointer. An ordinary item is harvested at the end of a short lift
// animation; a filled fish tank starts fishing, in which the player stands
// still, pulls with every further press and is let go when the fishing
// reports its result. In fever no animation is waited for.

#include <optional>

#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "framework/layers/fish/field_fishing_proc.h"

namespace CorvatApp::Harvest {

class GameData;
class IHarvestableChecker;
class Player;
class PlayerActionRange;
class PlayerModelView;
class PlayerState;
class Stage;

class PlayerHarvestProc {
 public:
  PlayerHarvestProc(GameData& gameData, Player& player, PlayerActionRange& actionRange);
  ~PlayerHarvestProc() { Dispose(); }
  PlayerHarvestProc(const PlayerHarvestProc&) = delete;
  PlayerHarvestProc& operator=(const PlayerHarvestProc&) = delete;

  PlayerModelView* PlayerView() const;
  PlayerState& State() const;

  void ExecuteHarvestProc(Stage& stage);
  // Ends a running fishing and drops pending completions.
  void SetUp();
  void Dispose() { SetUp(); }
  // Playing, and "Harvest" went down this frame.
  bool IsHarvestButtonDown() const;
  bool IsFishing() const { return isFishing; }
  // How the last fishing ended; empty before the first and while one runs.
  std::optional<FieldFishingProc::Result> LastFishingResult() const { return lastFishingResult; }

 private:
  void DefaultHarvestProc(IHarvestableChecker& layer, engine::Vec2i cell);
  void FishHarvestProc(IHarvestableChecker& layer, engine::Vec2i cell);
  void ExecuteHarvest(IHarvestableChecker& layer, engine::Vec2i cell);
  void PlayerFishingProc();
  void ClearFishing();
  void RestartState(const char* state) const;

  GameData* gameData;
  Player* player;
  PlayerActionRange* actionRange;
  engine::rx::Disposables fishingDisposables;
  // The fishing animation now waited on, replaced at every pull.
  engine::rx::Disposables fishingAnimation;
  engine::rx::Disposables disposables;
  bool isFishing = false;
  std::optional<FieldFishingProc::Result> lastFishingResult;
};

}  // namespace CorvatApp::Harvest
