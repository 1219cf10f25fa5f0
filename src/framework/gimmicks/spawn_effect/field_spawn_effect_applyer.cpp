/*
 * When a placed group touches a spawn effect area, fills the area's empty cells with the item at
 * its centre, uses the area up, relinks the cells concerned and returns their linked groups. SetUp
 * must come first, as without it the apply step returns an empty set. The member lists and the
 * mask are working storage for a single apply call and are emptied at its start.
 */
#include "framework/gimmicks/spawn_effect/field_spawn_effect_applyer.h"

#include "framework/field/creators/field_creator_base.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/geometry/cell_data_utility.h"

namespace CorvatApp::Harvest {

void FieldSpawnEffectApplyer::SetUp(StageMapInfo& mapInfo, FieldCreatorBase* fieldCreator) {
  // The map information hands the pools out read-only to the respawn rules;
  // the stage's map itself is not const.
  auto* map = dynamic_cast<FieldSpawnEffectMap*>(const_cast<ISpawnEffectArea*>(mapInfo.SpawnEffectMap()));
  // The cast gives null when there is no map or it is of another kind. The areas are then skipped,
  // and applying only refreshes the links of the put-down cell.
  SetUp(mapInfo, fieldCreator, map);
}

void FieldSpawnEffectApplyer::SetUp(StageMapInfo& mapInfo, FieldCreatorBase* fieldCreator,
                                    FieldSpawnEffectMap* spawnEffectMap) {
  mapInfo_ = &mapInfo;
  fieldCreator_ = fieldCreator;
  spawnEffectMap_ = spawnEffectMap;
  applyEffectList_.clear();
  applyCellList_.clear();
  updateRankDataList_.Clear();
  // The mask is read with grid offsets, so it takes the grid's size, not the layout's.
  const FieldCellDataMap& grid = mapInfo.FieldDataMap();
  maskMap_.emplace(grid.Row(), grid.Column());
}

bool FieldSpawnEffectApplyer::IsOnSpawnAreaEffect(const LinkedFieldCellData& linkedData) const {
  if (!spawnEffectMap_) return false;
  for (const FieldCellPtr& c : linkedData) {
    const engine::Vec2i o = c->Offset();
    if (spawnEffectMap_->GetEffectData(o.y, o.x)) return true;
  }
  return false;
}

FieldCellPtr FieldSpawnEffectApplyer::SpawnCellData(const FieldItemData* item, engine::Vec2i offset) {
  return std::make_shared<FieldCellData>(item, FieldCellData::RankMin, offset.x, offset.y);
}

OrderedSet<LinkedFieldCellData> FieldSpawnEffectApplyer::ApplySpawnAreaEffect(const LinkedFieldCellData& linkedData,
                                                                              engine::Vec2i putDownOffset,
                                                                              bool isUseMask) {
  OrderedSet<LinkedFieldCellData> touched;
  if (!mapInfo_ || !maskMap_) return touched;
  FieldCellDataMap& map = mapInfo_->FieldDataMap();
  maskMap_->Clear();
  applyEffectList_.clear();
  updateRankDataList_.Clear();
  applyCellList_.clear();

  // The put-down cell is relinked even when no area is touched.
  if (const FieldCellPtr& put = map.GetCell(putDownOffset.y, putDownOffset.x)) applyCellList_.push_back(put);
  for (const FieldCellPtr& c : linkedData)
    maskMap_->Check(c->Offset());
  if (spawnEffectMap_) {
    for (const FieldCellPtr& c : linkedData) {
      const engine::Vec2i o = c->Offset();
      if (FieldSpawnEffectMap::SpawnEffectData* area = spawnEffectMap_->GetEffectData(o.y, o.x)) {
        // The lookup gives a bare pointer, so the list is searched for the owning one; holding
        // that keeps the area valid after RemoveEffect.
        for (const auto& live : spawnEffectMap_->EffectDataList()) {
          if (live.get() == area) applyEffectList_.push_back(live);
        }
      }
    }
  }

  for (const FieldSpawnEffectMap::SpawnEffectPtr& area : applyEffectList_) {
    const FieldCellPtr& centre = map.GetCell(area->center.y, area->center.x);
    // An empty centre has no item to spread, so nothing is filled, yet the area is still removed
    // below.
    const FieldItemData* item = centre ? centre->ItemData() : nullptr;
    if (item) {
      const engine::Vec2i lb = FieldSpawnEffectMap::GetOffsetLeftBottom(area->center, area->range);
      // With a range of 3 and a left bottom of (4, 4), both x and y run from 4 to 6.
      for (int y = lb.y; y < lb.y + area->range; ++y) {
        for (int x = lb.x; x < lb.x + area->range; ++x) {
          const engine::Vec2i at{x, y};
          if (!map.IsLocatableEmptyCell(at)) continue;
          FieldCellPtr cell = SpawnCellData(item, at);
          // Filled by the pool, not by the field: emptying it books no respawn.
          cell->SetIsRespawnable(false);
          // Stored at once, so where two areas overlap the earlier one in the list keeps the cell.
          map.SetData(at, cell);
          applyCellList_.push_back(cell);
          // Each filled cell gets its own one-cell block of the lowest rank, from which the
          // creator builds the field objects.
          auto block = std::make_shared<RankBindCellData>(item, FieldCellData::RankMin, at);
          block->SetBindCell(0, 0, cell);
          updateRankDataList_.Add(block);
          maskMap_->Check(at);
        }
      }
    }
    spawnEffectMap_->RemoveEffect(area->center);
  }

  // One call covers the blocks of all the areas, and it is skipped when nothing was filled.
  if (fieldCreator_ && !updateRankDataList_.empty()) fieldCreator_->CreateField(updateRankDataList_.Items(), true);
  // Links are updated only after every area has been filled, so that each cell meets its final
  // neighbours; the groups returned below depend on these links.
  for (const FieldCellPtr& c : applyCellList_)
    map.UpdateLink(c->Offset(), isUseMask ? &*maskMap_ : nullptr);
  return CellDataUtility::GetLinkedData(applyCellList_, map);
}

}  // namespace CorvatApp::Harvest
