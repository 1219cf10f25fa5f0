/*
 * Creates the GameData once and refills the same object for each play, so references to it stay
 * valid across retries. SetUp puts the phase back to Wait and ends with the times.
 */
#include "framework/stage/game_data_presenter.h"

#include "framework/field/data/stage_data.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"

namespace CorvatApp::Harvest {

void GameDataPresenter::Describe(engine::Describer<GameDataPresenter>& d) {
  d.Field("sproutlingEffectData", &GameDataPresenter::sproutlingEffectData).Required();
  d.Field("pauseEventPresenter", &GameDataPresenter::pauseEventPresenter);
}

void GameDataPresenter::Initialize() {
  // A second call would destroy the old model and leave earlier references to it dangling.
  gameData = std::make_unique<Harvest::GameData>();
}

void GameDataPresenter::SetUp(const StageData& stageData, int playerCount, HelperSproutlingEffectFlag flags) {
  if (!gameData) Initialize();
  gameData->SetUp(stageData, playerCount);
  gameData->SetGameMode(GameMode::Wait);
  gameData->SetPauseEventPresenter(pauseEventPresenter);
  gameData->SetSproutlingEffectFlags(flags);
  SetLimitTime(stageData, flags);
}

void GameDataPresenter::SetLimitTime(const StageData& stageData, HelperSproutlingEffectFlag flags) {
  int limit = stageData.limitTime;
  if (HasFlag(flags, HelperSproutlingEffectFlag::TimerPlus))
    limit +=
        sproutlingEffectData ? sproutlingEffectData->AdditionalTime() : GameDataSproutlingEffectData{}.AdditionalTime();
  gameData->SetStageLimitTime(static_cast<float>(limit));
  // Leaves out the bonus: with a limitTime of 120 and a bonus of 10, the limit is 130 and the time
  // left starts at 120.
  gameData->SetLeftTime(static_cast<float>(stageData.limitTime));
}

}  // namespace CorvatApp::Harvest
