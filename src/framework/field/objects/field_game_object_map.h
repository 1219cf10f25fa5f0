#pragma once
// The object grid: beside the cell grid, for every cell the record of the
// object that shows it, so that any cell of a multi-cell object leads to the
// one object. Made once per stage scene by the map information and set up at
// every play, which destroys the objects of the play before.

#include <string_view>

#include "framework/field/cells/field_cell_data.h"
#include "framework/field/grid/array2d.h"
#include "framework/field/grid/ordered_set.h"
#include "framework/field/objects/field_game_object_data.h"

namespace CorvatApp::Harvest {

class FieldCellDataMap;
class LinkedFieldCellData;
class RankBindCellData;
class StageData;

class FieldGameObjectMap : public Array2DMap<FieldGameObjectData> {
 public:
  void SetUp(const StageData& stageData, const FieldCellDataMap& dataMap);
  // Every stored object destroyed once, every cell cleared.
  void DestroyAll();

  // Stores the record at the offset and appends the offset to it.
  void SetData(engine::Vec2i offset, const FieldGameObjectDataPtr& data);
  // The record's offsets become exactly the cells', in their order.
  void SetData(FieldCellSpan cells, const FieldGameObjectDataPtr& data);

  // Clear the cells; the objects are left alone (they were carried or thrown away).
  void RemoveBindData(const RankBindCellData& block);
  void RemoveLinkedCell(const LinkedFieldCellData& group);

  void DestroyObj(const RankBindCellData& block);
  void DestroyObj(engine::Vec2i offset);
  // Each distinct object over the block breaks up its panels (or goes), then the cells are cleared.
  void DestroyPanel(const RankBindCellData& block);

  // The distinct records at the cells, in the cells' order; the set is emptied first.
  void GetObjData(FieldCellSpan cells, OrderedSet<FieldGameObjectData>& set) const;

  // Non-empty cells; a multi-cell object counts once per cell.
  int DebugGetCount() const;
  // Development builds only.
  void DebugDataMap(std::string_view header) const;

 private:
  OrderedSet<FieldGameObjectData> listBuffer_;
};

}  // namespace CorvatApp::Harvest
