/*
 * Holds the cell grid and the object grid of a stage together, so that one call acts on both.
 * SetUp fills them and builds the edge calculator over the cell grid; position conversions then
 * use the kept centre and stage data. Edge refreshes go from groups to blocks to single cells,
 * reading edges from the cell grid and writing them to the panels of the object grid.
 */
#include "framework/field/data/stage_map_info.h"

#include "framework/field/data/stage_data.h"
#include "framework/field/geometry/cell_data_utility.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/field/ranks/rank_bind_cell_data.h"

namespace CorvatApp::Harvest {

// The cell grid is set up first because the object grid's set-up takes it as input. The stage data
// is kept by address and has to outlive its use here. The calculator also keeps the address of the
// cell grid member, so this object must not be moved while it is in use.
void StageMapInfo::SetUp(engine::Vec3 c, const StageData& stageData) {
  center = c;
  stageData_ = &stageData;
  fieldDataMap_.SetUp(stageData);
  fieldObjMap_.SetUp(stageData, fieldDataMap_);
  edgeCalculator_ = std::make_unique<PanelEdgeCalculator>(fieldDataMap_);
}

engine::Vec2i StageMapInfo::PosToOffset(const engine::Vec3& pos) const {
  return CellDataUtility::PosToOffset(center, stageData_, pos);
}

engine::Vec3 StageMapInfo::OffsetToPos(engine::Vec2i offset, int rank) const {
  return CellDataUtility::OffsetToPos(center, stageData_, offset, rank);
}

std::optional<PanelEdge> StageMapInfo::GetEdge(engine::Vec2i offset) const {
  if (!edgeCalculator_) return std::nullopt;
  return edgeCalculator_->GetEdge(offset);
}

void StageMapInfo::UpdatePanelEdge() {
  for (const auto& block : fieldDataMap_.RankList())
    UpdatePanelEdge(*block);
}

void StageMapInfo::UpdatePanelEdge(const LinkedFieldCellData& group) {
  for (const auto& block : group.RankBindData) {
    if (block) UpdatePanelEdge(*block);
  }
}

void StageMapInfo::UpdatePanelEdge(const RankBindCellData& block) {
  const engine::Vec2i anchor = block.Offset();
  // The object is looked up at the block's anchor cell alone, and that one object receives the
  // edges of all the block's cells.
  const FieldGameObjectDataPtr& data = fieldObjMap_.GetCell(anchor.y, anchor.x);
  if (!data) return;
  auto* panel = dynamic_cast<IEdgePanel*>(data->FieldObject());
  if (!panel) return;
  for (int i = 0; i < block.Rank(); ++i) {
    for (int j = 0; j < block.Rank(); ++j) {
      const FieldCellPtr& cell = block.BindCell(i, j);
      if (!cell) continue;
      // The indices swap: the cell bound at (1, 0) sets panel (0, 1).
      if (std::optional<PanelEdge> edge = GetEdge(cell->Offset())) panel->SetPanel({j, i}, *edge);
    }
  }
}

void StageMapInfo::DestroyBindCell(const RankBindCellPtr& block) {
  if (!block || !block->Item() || !block->Item()->IsBreakable()) return;
  // The caller may pass an entry of the block map, which this removes.
  RankBindCellPtr keep = block;  // NOLINT(performance-unnecessary-copy-initialization): keeps the block alive
  fieldDataMap_.RemoveBindData(keep);
  fieldObjMap_.DestroyObj(*keep);
}

void StageMapInfo::DestroyBindPanel(const RankBindCellPtr& block) {
  if (!block || !block->Item() || !block->Item()->IsBreakable()) return;
  RankBindCellPtr keep = block;  // NOLINT(performance-unnecessary-copy-initialization): as above
  fieldDataMap_.RemoveBindData(keep);
  // Differs from DestroyBindCell only in this call; the cell grid loses the block in the same way.
  fieldObjMap_.DestroyPanel(*keep);
}

}  // namespace CorvatApp::Harvest
