/*
 * Carries out a hazard's strike on one cell for the item layers. The two static functions keep no
 * state and look the cell up afresh: one forwards the strike to the object standing there, the
 * other destroys the rank block and hands its cells back. Neither calls the other, so the order is
 * the caller's choice.
 */
#include "framework/layers/hiteffect/cell_strike.h"

#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/field/objects/field_game_object_map.h"

namespace CorvatApp::Harvest {

void CellStrike::PassToObject(FieldGameObjectMap& objects, const IGimmickAffecter& affecter, engine::Vec2i offset,
                              engine::Vec3 affecterPos) {
  // The grid takes the row first, so y goes before x. An empty cell, or an object that takes no
  // strikes, ends here quietly.
  if (const FieldGameObjectDataPtr& objData = objects.GetCell(offset.y, offset.x)) {
    if (auto* target = dynamic_cast<ICellGimmickApplyer*>(objData->FieldObject()))
      target->ApplyGimmick(affecter, offset, affecterPos);
  }
}

std::optional<std::vector<FieldCellPtr>> CellStrike::BreakBlock(StageMapInfo& mapInfo,
                                                                GameDataGimmickDataBase::GimmickType type,
                                                                engine::Vec2i offset) {
  // A copy: the block leaves the grid's lists while it is destroyed.
  const RankBindCellPtr block = mapInfo.FieldDataMap().GetRankData(offset);
  // An unbreakable block stays, so nothing is freed to come back.
  if (!block || !block->Item() || !block->Item()->IsBreakable()) return std::nullopt;
  // Copied before the destroy calls, so the returned list does not depend on what they do to the
  // block's own cells.
  std::vector<FieldCellPtr> cells(block->BindCells().begin(), block->BindCells().end());
  if (type == GameDataGimmickDataBase::GimmickType::Lava)
    mapInfo.DestroyBindPanel(block);
  else
    mapInfo.DestroyBindCell(block);
  return cells;
}

}  // namespace CorvatApp::Harvest
