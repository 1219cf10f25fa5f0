#pragma once
// Re-creates the objects of a linked group as a ripple after a put-down: the
// blocks nearest the put-down cell first, then ring after ring outwards, one
// ring every UpdateInterval seconds of game time. While a ripple runs its
// cells are busy, so that nobody lifts them half-built. When nothing in the
// group is dirty only the panel edges are refreshed.

#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/rx/routine.h"
#include "framework/field/grid/ordered_set.h"
#include "framework/field/ranks/rank_bind_cell_data.h"

namespace CorvatApp::Harvest {

class FieldCellDataMap;
class FieldCreatorBase;
class FieldGameObjectMap;
class GameData;
class LinkedFieldCellData;
class StageMapInfo;

class FieldObjectUpdater {
 public:
  static constexpr int PreCreateDataCount = 128;
  static constexpr float UpdateInterval = 0.04f;

  // One block of a ripple and its ring.
  struct DistanceData {
    bool isChecked = false;
    int distance = 0;
    RankBindCellPtr data;

    void SetData(int d, RankBindCellPtr block) {
      distance = d;
      data = std::move(block);
      isChecked = false;
    }
  };
  using DistanceList = std::vector<std::unique_ptr<DistanceData>>;

  // The ripples run as routines of the creator and end with it.
  explicit FieldObjectUpdater(FieldCreatorBase& fieldCreator);
  virtual ~FieldObjectUpdater();
  FieldObjectUpdater(const FieldObjectUpdater&) = delete;
  FieldObjectUpdater& operator=(const FieldObjectUpdater&) = delete;

  // Ends every running ripple.
  void SetUp(GameData& gameData, StageMapInfo& mapInfo);
  virtual void Dispose();
  // The blocks of the link group at `center`; nothing when no cell is there.
  virtual void UpdateField(engine::Vec2i center);
  virtual void UpdateField(std::span<const RankBindCellPtr> blocks, engine::Vec2i center);

  // Idle distance records.
  std::size_t IdleRecordCount() const { return distanceDataQueue_.size(); }
  std::size_t RunningCount() const { return disposables_.Count(); }

 private:
  enum class EdgeRefresh { Group, Blocks };
  void Update(std::span<const RankBindCellPtr> blocks, engine::Vec2i center, EdgeRefresh refresh,
              const LinkedFieldCellData* group);
  std::unique_ptr<DistanceData> TakeRecord();
  void GiveBack(DistanceList& list);
  engine::rx::Routine Ripple(std::shared_ptr<DistanceList> list);
  void RebuildRing(DistanceList& list, int ring);
  void Collect(const RankBindCellPtr& block);
  bool InWorkSet(const RankBindCellData& block) const;
  FieldCellDataMap& DataMap() const;
  FieldGameObjectMap& ObjMap() const;

  FieldCreatorBase* fieldCreator_;
  StageMapInfo* mapInfo_ = nullptr;
  GameData* gameData_ = nullptr;
  engine::rx::Disposables disposables_;
  std::vector<RankBindCellPtr> updateRankDataList_;
  std::deque<std::unique_ptr<DistanceData>> distanceDataQueue_;
};

}  // namespace CorvatApp::Harvest
