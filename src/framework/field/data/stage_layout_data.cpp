/*
 * Reads a spawn mask: it lists the open cells, tests whether a whole pattern fits, and shifts
 * offsets between the mask's grid and the stage's.
 */
#include "framework/field/data/stage_layout_data.h"

namespace CorvatApp::Harvest {

std::vector<engine::Vec2i> SpawnableMapData::GetSpawnableList() const {
  std::vector<engine::Vec2i> list;
  if (IsEmpty()) return list;
  for (int y = 0; y < ColumnCount(); ++y) {
    for (int x = 0; x < RowCount(); ++x) {
      // Item takes the row first, while the list holds (x, y).
      if (Item(y, x)) list.emplace_back(x, y);
    }
  }
  return list;
}

bool SpawnableMapData::IsPatternSpawnable(engine::Vec2i offset_lb, const BlockPatternData& patternData) const {
  for (const auto& o : patternData.Offsets) {
    const engine::Vec2i p = offset_lb + o;
    // The bounds test comes first, so Item is read only for offsets on the mask.
    if (!IsOnMap(p) || !Item(p)) return false;
  }
  return true;
}

engine::Vec2i SpawnableMapData::MapToSpawnableOffset(engine::Vec3i stagePos, int y, int x) const {
  // With stage x -8 and mask x -6, map column 3 becomes 3 - 8 + 6 = 1; the inverse below turns 1
  // back into 3.
  return {x + stagePos.x - position.x, y + stagePos.y - position.y};
}

engine::Vec2i SpawnableMapData::SpawnableToMapOffset(engine::Vec3i stagePos, int y, int x) const {
  return {x + position.x - stagePos.x, y + position.y - stagePos.y};
}

}  // namespace CorvatApp::Harvest
