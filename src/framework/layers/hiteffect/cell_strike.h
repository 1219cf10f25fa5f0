#pragma once
// A hazard striking one cell of an item layer: the object standing there
// shows the hit, and the block under it breaks and frees its cells.

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "framework/field/cells/field_cell_data.h"
#include "framework/layers/hiteffect/gimmick_affecter.h"
#include "framework/stage/tuning/game_data_gimmick_data.h"

namespace CorvatApp::Harvest {

class FieldGameObjectMap;
class StageMapInfo;

struct CellStrike {
  // The object on the cell, when it takes strikes, shows this one.
  static void PassToObject(FieldGameObjectMap& objects, const IGimmickAffecter& affecter, engine::Vec2i offset,
                           engine::Vec3 affecterPos);
  // Breaks the block at the cell: lava lets its panels fade, anything else
  // removes it at once. The cells it freed, for the layer to reserve; none
  // when there is no block or it cannot break.
  static std::optional<std::vector<FieldCellPtr>> BreakBlock(StageMapInfo& mapInfo,
                                                             GameDataGimmickDataBase::GimmickType type,
                                                             engine::Vec2i offset);
};

}  // namespace CorvatApp::Harvest
