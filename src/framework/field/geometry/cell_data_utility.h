#pragma once
// Static helpers over cells: the conversion between cell offsets and world
// positions, and the neighbour searches that the item layers run when a
// group is put down, frozen or fished.

#include <array>

#include "engine/core/math.h"
#include "framework/field/cells/field_cell_data.h"
#include "framework/field/grid/ordered_set.h"
#include "framework/field/links/linked_field_cell_data.h"
#include "framework/field/ranks/rank_bind_cell_data.h"

namespace CorvatApp::Harvest {

class FieldCellDataMap;
class StageData;

class CellDataUtility {
 public:
  // The cell itself, then up, down, right, left.
  static constexpr std::array<engine::Vec2i, 5> CheckOffsetArray{
      {engine::Vec2i(0, 0), engine::Vec2i(0, 1), engine::Vec2i(0, -1), engine::Vec2i(1, 0), engine::Vec2i(-1, 0)}};

  // The world centre of the rank x rank block whose lower-left cell is `offset`.
  static engine::Vec3 OffsetToPos(const engine::Vec3& layerPos, const StageData* stageData, engine::Vec2i offset,
                                  int rank);
  // The cell that holds a world position; a cell owns its lower and left borders.
  static engine::Vec2i PosToOffset(const engine::Vec3& layerPos, const StageData* stageData, const engine::Vec3& pos);

  static bool IsEmptyCell(const FieldCellData* cell) { return !cell || !cell->ItemData(); }

  // Adds every link group reachable from the cells through neighbouring groups
  // of the same kind as `itemData`, transitively.
  static void GetNeighboringLinkCell(OrderedSet<LinkedFieldCellData>& interactList, const FieldItemData* itemData,
                                     FieldCellSpan bindCells, const FieldCellDataMap& dataMap);
  // Adds every non-empty freezable cell of the 4-connected region that touches or holds the cells.
  static void GetFreezableNeighboringCell(OrderedSet<FieldCellData>& interactList, FieldCellSpan bindCells,
                                          const FieldCellDataMap& dataMap);
  // Clears the set, then adds every filled fish tank beside one of the cells.
  static void GetInteractFishList(OrderedSet<FieldCellData>& interactCellList, const FieldCellDataMap& dataMap,
                                  FieldCellSpan bindCells);
  // The smallest x, then the larger y, then the first met; null for none.
  static FieldCellPtr GetPriorityCell(FieldCellSpan list);
  // The distinct groups and blocks at the cells' offsets; cells without one add nothing.
  static OrderedSet<LinkedFieldCellData> GetLinkedData(FieldCellSpan bindCells, const FieldCellDataMap& map);
  static OrderedSet<RankBindCellData> GetRankData(FieldCellSpan cells, const FieldCellDataMap& map);

  // The frost rules' freezable kinds: crops, fish tanks, fodder rolls, snowflakes.
  static bool IsFreezable(const FieldItemData* item);
};

}  // namespace CorvatApp::Harvest
