/*
 * Keeps the object grid in step with what stands on the field. SetData writes one shared record
 * into each covered cell and lists those cells in the record, so either leads to the other. The
 * removal methods come in two kinds: some only clear cells, others destroy the object first. Both
 * rely on the record being shared, because resetting it through one cell shows at the rest.
 */
#include "framework/field/objects/field_game_object_map.h"

#include <fmt/format.h>

#include "framework/field/data/stage_data.h"
#include "framework/field/field_debug.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/links/linked_field_cell_data.h"
#include "framework/field/ranks/rank_bind_cell_data.h"

namespace CorvatApp::Harvest {

void FieldGameObjectMap::SetUp(const StageData& stageData, const FieldCellDataMap&) {
  // DestroyAll walks the grid at its present size, so it runs before CreateMap sets the new one.
  DestroyAll();
  CreateMap(stageData.size.x, stageData.size.y);
}

void FieldGameObjectMap::DestroyAll() {
  // Row() is the extent in x and Column() the extent in y, while Item and GetCell take (y, x).
  for (int y = 0; y < Column(); ++y) {
    for (int x = 0; x < Row(); ++x) {
      // A record over several cells goes at its first; at the others its object is already gone.
      if (const FieldGameObjectDataPtr& data = Item(y, x)) data->DestroyGameObj();
    }
  }
  Clear();
}

void FieldGameObjectMap::SetData(engine::Vec2i offset, const FieldGameObjectDataPtr& data) {
  // An offset off the map is neither stored nor appended.
  if (!IsOnMap(offset.y, offset.x)) return;
  SetItem(offset, data);
  if (data) data->Offsets().push_back(offset);
}

void FieldGameObjectMap::SetData(FieldCellSpan cells, const FieldGameObjectDataPtr& data) {
  // Without this, a record moved from (2, 3) to (5, 3) would list both cells. Grid entries at the
  // old cells are not cleared here.
  if (data) data->Offsets().clear();
  for (const auto& cell : cells) {
    if (cell) SetData(cell->Offset(), data);
  }
}

void FieldGameObjectMap::RemoveBindData(const RankBindCellData& block) {
  for (const auto& cell : block.BindCells()) {
    if (cell) RemoveCell(cell->Offset().y, cell->Offset().x);
  }
}

void FieldGameObjectMap::RemoveLinkedCell(const LinkedFieldCellData& group) {
  for (const auto& cell : group.LinkedData) {
    if (cell) RemoveCell(cell->Offset().y, cell->Offset().x);
  }
}

void FieldGameObjectMap::DestroyObj(const RankBindCellData& block) {
  for (const auto& cell : block.BindCells()) {
    if (cell) DestroyObj(cell->Offset());
  }
}

void FieldGameObjectMap::DestroyObj(engine::Vec2i offset) {
  if (!IsOnMap(offset.y, offset.x)) return;
  // The copied pointer keeps the record alive until its object's removal has finished.
  if (FieldGameObjectDataPtr data = Item(offset)) data->DestroyGameObj();
  RemoveCell(offset.y, offset.x);
}

void FieldGameObjectMap::DestroyPanel(const RankBindCellData& block) {
  // Collecting distinct records first means an object covering four cells is asked once, not four
  // times.
  GetObjData(block.BindCells(), listBuffer_);
  for (const auto& data : listBuffer_)
    data->DestroyPanel();
  listBuffer_.Clear();
  RemoveBindData(block);
}

void FieldGameObjectMap::GetObjData(FieldCellSpan cells, OrderedSet<FieldGameObjectData>& set) const {
  set.Clear();
  for (const auto& cell : cells) {
    if (!cell) continue;
    if (const FieldGameObjectDataPtr& data = GetCell(cell->Offset().y, cell->Offset().x)) set.Add(data);
  }
}

int FieldGameObjectMap::DebugGetCount() const {
  int count = 0;
  for (int y = 0; y < Column(); ++y) {
    for (int x = 0; x < Row(); ++x)
      count += Item(y, x) ? 1 : 0;
  }
  return count;
}

void FieldGameObjectMap::DebugDataMap(std::string_view header) const {
  if (!IsFieldDebugLogEnabled()) return;
  FieldDebugLog(header);
  FieldDebugLog(fmt::format("Count: {}", DebugGetCount()));
  for (int y = 0; y < Column(); ++y) {
    for (int x = 0; x < Row(); ++x) {
      const FieldGameObjectDataPtr& data = Item(y, x);
      if (!data) continue;
      // A record reset while still in the grid has no item.
      const std::string item = data->ItemData() ? data->ItemData()->AssetName() : std::string("NULL");
      FieldDebugLog(fmt::format("Offset: ({}, {}), Item: {}", x, y, item));
    }
  }
}

}  // namespace CorvatApp::Harvest
