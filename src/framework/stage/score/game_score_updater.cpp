/*
 * Listens to the orders' harvest events during a play and adds the points of each accepted block
 * to the harvesting player's score. A block's kind gives the points per item, and its result type
 * or a running fever gives the factor. Kinds without an entry of their own fall back to the
 * general unit, and missing tuning assets to default-constructed ones.
 */
#include "framework/stage/score/game_score_updater.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "framework/stage/game_data.h"
#include "framework/stage/tuning/game_data_score_data.h"

namespace CorvatApp::Harvest {

namespace {
const GameDataScoreData defaultScore;
const GameDataScoreUnitData defaultUnit;

int Floored(float factor, int n, int unit) {
  // The fraction is dropped once, after both products: 1.5 x 3 x 5 = 22.5 gives 22.
  const float product = (factor * static_cast<float>(n)) * static_cast<float>(unit);
  return static_cast<int>(std::floor(product));
}
}  // namespace

void GameScoreUpdater::Describe(engine::Describer<GameScoreUpdater>& d) {
  d.Field("scoreData", &GameScoreUpdater::scoreData).Required();
  d.Field("scoreUnitData", &GameScoreUpdater::scoreUnitData).Required();
}

const GameDataScoreData& GameScoreUpdater::Score() const {
  return scoreData ? *scoreData : defaultScore;
}

void GameScoreUpdater::BuildScoreUnitDictionary() const {
  if (dictionaryBuilt) return;
  // Set even when there is no unit data, so entries assigned or changed after the first lookup are
  // not picked up.
  dictionaryBuilt = true;
  if (!scoreUnitData) return;
  for (const auto& e : scoreUnitData->ScoreUnitDataList()) {
    if (!scoreUnitDictionary.emplace(e.typeData, e.scoreUnit).second)
      engine::Log::Warning("GameScoreUpdater: a score unit is given twice for one kind; the first one counts");
  }
}

void GameScoreUpdater::SetUp(GameData& gameData) {
  // Drops the previous play's subscription; without this a block would score once for each SetUp
  // so far.
  disposables.Clear();
  BuildScoreUnitDictionary();
  // The handlers keep this pointer, so the GameData has to outlive the subscription.
  GameData* data = &gameData;
  data->Order()
      .OnHarvest()
      .Where([this, data](const HarvestItemPtr& item) { return IsAcceptable(*data) && !IsIgnoreItem(*item); })
      .Subscribe(disposables, [this, data](const HarvestItemPtr& item) {
        data->Score().AddScore(item->playerID, ConvertToScore(*item));
      });
}

int GameScoreUpdater::GetScoreUnit(const FieldItemTypeData* typeData) const {
  BuildScoreUnitDictionary();
  auto it = scoreUnitDictionary.find(typeData);
  if (it != scoreUnitDictionary.end()) return it->second;
  return (scoreUnitData ? *scoreUnitData : defaultUnit).ScoreUnit();
}

int GameScoreUpdater::ConvertToScore(const HarvestItemData& item) const {
  // The caller still passes this 0 to AddScore, which creates the player's entry and announces it.
  if (!item.resultData) return 0;
  const GameDataScoreData& s = Score();
  const int n = item.resultData->harvestCount;
  const int u = GetScoreUnit(item.TypeData());
  // Tested before the result type, so during fever an out-of-order or one-shot block gets the
  // fever factor instead of its own.
  if (item.resultData->isOnFever) return Floored(s.PowerOnFever(), n, u);
  switch (item.resultData->resultType) {
    case HarvestResultType::Default: return n * u;
    case HarvestResultType::OutOfOrder: return Floored(s.PowerOutOfOrder(), n, u);
    case HarvestResultType::OneShot: return Floored(s.PowerOneShot(), n, u);
    case HarvestResultType::Over: return Floored(s.PowerOverOrder(), n, u);
    case HarvestResultType::OneShotOver: return Floored(s.PowerOneShotOverOrder(), n, u);
    default: return 0;
  }
}

int GameScoreUpdater::ConvertToChallengeScore(const FieldItemTypeData* typeData, int count) const {
  const float points = static_cast<float>(count * GetScoreUnit(typeData));
  return static_cast<int>(std::floor(Score().PowerOnSproutlingChallenge() * points));
}

bool GameScoreUpdater::IsIgnoreItem(const HarvestItemData& item) const {
  const auto& ignored = Score().IgnoreItemList();
  return std::find(ignored.begin(), ignored.end(), item.item) != ignored.end();
}

bool GameScoreUpdater::IsAcceptable(const GameData& gameData) {
  const GameMode mode = gameData.Mode().Value();
  return mode == GameMode::Playing || mode == GameMode::Finish;
}

}  // namespace CorvatApp::Harvest
