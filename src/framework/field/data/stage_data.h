#pragma once
// The part of a stage's authored data that the field grid reads: the kind,
// the grid's placement and size, the start item of every cell, the layout,
// the spawn masks and the dust box. The play rules' fields (orders, tuning,
// hazards, helper creatures, player starts) join it with the code that reads them.

#include <array>
#include <cstdint>
#include <string>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "framework/field/data/stage_layout_data.h"
#include "framework/field/grid/array2d.h"
#include "framework/field/items/field_item_data.h"

namespace CorvatApp::Harvest {

enum class GameStageType : std::int32_t { None = -1, Farm = 0, Beach = 1, Underground = 2, Sky = 3 };

constexpr auto EnumNames(GameStageType) {
  using E = engine::EnumName<GameStageType>;
  return std::array{E{"None", GameStageType::None}, E{"Farm", GameStageType::Farm}, E{"Beach", GameStageType::Beach},
                    E{"Underground", GameStageType::Underground}, E{"Sky", GameStageType::Sky}};
}

class StageData : public engine::DataAsset {
 public:
  // A cell's extent along world x (x) and world z (y).
  static inline const engine::Vec3 CellSize{0.5f, 0.5f, 0.0f};
  static inline const engine::Vec3i FixedStageSize{16, 12, 0};
  static inline const engine::Vec3i FixedStagePosition{-8, -6, 0};
  // One score border per star.
  static constexpr int ScoreBorderCount = 3;

  // The item that starts on a cell; null for an empty cell.
  struct MapCellData {
    const FieldItemData* itemData = nullptr;

    static void Describe(engine::Describer<MapCellData>& d) { d.Field("itemData", &MapCellData::itemData); }
  };

  // Start items in grid offsets, size.x wide and size.y high.
  class MapData : public Array2D<MapCellData> {};

  GameStageType stageType = GameStageType::None;
  std::array<std::int32_t, ScoreBorderCount> borderScore{};
  std::int32_t limitTime = 60;
  // The tile-map cell of the grid's lower-left cell, and the grid's size in cells.
  engine::Vec3i position{0, 0, 0};
  engine::Vec3i size{0, 0, 0};
  std::int32_t filedTileCount = 0;
  MapData mapData;
  const StageLayoutData* layoutData = nullptr;
  SpawnableMapListData spawnableMapListData;
  engine::Vec2i dustBoxOffset{0, 0};
  std::string stageName;

  static void Describe(engine::Describer<StageData>& d) {
    d.Field("stageType", &StageData::stageType);
    d.Field("borderScore", &StageData::borderScore);
    d.Field("limitTime", &StageData::limitTime);
    d.Field("position", &StageData::position);
    d.Field("size", &StageData::size);
    d.Field("filedTileCount", &StageData::filedTileCount);
    d.Field("mapData", &StageData::mapData);
    d.Field("layoutData", &StageData::layoutData);
    d.Field("spawnableMapListData", &StageData::spawnableMapListData);
    d.Field("dustBoxOffset", &StageData::dustBoxOffset);
    d.Field("stageName", &StageData::stageName);
  }
};

}  // namespace CorvatApp::Harvest
