#pragma once
// The stage editor's working parts: tile maps laid over the stage grid, the
// tables that bind tiles to game data, and the conversions between tile maps
// and the masks, lane maps and start positions a stage stores. The stage file
// reader fills the tile maps; these turn them into stage data.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "framework/field/data/boar_pattern_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_layout_data.h"

namespace content_compiler::stages {

using Tile = std::string;

// Cells (x, y) with a tile or nothing; bounds shrink to the used cells.
class TileMap {
 public:
  void SetTile(engine::Vec3i cell, Tile tile) { tiles_[Key(cell)] = std::move(tile); }
  const Tile* GetTile(engine::Vec3i cell) const;
  bool HasTile(engine::Vec3i cell) const { return GetTile(cell) != nullptr; }
  void Clear() { tiles_.clear(); }
  bool Empty() const { return tiles_.empty(); }
  // Lower-left used cell and the extent of the used cells; zero when empty.
  engine::Vec3i Position() const;
  engine::Vec3i Size() const;
  template <class F>
  void ForEach(F&& f) const {
    for (auto& [k, t] : tiles_)
      f(engine::Vec3i{k.second, k.first, 0}, t);
  }

 private:
  static std::pair<int, int> Key(engine::Vec3i c) { return {c.y, c.x}; }
  std::map<std::pair<int, int>, Tile> tiles_;  // (y, x), scan order
};

// Tile to item: the first binding of a tile wins.
class EditorTileBindData {
 public:
  struct BindData {
    std::string item;  // item asset path
    int size = 1;
    Tile tile;
  };
  std::vector<BindData> bindDataArray;

  struct ItemLookup {
    std::string item;
    int size = 1;
  };
  std::optional<ItemLookup> GetItemData(const Tile& tile) const;
  std::optional<std::pair<Tile, int>> GetItemTile(const std::string& item) const;
};

class EditorLocatableTileData {
 public:
  std::vector<Tile> locatableTiles;
  bool IsContain(const Tile& tile) const;
};

class EditorSceneTypeBindData {
 public:
  struct BindData {
    CorvatApp::Harvest::GameStageType stageType = CorvatApp::Harvest::GameStageType::None;
    std::vector<std::string> sceneList;
  };
  std::vector<BindData> bindDataArray;
  CorvatApp::Harvest::GameStageType GetStageType(const std::string& sceneList) const;
};

// The respawn masks and the boar lane starts, one tile map a layer.
class SpawnableMapEditSceneComponent {
 public:
  enum class Layer { Crop, Fish, FodderRoll, Coconut, Lava, Snowflake, Boar, Num };

  std::vector<TileMap> tilemaps = std::vector<TileMap>(static_cast<int>(Layer::Num));
  Tile spawnableTile = "spawnable";
  // By lane direction: Up, Right, Down, Left, Random.
  std::vector<Tile> boarVecTiles;

  TileMap& GetTileMap(Layer layer) { return tilemaps[static_cast<int>(layer)]; }
  int GetBoarVectorPatternData(const Tile& tile) const;
  std::optional<CorvatApp::Harvest::SpawnableMapData> CreateSpawnableMapData(Layer layer);
  void LoadSpawnableLayer(Layer layer, const CorvatApp::Harvest::SpawnableMapData* map);
  CorvatApp::Harvest::BoarPatternMapData CreateBoarPatternMapData();
  void LoadBoarLayer(const CorvatApp::Harvest::BoarPatternMapData* map);
};

// Start cells by player count (index = count - 1).
class MultiPlayerPositionEditor {
 public:
  static constexpr float PlayerPositionY = 0.02f;
  std::vector<TileMap> tilemaps = std::vector<TileMap>(4);
  std::vector<Tile> playerTiles;  // by player index
  engine::Vec3 origin{0};
  engine::Vec2 cellSize{CorvatApp::Harvest::StageData::CellSize.x, CorvatApp::Harvest::StageData::CellSize.y};

  int GetPlayerIndex(const Tile& tile) const;
  CorvatApp::Harvest::StagePlayerPositionData GetPlayerPositions(int playerCount);
  void SetTiles(const CorvatApp::Harvest::StagePlayerPositionData& data);
  void LoadPositions(const CorvatApp::Harvest::StageData& stage);
};

}  // namespace content_compiler::stages
