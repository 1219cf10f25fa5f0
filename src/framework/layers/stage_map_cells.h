#pragma once
// The first step of an item layer's play: its cells read from the stage's
// item map.

#include <memory>

#include "framework/field/cells/field_cell_data.h"
#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"

namespace CorvatApp::Harvest {

// A rank-1 cell of type Cell on every map cell whose item `isLayerItem` takes;
// nothing without stage data.
template <class Cell, class IsLayerItem>
void FillCellsFromStageMap(StageMapInfo& mapInfo, IsLayerItem&& isLayerItem) {
  const StageData* stage = mapInfo.RawStageData();
  if (!stage) return;
  FieldCellDataMap& map = mapInfo.FieldDataMap();
  for (int y = 0; y < map.Column(); ++y) {
    for (int x = 0; x < map.Row(); ++x) {
      if (!stage->mapData.IsOnMap(y, x)) continue;
      const FieldItemData* item = stage->mapData.Item(y, x).itemData;
      if (isLayerItem(item)) map.SetData(y, x, std::make_shared<Cell>(item, FieldCellData::RankMin, x, y));
    }
  }
}

}  // namespace CorvatApp::Harvest
