#pragma once
// Timing tables of a stage: respawn and fishing times, and the numbers that
// players and orders run on.

#include <array>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"

namespace CorvatApp::Harvest {

// A table with one entry per player count 1 to 4. The content compiler
// refuses one with another number of entries.
template <class T>
using PlayerCountTable = std::array<T, 4>;

// The index of a table by player count: max(0, playerCount - 1), and at most
// the last entry, so that a count beyond four cannot read past the table.
inline std::size_t PlayerCountIndex(int playerCount) {
  return static_cast<std::size_t>(playerCount < 1 ? 0 : (playerCount > 4 ? 3 : playerCount - 1));
}

class GameDataTimeData : public engine::DataAsset {
 public:
  struct FishTimeData {
    float EscapeTime = 0;
    float WarningTime = 0;
  };

  float cropRespawnTime = 2;
  float fodderRollRespawnTime = 2;
  float fishRespawnTimeMin = 2;
  float fishRespawnTimeMax = 4;
  // By player count: seconds a filled fish tank stays catchable.
  PlayerCountTable<float> fishHarvestableDuration{};
  float fishWarningDuration = 3;
  int fishHarvestPushCount = 3;
  float fishStartEscapeTime = 1;
  float fishEscapeInterval = 0.2f;

  float CropRespawnTime() const { return cropRespawnTime; }
  float FodderRollRespawnTime() const { return fodderRollRespawnTime; }
  float FishRespawnTimeMin() const { return fishRespawnTimeMin; }
  float FishRespawnTimeMax() const { return fishRespawnTimeMax; }
  float FishWarningDuration() const { return fishWarningDuration; }
  int FishHarvestPushCount() const { return fishHarvestPushCount; }
  float FishStartEscapeTime() const { return fishStartEscapeTime; }
  float FishEscapeInterval() const { return fishEscapeInterval; }

  // The times for a player count.
  FishTimeData GetFishTimeData(int playerCount) const;

  static void Describe(engine::Describer<GameDataTimeData>& d) {
    d.Field("cropRespawnTime", &GameDataTimeData::cropRespawnTime);
    d.Field("fodderRollRespawnTime", &GameDataTimeData::fodderRollRespawnTime);
    d.Field("fishRespawnTimeMin", &GameDataTimeData::fishRespawnTimeMin);
    d.Field("fishRespawnTimeMax", &GameDataTimeData::fishRespawnTimeMax);
    d.Field("fishHarvestableDuration", &GameDataTimeData::fishHarvestableDuration).Required();
    d.Field("fishWarningDuration", &GameDataTimeData::fishWarningDuration);
    d.Field("fishHarvestPushCount", &GameDataTimeData::fishHarvestPushCount);
    d.Field("fishStartEscapeTime", &GameDataTimeData::fishStartEscapeTime);
    d.Field("fishEscapeInterval", &GameDataTimeData::fishEscapeInterval);
  }
};

class GameDataPlayableData : public engine::DataAsset {
 public:
  float playerStunDuration = 3;
  // Seconds a completed order still takes bookings before it may be shipped.
  float orderUpdateInterval = 3;
  float animalHarvestableDistance = 1;

  float PlayerStunDuration() const { return playerStunDuration; }
  float OrderUpdateInterval() const { return orderUpdateInterval; }
  float AnimalHarvestableDistance() const { return animalHarvestableDistance; }

  static void Describe(engine::Describer<GameDataPlayableData>& d) {
    d.Field("playerStunDuration", &GameDataPlayableData::playerStunDuration);
    d.Field("orderUpdateInterval", &GameDataPlayableData::orderUpdateInterval);
    d.Field("animalHarvestableDistance", &GameDataPlayableData::animalHarvestableDistance);
  }
};

}  // namespace CorvatApp::Harvest
