#pragma once
// Where a stage's items may stand, and the masks of where each kind may
// appear later. Each mask has a tile-map position of its own: grid offset =
// mask offset + (mask position - stage position), x and y only.

#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "framework/field/data/block_pattern_data.h"
#include "framework/field/data/boar_pattern_data.h"
#include "framework/field/grid/array2d.h"

namespace CorvatApp::Harvest {

class StageLayoutData : public engine::DataAsset {
 public:
  // True where an item may stand.
  class LayoutData : public Array2D<bool> {};

  engine::Vec3i position{0, 0, 0};
  engine::Vec3i size{0, 0, 0};
  LayoutData layoutData;

  // Also the name of the layout's object template.
  std::string GetFileName() const { return AssetName(); }

  static void Describe(engine::Describer<StageLayoutData>& d) {
    d.Field("position", &StageLayoutData::position);
    d.Field("size", &StageLayoutData::size);
    d.Field("layoutData", &StageLayoutData::layoutData);
  }
};

class SpawnableMapData : public Array2D<bool> {
 public:
  engine::Vec3i position{0, 0, 0};
  engine::Vec3i size{0, 0, 0};

  SpawnableMapData() = default;
  SpawnableMapData(engine::Vec3i position, engine::Vec3i size) : position(position), size(size) {}

  static void Describe(engine::Describer<SpawnableMapData>& d) {
    Array2D<bool>::Describe(d);
    d.Field("position", &SpawnableMapData::position);
    d.Field("size", &SpawnableMapData::size);
  }

  // Every true cell as (x, y), in scan order; empty for an empty mask.
  std::vector<engine::Vec2i> GetSpawnableList() const;
  // Whether every cell of the pattern at `offset_lb` lies on the mask and is true.
  bool IsPatternSpawnable(engine::Vec2i offset_lb, const BlockPatternData& patternData) const;
  engine::Vec2i MapToSpawnableOffset(engine::Vec3i stagePos, int y, int x) const;
  engine::Vec2i SpawnableToMapOffset(engine::Vec3i stagePos, int y, int x) const;
};

class SpawnableMapListData {
 public:
  SpawnableMapData cropMap;
  SpawnableMapData fishMap;
  SpawnableMapData fodderRollMap;
  SpawnableMapData coconutMap;
  SpawnableMapData lavaMap;
  SpawnableMapData snowflakeMap;
  BoarPatternData boarPatternData;

  static void Describe(engine::Describer<SpawnableMapListData>& d) {
    d.Field("cropMap", &SpawnableMapListData::cropMap);
    d.Field("fishMap", &SpawnableMapListData::fishMap);
    d.Field("fodderRollMap", &SpawnableMapListData::fodderRollMap);
    d.Field("coconutMap", &SpawnableMapListData::coconutMap);
    d.Field("lavaMap", &SpawnableMapListData::lavaMap);
    d.Field("snowflakeMap", &SpawnableMapListData::snowflakeMap);
    d.Field("boarPatternData", &SpawnableMapListData::boarPatternData);
  }
};

}  // namespace CorvatApp::Harvest
