/*
 * Describes the hazards through one abstract base, which makes each record name its type and say
 * which stages it suits. The four concrete records answer both with constants or a single
 * comparison. Each also holds a table by player count, and its getter picks one entry with the
 * clamped index shared by the tuning tables. The getters return copies, so callers can change what
 * they receive without touching the asset.
 */
#pragma once
// The hazards' tuning records that a stage lists. Each gimmick layer takes
// the first record of its own type from the stage's list.

#include <optional>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "framework/field/data/stage_data.h"
#include "framework/stage/tuning/game_data_time_data.h"

namespace CorvatApp::Harvest {

// Both virtuals are pure, so only the concrete records can be created. The base has no fields of
// its own to describe, which is why the derived Describe functions call no base version.
class GameDataGimmickDataBase : public engine::DataAsset {
 public:
  // None lies outside the range of real types, and no record below returns it. A new hazard needs
  // its own value here and a record that returns it.
  enum class GimmickType : std::int32_t { None = -1, Boar = 0, Coconut = 1, Lava = 2, Snowflake = 3 };

  // A hazard area's size and its weight in the draw.
  struct SpawnRate {
    int size = 0;
    float rate = 0;

    static void Describe(engine::Describer<SpawnRate>& d) {
      d.Field("size", &SpawnRate::size);
      d.Field("rate", &SpawnRate::rate);
    }
  };

  virtual GimmickType GetGimmickType() const = 0;
  virtual bool IsGimmickMatchStage(GameStageType stageType) const = 0;
};

class GameDataFarmGimmickData : public GameDataGimmickDataBase {
 public:
  // Compile-time constants that Describe does not bind, so content cannot change the boar sizes.
  static constexpr int BoarSizeMin = 1;
  static constexpr int BoarSizeMax = 2;

  // By player count: seconds added to the boar spawner's interval.
  PlayerCountTable<float> additionalIntervalList{};

  GimmickType GetGimmickType() const override { return GimmickType::Boar; }
  // Boars may run on any stage that lists them.
  bool IsGimmickMatchStage(GameStageType) const override { return true; }
  // One player reads entry 0 and four read entry 3; counts outside that range take the nearest
  // end.
  float GetAdditionalInterval(int playerCount) const;

  static void Describe(engine::Describer<GameDataFarmGimmickData>& d) {
    // The braces in the declaration start the table as four zeros, which would add no time, so the
    // field is marked required.
    d.Field("additionalIntervalList", &GameDataFarmGimmickData::additionalIntervalList).Required();
  }
};

class GameDataBeachGimmickData : public GameDataGimmickDataBase {
 public:
  // Describes its own two fields, so that the table below can be bound as a single field holding
  // four of these.
  struct IntervalData {
    float spawnIntervalMin = 0;
    float spawnIntervalMax = 0;

    static void Describe(engine::Describer<IntervalData>& d) {
      d.Field("spawnIntervalMin", &IntervalData::spawnIntervalMin);
      d.Field("spawnIntervalMax", &IntervalData::spawnIntervalMax);
    }
  };

  PlayerCountTable<IntervalData> intervalDataArray{};

  GimmickType GetGimmickType() const override { return GimmickType::Coconut; }
  // An exact comparison, so this record fits no stage type but Beach.
  bool IsGimmickMatchStage(GameStageType stageType) const override { return stageType == GameStageType::Beach; }
  IntervalData GetIntervalData(int playerCount) const;

  static void Describe(engine::Describer<GameDataBeachGimmickData>& d) {
    d.Field("intervalDataArray", &GameDataBeachGimmickData::intervalDataArray).Required();
  }
};

class GameDataUndergroundGimmickData : public GameDataGimmickDataBase {
 public:
  struct GimmickTimeData {
    float spawnIntervalMin = 0;
    float spawnIntervalMax = 0;

    static void Describe(engine::Describer<GimmickTimeData>& d) {
      d.Field("spawnIntervalMin", &GimmickTimeData::spawnIntervalMin);
      d.Field("spawnIntervalMax", &GimmickTimeData::spawnIntervalMax);
    }
  };

  PlayerCountTable<GimmickTimeData> gimmickTimeDataList{};
  // Stands outside the table, so a single value serves all player counts.
  float spawnAreaDuration = 20;
  std::vector<SpawnRate> spawnRate;

  GimmickType GetGimmickType() const override { return GimmickType::Lava; }
  bool IsGimmickMatchStage(GameStageType stageType) const override { return stageType == GameStageType::Underground; }
  GimmickTimeData GetTimeData(int playerCount) const;

  static void Describe(engine::Describer<GameDataUndergroundGimmickData>& d) {
    d.Field("gimmickTimeDataList", &GameDataUndergroundGimmickData::gimmickTimeDataList).Required();
    d.Field("spawnAreaDuration", &GameDataUndergroundGimmickData::spawnAreaDuration);
    // Not marked required, unlike the table, so the list may stay empty.
    d.Field("spawnRate", &GameDataUndergroundGimmickData::spawnRate);
  }
};

class GameDataSkyGimmickData : public GameDataGimmickDataBase {
 public:
  // The snowflake interval that applies from this much play time left.
  struct IntervalData {
    float leftTime = 0;
    float interval = 0;

    static void Describe(engine::Describer<IntervalData>& d) {
      d.Field("leftTime", &IntervalData::leftTime);
      d.Field("interval", &IntervalData::interval);
    }
  };

  // The left-time list sits inside the entry, so each player count can have its own steps as well
  // as its own minimum and maximum.
  struct GimmickTimeData {
    float spawnIntervalMin = 0;
    float spawnIntervalMax = 0;
    // May be written in any order, because readers that need it ordered call
    // GetSortedIntervalDataList.
    std::vector<IntervalData> intervalDataList;

    // By ascending left time, ties in list order; none when the list is empty.
    std::optional<std::vector<IntervalData>> GetSortedIntervalDataList() const;

    static void Describe(engine::Describer<GimmickTimeData>& d) {
      d.Field("spawnIntervalMin", &GimmickTimeData::spawnIntervalMin);
      d.Field("spawnIntervalMax", &GimmickTimeData::spawnIntervalMax);
      d.Field("intervalDataList", &GimmickTimeData::intervalDataList);
    }
  };

  PlayerCountTable<GimmickTimeData> gimmickTimeDataList{};

  GimmickType GetGimmickType() const override { return GimmickType::Snowflake; }
  bool IsGimmickMatchStage(GameStageType stageType) const override { return stageType == GameStageType::Sky; }
  // The copy includes the entry's interval list, so it costs more than the other records' getters;
  // fetch it once and keep it.
  GimmickTimeData GetTimeData(int playerCount) const;

  static void Describe(engine::Describer<GameDataSkyGimmickData>& d) {
    d.Field("gimmickTimeDataList", &GameDataSkyGimmickData::gimmickTimeDataList).Required();
  }
};

}  // namespace CorvatApp::Harvest
