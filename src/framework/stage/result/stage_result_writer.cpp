/*
 * Files a finished play into the repository and then checks the achievements that depend on
 * lasting progress. Write reads the stars, total score, shipment and fever counts from the play's
 * GameData, which it leaves unchanged. The result is written before the achievement check, so that
 * the totals read there include this play.
 */
#include "framework/stage/result/stage_result_writer.h"

#include <algorithm>

#include "framework/achievement/achievement_service.h"
#include "framework/save/game_data_repository.h"
#include "framework/stage/game_data.h"
#include "framework/stage/score/game_score.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"

namespace CorvatApp::Harvest {

namespace {
// Achievements of the stage's end belong to no particular player.
constexpr int NobodyID = -1;
// Compared with >=, so a total of exactly 300 is enough.
constexpr int AllStarsTotal = 300;

// Asking first keeps an achievement that is already held from being sent to the service again
// after later plays.
void UnlockOnce(AchievementService& achievements, AchievementID id) {
  if (!achievements.IsUnlocked(id)) achievements.Unlock(id, NobodyID);
}
}  // namespace

std::vector<std::int32_t> StageResultWriter::EnergyPoints(const GameDataSproutlingEffectData& helperData,
                                                          int starCount) {
  std::vector<std::int32_t> points{helperData.BaseAdditionalPoint()};
  // Two stars give three entries: base, star, star. With no stars the base entry is still there.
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
    // Stopping at the first unmet count relies on the table being sorted by rising count; a
    // smaller count placed after a larger one could be missed.
    if (cleared < step.count) break;
    UnlockOnce(achievements, step.id);
  }
  if (repository.GetTotalStarCount() >= AllStarsTotal) UnlockOnce(achievements, AchievementID::RanThroughAllTheIslands);
}

}  // namespace CorvatApp::Harvest
