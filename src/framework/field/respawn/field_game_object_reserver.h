#pragma once
// Respawn reservation. When cells are harvested or eaten, the owning layer
// reserves as many cells as were freed, split into small shapes; each shape
// waits as a record with a timer. When a record is due the concrete reserver
// looks for a free place where the whole shape fits and creates the cells
// there. A record that finds no place stays due and is tried every frame.

#include <optional>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "framework/field/cells/field_cell_data.h"
#include "framework/field/respawn/block_pattern_creator.h"

namespace CorvatApp::Harvest {

class FieldCellDataMap;
class FieldCreatorBase;
class FieldItemData;
class GameData;
class GameDataTimeData;
class SpawnableMapData;
class SpawnableMapListData;
class StageData;
class StageMapInfo;

class FieldGameObjectReserver : public engine::Component {
 public:
  struct RespawnData {
    const FieldItemData* item = nullptr;
    int rank = FieldCellData::RankMin;
    float leftTime = 0;
    const BlockPatternData* pattern = nullptr;
    bool isRespawned = false;

    RespawnData(const FieldItemData* item, int rank, float time, const BlockPatternData* pattern)
        : item(item), rank(rank), leftTime(time), pattern(pattern) {}
  };

  FieldGameObjectReserver();
  ~FieldGameObjectReserver() override;

  const GameDataTimeData* timeData = nullptr;
  int maxRespawnCountPerFrame = 4;

  // Turns a due record into cells; false when its shape finds no place.
  virtual bool CreateRespawnData(RespawnData& data) = 0;

  // Every play: pending records dropped, the stage's shapes and the layer's spawnable cells taken.
  void SetUp(GameData& gameData, StageMapInfo& mapInfo, const SpawnableMapData* spawnableMap,
             FieldCreatorBase* creator);
  // The same over the stage's own mask for the layer's kind (`mask` of its
  // SpawnableMapListData); no mask without stage data.
  void SetUpWithStageMask(GameData& gameData, StageMapInfo& mapInfo, SpawnableMapData SpawnableMapListData::*mask,
                          FieldCreatorBase* creator);
  // One frame's count-down; whether anything respawned.
  bool CheckRespawn();
  // A free anchor for the shape: every cell a locatable empty cell, none under a
  // live lava area and, outside fever, none under a player's pick-up marks.
  std::optional<engine::Vec2i> GetRandomSpawnableOffset(const BlockPatternData& pattern);
  // The cells that are present and book a respawn when emptied.
  static int GetRespawnCount(FieldCellSpan cells);
  bool IsPatternSetable(engine::Vec2i offset_lb, const BlockPatternData& pattern) const;

  FieldCreatorBase* Creator() const { return creator_; }
  const std::vector<RespawnData>& ReserveList() const { return reserveList_; }
  const BlockPatternCreator* PatternCreator() const { return patternCreator_ ? &*patternCreator_ : nullptr; }

  template <class T>
  static void DescribeReserver(engine::Describer<T>& d) {
    d.Field("timeData", &FieldGameObjectReserver::timeData).Required();
    d.Field("maxRespawnCountPerFrame", &FieldGameObjectReserver::maxRespawnCountPerFrame);
  }

 protected:
  void AddRespawnData(RespawnData data) { reserveList_.push_back(data); }
  StageMapInfo* MapInfo() const { return mapInfo_; }
  GameData* GetGameData() const { return gameData_; }
  FieldCellDataMap& DataMap() const;

  // Subscriptions of the concrete reserver; cleared at every set-up.
  engine::rx::Disposables disposables{this};

 private:
  FieldCreatorBase* creator_ = nullptr;
  StageMapInfo* mapInfo_ = nullptr;
  GameData* gameData_ = nullptr;
  const StageData* stageData_ = nullptr;
  const SpawnableMapData* spawnableAreaMap_ = nullptr;
  std::optional<BlockPatternCreator> patternCreator_;
  std::vector<RespawnData> reserveList_;
  std::vector<engine::Vec2i> respawnableOffsetList_;
};

// The layers whose items come back: crops, fish tanks and fodder rolls.
class IRespawnReserver {
 public:
  virtual FieldGameObjectReserver* Reserver() = 0;
  virtual void ReserveRespawn(FieldCellSpan cells) = 0;

 protected:
  ~IRespawnReserver() = default;
};

}  // namespace CorvatApp::Harvest
