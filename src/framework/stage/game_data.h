#pragma once
// The model of one played stage, handed to every in-stage component: the
// phase, the time left, score, fever, orders, the helper effects in force,
// the limit time, the challenge flag and the player count. The presenter
// creates it once per stage scene and sets it up for every play.

#include "engine/rx/subject.h"
#include "engine/scene/ref.h"
#include "framework/save/save_flags.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/orders/game_order_holder.h"
#include "framework/stage/score/game_score.h"

namespace engine {
class Component;
}

namespace CorvatApp::Harvest {

class StageData;

class GameData {
 public:
  GameData() = default;
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // Score, orders, then fever. The orders' streams are new afterwards, so
  // their subscribers subscribe after this.
  void SetUp(const StageData& stageData, int playerCount);
  void SetGameMode(GameMode value) { mode.SetValue(value); }
  void SetLeftTime(float value) { gameLeftTime.SetValue(value); }
  // The in-stage pause presenter, only kept and handed out.
  void SetPauseEventPresenter(engine::Ref<engine::Component> presenter) { pausePresenter = presenter; }
  void SetSproutlingEffectFlags(HelperSproutlingEffectFlag flags) { sproutlingEffectFlags = flags; }
  void SetStageLimitTime(float seconds) { stageLimitTime = seconds; }

  const engine::rx::ReactiveProperty<GameMode>& Mode() const { return mode; }
  const engine::rx::ReactiveProperty<float>& GameLeftTime() const { return gameLeftTime; }
  GameScore& Score() { return score; }
  const GameScore& Score() const { return score; }
  FeverModeData& FeverData() { return feverData; }
  const FeverModeData& FeverData() const { return feverData; }
  GameOrderHolder& Order() { return order; }
  const GameOrderHolder& Order() const { return order; }
  engine::Ref<engine::Component> PausePresenter() const { return pausePresenter; }
  HelperSproutlingEffectFlag SproutlingEffectFlags() const { return sproutlingEffectFlags; }
  float StageLimitTime() const { return stageLimitTime; }
  bool IsChallengeMode() const { return isChallengeMode; }
  int PlayerCount() const { return playerCount; }

 private:
  engine::rx::ReactiveProperty<GameMode> mode{GameMode::Wait};
  engine::rx::ReactiveProperty<float> gameLeftTime{0.0f};
  GameScore score;
  FeverModeData feverData;
  GameOrderHolder order;
  engine::Ref<engine::Component> pausePresenter;
  HelperSproutlingEffectFlag sproutlingEffectFlags = HelperSproutlingEffectFlag::None;
  float stageLimitTime = 0;
  bool isChallengeMode = false;
  int playerCount = 1;
};

}  // namespace CorvatApp::Harvest
