#include "framework/stage/result/stage_result_writer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/achievement/achievement_service.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/save/game_data_repository.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/score/game_score.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"

namespace CorvatApp::Harvest {

namespace {
const GameDataSproutlingEffectData defaultHelperData;
// Achievements of the stage's end belong to no particular player.
constexpr int NobodyID = -1;
constexpr int AllStarsTotal = 300;

void UnlockOnce(AchievementService& achievements, AchievementID id) {
  if (!achievements.IsUnlocked(id)) achievements.Unlock(id, NobodyID);
}
}  // namespace

std::vector<std::int32_t> StageResultWriter::EnergyPoints(const GameDataSproutlingEffectData& helperData,
                                                          int starCount) {
  std::vector<std::int32_t> points{helperData.BaseAdditionalPoint()};
  for (int i = 0; i < starCount; ++i)
    points.push_back(helperData.StarAdditionalPoint());
  return points;
}

void StageResultWriter::Write(const GameData& gameData, Play play, const GameDataSproutlingEffectData& helperData,
                              GameDataRepository& repository, AchievementService* achievements) {
  const GameScore& score = gameData.Score();
  const int stars = score.CurrentRank().Value();
  repository.SetResultEnergyPoint(EnergyPoints(helperData, stars));
  // The repository files a count below one as one player: nobody plays alone
  // as zero players.
  repository.WriteStageResult(play.stageIndex, stars, std::min(score.GetTotalScore(), GameScore::TotalScoreMax),
                              play.playerNum);
  const ShipmentOrderRepository& shipment = gameData.Order().GameOrder().ShipmentOrder();
  repository.SetResultHarvestCount(shipment.PlantOrderCount(), shipment.FishOrderCount(), shipment.AnimalOrderCount(),
                                   gameData.FeverData().FeverCount());
  if (achievements) UnlockAchievementProc(repository, *achievements);
}

void StageResultWriter::UnlockAchievementProc(GameDataRepository& repository, AchievementService& achievements) {
  const int cleared = repository.GetClearStageCount();
  for (const auto& step : AchievemnetUnlocker::StageClearAchievemnets) {
    if (cleared < step.count) break;
    UnlockOnce(achievements, step.id);
  }
  if (repository.GetTotalStarCount() >= AllStarsTotal) UnlockOnce(achievements, AchievementID::RanThroughAllTheIslands);
}

void GameResultWriter::Describe(engine::Describer<GameResultWriter>& d) {
  d.Field("helperData", &GameResultWriter::helperData).Required();
  d.Field("resultSceneLoader", &GameResultWriter::resultSceneLoader);
}

void GameResultWriter::Initialize(GameData& data) {
  disposables.Clear();
  gameData = &data;
  if (GameDataRepository* repository = GameDataRepository::Instance()) repository->ResetResultData();
  data.Mode().Changes().Where([](GameMode m) { return m == GameMode::Result; }).Subscribe(disposables, [this] {
    ResultProc();
  });
}

void GameResultWriter::ResultProc() {
  if (!gameData) return;
  GameDataRepository* repository = GameDataRepository::Instance();
  SimpleSceneLoader* loader = resultSceneLoader.Get();
  if (!repository) {
    // The result screen still comes, so that the stage never stands still.
    engine::Log::Error("GameResultWriter: no progress repository; the result is not written");
    if (loader) loader->AddScene();
    return;
  }
  StageResultWriter::Play play;
  if (const GameStageHolder* holder = GameStageHolder::Instance()) play.stageIndex = holder->CurrentStageIndex();
  if (playerCount) {
    play.playerNum = playerCount();
  } else if (const PlayerAssigner* assigner = PlayerAssigner::Instance()) {
    play.playerNum = assigner->AssignedPlayerCount();
  } else {
    play.playerNum = gameData->PlayerCount();
  }
  StageResultWriter::Write(*gameData, play, helperData ? *helperData : defaultHelperData, *repository, nullptr);
  UnlockAchievementProc();
  if (loader) loader->AddScene();
}

void GameResultWriter::UnlockAchievementProc() {
  GameDataRepository* repository = GameDataRepository::Instance();
  AchievementService* achievements = AchievementService::Instance();
  if (repository && achievements) StageResultWriter::UnlockAchievementProc(*repository, *achievements);
}

}  // namespace CorvatApp::Harvest
