/*
 * Converts between cell offsets and world positions, and searches the cell grid around a set of
 * cells. The two flood searches share one neighbour walk and recurse from whatever they newly add,
 * using the caller's result set as their record of visited entries. A set that already holds
 * entries therefore blocks the search from passing through them. The remaining helpers make a
 * single pass over the given cells.
 */
#include "framework/field/geometry/cell_data_utility.h"

#include <cmath>

#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/items/item_data_utility.h"

namespace CorvatApp::Harvest {

namespace {

// Calls `visit(offset, cell)` for every filled cell at the check offsets of
// each of the cells: the cell itself and its four neighbours.
template <class Visit>
void ForEachFilledAround(FieldCellSpan cells, const FieldCellDataMap& dataMap, const Visit& visit) {
  // Adjacent input cells share neighbours, so the same cell can be visited more than once; the
  // visitors have to filter repeats themselves.
  for (const auto& given : cells) {
    if (!given) continue;
    for (const auto& d : CellDataUtility::CheckOffsetArray) {
      const engine::Vec2i n = given->Offset() + d;
      const FieldCellPtr& cell = dataMap.GetCell(n.y, n.x);
      if (!CellDataUtility::IsEmptyCell(cell.get())) visit(n, cell);
    }
  }
}

}  // namespace

// Half a cell per rank moves the result from the lower-left corner to the block's centre. With
// stage x -8 and offset 3, rank 1 gives -4 + (0.25 + 1.5) = -2.25 and rank 2 gives -4 + (0.5 +
// 1.5) = -2, both relative to the layer. The layer's height is kept.
engine::Vec3 CellDataUtility::OffsetToPos(const engine::Vec3& layerPos, const StageData* stageData,
                                          engine::Vec2i offset, int rank) {
  if (!stageData) return engine::Vec3(0.0f);
  const engine::Vec3& c = StageData::CellSize;
  const engine::Vec3i& p = stageData->position;
  const float r = static_cast<float>(rank);
  // Evaluated in this order, in single precision, so that positions agree everywhere.
  const float x = c.x * static_cast<float>(p.x) + (c.x * 0.5f * r + c.x * static_cast<float>(offset.x));
  const float z = c.y * static_cast<float>(p.y) + (c.y * 0.5f * r + c.y * static_cast<float>(offset.y));
  return layerPos + engine::Vec3(x, 0.0f, z);
}

engine::Vec2i CellDataUtility::PosToOffset(const engine::Vec3& layerPos, const StageData* stageData,
                                           const engine::Vec3& pos) {
  if (!stageData) return {0, 0};
  const engine::Vec3& c = StageData::CellSize;
  const engine::Vec3i& p = stageData->position;
  const engine::Vec3 origin =
      layerPos + engine::Vec3(c.x * static_cast<float>(p.x), 0.0f, c.y * static_cast<float>(p.y));
  const engine::Vec3 d = pos - origin;
  // Floor, not a plain cast, keeps positions left of or below the grid out of cell 0: -0.1 / 0.5 =
  // -0.2 floors to -1, where a cast would give 0. The result is not clamped, so it can lie outside
  // the grid.
  return {static_cast<int>(std::floor(d.x / c.x)), static_cast<int>(std::floor(d.z / c.y))};
}

void CellDataUtility::GetNeighboringLinkCell(OrderedSet<LinkedFieldCellData>& interactList,
                                             const FieldItemData* itemData, FieldCellSpan bindCells,
                                             const FieldCellDataMap& dataMap) {
  ForEachFilledAround(bindCells, dataMap, [&](engine::Vec2i n, const FieldCellPtr& cell) {
    const LinkedFieldCellPtr& group = dataMap.GetLinkData(n);
    if (!group || interactList.Contains(group.get())) return;
    if (!ItemDataUtility::IsEqualType(itemData, cell->ItemData())) return;
    // Added before the recursion, so that two neighbouring groups don't call each other without
    // end. The kind compared stays that of the first item throughout.
    interactList.Add(group);
    GetNeighboringLinkCell(interactList, itemData, group->Cells(), dataMap);
  });
}

void CellDataUtility::GetFreezableNeighboringCell(OrderedSet<FieldCellData>& interactList, FieldCellSpan bindCells,
                                                  const FieldCellDataMap& dataMap) {
  ForEachFilledAround(bindCells, dataMap, [&](engine::Vec2i, const FieldCellPtr& cell) {
    // Only freezability is tested, not sameness of kind, so a crop can carry the search on to a
    // fish tank beside it.
    if (interactList.Contains(cell.get()) || !IsFreezable(cell->ItemData())) return;
    interactList.Add(cell);
    GetFreezableNeighboringCell(interactList, FieldCellSpan(&cell, 1), dataMap);
  });
}

void CellDataUtility::GetInteractFishList(OrderedSet<FieldCellData>& interactCellList, const FieldCellDataMap& dataMap,
                                          FieldCellSpan bindCells) {
  interactCellList.Clear();
  for (const auto& given : bindCells) {
    if (!given) continue;
    // Starts at 1 to leave out the cell's own offset. A given cell can still be added as the
    // neighbour of another given cell.
    for (std::size_t k = 1; k < CheckOffsetArray.size(); ++k) {
      const engine::Vec2i n = given->Offset() + CheckOffsetArray[k];
      const FieldCellPtr& cell = dataMap.GetCell(n.y, n.x);
      if (!cell || !cell->ItemData() || cell->ItemData()->GetItemType() != ItemType::FishTank) continue;
      const auto* kind = dynamic_cast<const FieldItemFishTankType*>(cell->ItemData()->TypeData());
      if (kind && kind->fishTankType == FishTankType::Filled) interactCellList.Add(cell);
    }
  }
}

FieldCellPtr CellDataUtility::GetPriorityCell(FieldCellSpan list) {
  FieldCellPtr best;
  for (const auto& cell : list) {
    if (!cell) continue;
    // Among (2, 1), (4, 5) and (2, 3) this picks (2, 3): x 2 beats 4, then y 3 beats 1. Strict
    // comparisons keep the earlier cell on a full tie.
    if (!best || cell->Offset().x < best->Offset().x ||
        (cell->Offset().x == best->Offset().x && cell->Offset().y > best->Offset().y))
      best = cell;
  }
  return best;
}

// Goes through the map by offset, so the result follows the map's current links; several cells of
// one group yield a single entry.
OrderedSet<LinkedFieldCellData> CellDataUtility::GetLinkedData(FieldCellSpan bindCells, const FieldCellDataMap& map) {
  OrderedSet<LinkedFieldCellData> set;
  for (const auto& cell : bindCells) {
    if (cell) set.Add(map.GetLinkData(cell->Offset()));
  }
  return set;
}

OrderedSet<RankBindCellData> CellDataUtility::GetRankData(FieldCellSpan cells, const FieldCellDataMap& map) {
  OrderedSet<RankBindCellData> set;
  for (const auto& cell : cells) {
    if (cell) set.Add(map.GetRankData(cell->Offset()));
  }
  return set;
}

bool CellDataUtility::IsFreezable(const FieldItemData* item) {
  if (!item) return false;
  switch (item->GetItemType()) {
    case ItemType::Crop:
    case ItemType::FishTank:
    case ItemType::FodderRoll:
    case ItemType::Snowflake: return true;
    // A kind not listed above counts as not freezable until it is added here.
    default: return false;
  }
}

}  // namespace CorvatApp::Harvest
