#pragma once
// The part of a stage's authored data that the field grid reads: the kind,
// the grid's placement and size, the start item of every cell, the layout,
// the spawn masks and the dust box, and the play rules' fields: multipliers,
// orders, helper challenges and the hazards' tuning.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "framework/field/data/game_data_multiplier_data.h"
#include "framework/field/data/sproutling_challenge_data.h"
#include "framework/field/data/stage_layout_data.h"
#include "framework/field/grid/array2d.h"
#include "framework/field/items/field_item_data.h"
#include "framework/scene_list.h"

namespace CorvatApp {
class SceneList;
}

namespace CorvatApp::Harvest {

class OrderListData;
class FieldAnimalData;
class GameDataGimmickDataBase;
class RespawnBlockPatternData;

enum class GameStageType : std::int32_t { None = -1, Farm = 0, Beach = 1, Underground = 2, Sky = 3 };

constexpr auto EnumNames(GameStageType) {
  using E = engine::EnumName<GameStageType>;
  return std::array{E{"None", GameStageType::None}, E{"Farm", GameStageType::Farm}, E{"Beach", GameStageType::Beach},
                    E{"Underground", GameStageType::Underground}, E{"Sky", GameStageType::Sky}};
}

// Where the players start for one player count: world positions, and the
// tile-map cells they were drawn at.
class StagePlayerPositionData {
 public:
  std::int32_t playerCount = 0;
  std::vector<engine::Vec3> positions;
  std::vector<engine::Vec3i> tileMapPositions;

  StagePlayerPositionData() = default;
  StagePlayerPositionData(int playerCount, std::vector<engine::Vec3> positions)
      : playerCount(playerCount), positions(std::move(positions)) {}

  static void Describe(engine::Describer<StagePlayerPositionData>& d) {
    d.Field("playerCount", &StagePlayerPositionData::playerCount);
    d.Field("positions", &StagePlayerPositionData::positions);
    d.Field("tileMapPositions", &StagePlayerPositionData::tileMapPositions);
  }
};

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

  // A farm animal and the cell it starts on.
  struct AnimalMapData {
    engine::Vec2i offset{0, 0};
    const FieldAnimalData* animalData = nullptr;

    static void Describe(engine::Describer<AnimalMapData>& d);
  };

  // Start items in grid offsets, size.x wide and size.y high.
  class MapData : public Array2D<MapCellData> {};

  GameStageType stageType = GameStageType::None;
  std::array<std::int32_t, ScoreBorderCount> borderScore{};
  GameDataMultiplierData multiplierData;
  std::int32_t limitTime = 60;
  const OrderListData* orderListData = nullptr;
  SproutlingChallengeData sproutlingChallengeData;
  // The tile-map cell of the grid's lower-left cell, and the grid's size in cells.
  engine::Vec3i position{0, 0, 0};
  engine::Vec3i size{0, 0, 0};
  std::int32_t filedTileCount = 0;
  MapData mapData;
  const StageLayoutData* layoutData = nullptr;
  SpawnableMapListData spawnableMapListData;
  // The shapes freed cells come back in.
  const RespawnBlockPatternData* patternData = nullptr;
  std::vector<const GameDataGimmickDataBase*> gimmickDataList;
  // One entry per player count.
  std::vector<StagePlayerPositionData> playerPositionData;
  engine::Vec2i dustBoxOffset{0, 0};
  std::vector<AnimalMapData> animalMapData;
  std::string stageName;
  // The scenes of the stage's screen; the stage holder's default when null.
  const SceneList* sceneListData = nullptr;

  bool IsChallengeMode() const { return sproutlingChallengeData.isChallengeMode; }
  // The start positions for that many players; null when none were drawn.
  const StagePlayerPositionData* PlayerPositions(int playerCount) const;

  // Defined beside the play rules' types that it names.
  static void Describe(engine::Describer<StageData>& d);
};

// All stages in the order of the game.
class StageDataList : public engine::DataAsset {
 public:
  std::vector<const StageData*> stageList;

  static void Describe(engine::Describer<StageDataList>& d) { d.Field("stageList", &StageDataList::stageList); }
};

}  // namespace CorvatApp::Harvest
