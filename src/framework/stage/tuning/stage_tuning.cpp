// The look-ups of the tuning tables.

#include <algorithm>

#include "framework/stage/tuning/game_data_gimmick_data.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"
#include "framework/stage/tuning/game_data_time_data.h"

namespace CorvatApp::Harvest {

namespace {
// The getters below all index their tables here, so the clamping holds for each of them: counts 0
// and 1 read entry 0, 3 reads entry 2, and 7 reads entry 3.
template <class T>
T ByPlayerCount(const PlayerCountTable<T>& table, int playerCount) {
  return table[PlayerCountIndex(playerCount)];
}
}  // namespace

GameDataTimeData::FishTimeData GameDataTimeData::GetFishTimeData(int playerCount) const {
  FishTimeData t;
  t.EscapeTime = ByPlayerCount(fishHarvestableDuration, playerCount);
  // Counted from the same start as EscapeTime: a duration of 10 with the default warning of 3
  // gives 7. A duration shorter than the warning gives a negative time.
  t.WarningTime = t.EscapeTime - fishWarningDuration;
  return t;
}

// Compares whole flag sets, so a combination needs its own entry and is not summed from its parts.
// The first match wins. The 0 for a missing entry makes CanUseEffect true for any energy count
// from 0 up.
int GameDataSproutlingEffectData::GetEffectConsumption(HelperSproutlingEffectFlag flag) const {
  for (const auto& e : consumptionDataList) {
    if (e.effect == flag) return e.consumption;
  }
  return 0;
}

float GameDataFarmGimmickData::GetAdditionalInterval(int playerCount) const {
  return ByPlayerCount(additionalIntervalList, playerCount);
}

GameDataBeachGimmickData::IntervalData GameDataBeachGimmickData::GetIntervalData(int playerCount) const {
  return ByPlayerCount(intervalDataArray, playerCount);
}

GameDataUndergroundGimmickData::GimmickTimeData GameDataUndergroundGimmickData::GetTimeData(int playerCount) const {
  return ByPlayerCount(gimmickTimeDataList, playerCount);
}

GameDataSkyGimmickData::GimmickTimeData GameDataSkyGimmickData::GetTimeData(int playerCount) const {
  return ByPlayerCount(gimmickTimeDataList, playerCount);
}

std::optional<std::vector<GameDataSkyGimmickData::IntervalData>>
GameDataSkyGimmickData::GimmickTimeData::GetSortedIntervalDataList() const {
  if (intervalDataList.empty()) return std::nullopt;
  // Sorts a copy, since the method is const and the asset keeps its written order.
  auto sorted = intervalDataList;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const IntervalData& a, const IntervalData& b) { return a.leftTime < b.leftTime; });
  return sorted;
}

}  // namespace CorvatApp::Harvest
