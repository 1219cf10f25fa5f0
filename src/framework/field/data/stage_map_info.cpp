#include "framework/field/data/stage_map_info.h"

#include "framework/field/data/stage_data.h"
#include "framework/field/geometry/cell_data_utility.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/ranks/rank_bind_cell_data.h"

namespace CorvatApp::Harvest {

void StageMapInfo::SetUp(engine::Vec3 c, const StageData& stageData) {
  center = c;
  stageData_ = &stageData;
  fieldDataMap_.SetUp(stageData);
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

void StageMapInfo::DestroyBindCell(const RankBindCellPtr& block) {
  if (!block || !block->Item() || !block->Item()->IsBreakable()) return;
  fieldDataMap_.RemoveBindData(block);
}

}  // namespace CorvatApp::Harvest
