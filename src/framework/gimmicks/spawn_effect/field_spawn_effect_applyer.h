#pragma once
// Fills a lava pool when a group is put down on its centre: every free
// locatable cell of the pool's square gets a copy of the put-down item at
// the lowest rank, the pool goes, and the touched cells are relinked. The
// crop layer uses it as it is; the fish and fodder-roll layers make their
// own kind of cell.

#include <memory>
#include <optional>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "framework/field/cells/field_cell_data.h"
#include "framework/field/grid/check_map.h"
#include "framework/field/grid/ordered_set.h"
#include "framework/field/links/linked_field_cell_data.h"
#include "framework/field/ranks/rank_bind_cell_data.h"
#include "framework/gimmicks/spawn_effect/field_spawn_effect_map.h"
#include "framework/layers/crop/crop_object_hooks.h"

namespace CorvatApp::Harvest {

class FieldCreatorBase;
class FieldItemData;
class StageMapInfo;

class FieldSpawnEffectApplyer : public engine::Component, public ISpawnAreaFiller {
 public:
  // At the owning layer's set-up. Without the map's pools (on stages that
  // have none) nothing is ever filled.
  void SetUp(StageMapInfo& mapInfo, FieldCreatorBase* fieldCreator) override;
  // The same with the stage's pools given.
  void SetUp(StageMapInfo& mapInfo, FieldCreatorBase* fieldCreator, FieldSpawnEffectMap* spawnEffectMap);

  // Some cell of the group is the centre of a live pool.
  bool IsOnSpawnAreaEffect(const LinkedFieldCellData& linkedData) const override;
  // Fills the pools centred under the group, in the group's order, and hands
  // back the link groups of the put-down cell and the new cells. With the
  // mask, a new group joins only cells of the put-down group and the new ones.
  OrderedSet<LinkedFieldCellData> ApplySpawnAreaEffect(const LinkedFieldCellData& linkedData,
                                                       engine::Vec2i putDownOffset, bool isUseMask) override;
  // A fresh cell of the item at the lowest rank; the fish and fodder-roll
  // appliers make their own cell kinds.
  virtual FieldCellPtr SpawnCellData(const FieldItemData* item, engine::Vec2i offset);

  FieldSpawnEffectMap* SpawnEffectMap() const { return spawnEffectMap_; }
  const BitCheckMap* MaskMap() const { return maskMap_ ? &*maskMap_ : nullptr; }

  static void Describe(engine::Describer<FieldSpawnEffectApplyer>&) {}

 private:
  StageMapInfo* mapInfo_ = nullptr;
  FieldCreatorBase* fieldCreator_ = nullptr;
  FieldSpawnEffectMap* spawnEffectMap_ = nullptr;
  std::vector<FieldSpawnEffectMap::SpawnEffectPtr> applyEffectList_;
  std::vector<FieldCellPtr> applyCellList_;
  OrderedSet<RankBindCellData> updateRankDataList_;
  // One bit per grid cell, addressed by grid offsets.
  std::optional<BitCheckMap> maskMap_;
};

}  // namespace CorvatApp::Harvest
