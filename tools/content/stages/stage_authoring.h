#pragma once
// The stage editor's working parts: tile maps laid over the stage grid, the
// tables that bind tiles to game data, and the conversions between tile maps
// and the masks, lane maps and start positions a stage stores. The stage file
// reader fills the tile maps; these turn them into stage data.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/node.h"
#include "engine/core/math.h"
#include "framework/field/data/boar_pattern_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_layout_data.h"
#include "framework/field/geometry/panel_edge.h"

namespace content_compiler::stages {

using Tile = std::string;

// Cells (x, y) with a tile or nothing; bounds shrink to the used cells.
class TileMap {
 public:
  // Whether the map is shown in the editor.
  bool active = true;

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

// Tile to item and tile to animal: the first binding of a tile wins.
class EditorTileBindData {
 public:
  struct AnimalBindData {
    Tile tile;
    std::string data;  // FieldAnimalData asset path
  };
  std::vector<AnimalBindData> animalDataArray;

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

  bool IsAnimalTile(const Tile& tile) const { return GetAnimalData(tile).has_value(); }
  std::optional<std::string> GetAnimalData(const Tile& tile) const;
  std::optional<Tile> GetAnimalTile(const std::string& animalData) const;
};

// A name suffix per panel edge mask, for pictures named by the edges they open.
class EditorPanelEdgeSuffixData {
 public:
  struct PanelEdgeSuffix {
    CorvatApp::Harvest::PanelEdge edge = CorvatApp::Harvest::PanelEdge::None;
    std::string suffix;
  };
  std::vector<PanelEdgeSuffix> suffixDataArray;

  const std::vector<PanelEdgeSuffix>& SuffixDataArray() const { return suffixDataArray; }
  // The suffix of the first entry for this mask; none when no entry has it.
  std::optional<std::string> GetSuffix(CorvatApp::Harvest::PanelEdge edge) const;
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
  // The tile of lane direction `v`; null outside the list.
  const Tile* GetBoarVecPatternTile(CorvatApp::Harvest::BoarPatternCellData::Vector v) const;
  int GetBoarVectorPatternData(const Tile& tile) const;
  // Only the layer's map is shown; HideAllLayer shows none.
  void SelectLayer(Layer layer);
  void HideAllLayer();
  std::optional<CorvatApp::Harvest::SpawnableMapData> CreateSpawnableMapData(Layer layer);
  void LoadSpawnableLayer(Layer layer, const CorvatApp::Harvest::SpawnableMapData* map);
  CorvatApp::Harvest::BoarPatternMapData CreateBoarPatternMapData();
  void LoadBoarLayer(const CorvatApp::Harvest::BoarPatternMapData* map);
};

class StageEditSceneComponent;

// Start cells by player count (index = count - 1).
class MultiPlayerPositionEditor {
 public:
  static constexpr float PlayerPositionY = 0.02f;
  std::vector<TileMap> tilemaps = std::vector<TileMap>(4);
  StageEditSceneComponent* stageEditor = nullptr;
  std::vector<Tile> playerTiles;  // by player index
  engine::Vec3 origin{0};
  engine::Vec2 cellSize{CorvatApp::Harvest::StageData::CellSize.x, CorvatApp::Harvest::StageData::CellSize.y};

  int GetPlayerIndex(const Tile& tile) const;
  TileMap& GetTileMap(int index) { return tilemaps[static_cast<std::size_t>(index)]; }
  // Only the map of `index` is shown.
  void SelectLayer(int index);
  CorvatApp::Harvest::StagePlayerPositionData GetPlayerPositions(int playerCount);
  void SetTiles(const CorvatApp::Harvest::StagePlayerPositionData& data);
  void LoadPositions(const CorvatApp::Harvest::StageData& stage);
};

// Where items may stand: cells of the layout map that carry a locatable tile,
// over the object laid under the field.
class StageLayoutEditSceneComponent {
 public:
  EditorLocatableTileData locatableTileData;
  std::string basePrefab;  // the stage base's template path
  TileMap tileMap;
};

// The stage being edited and every map and table it is drawn with; the stage
// file reader fills it, and the stage data is written from it.
class StageEditSceneComponent {
 public:
  engine::content::Node exportData = engine::content::Node::Map();  // the stage data's fields
  EditorTileBindData tileBindData;
  TileMap tileMap;  // the field's items
  const CorvatApp::Harvest::StageDataList* stageDataList = nullptr;
  StageLayoutEditSceneComponent layoutComponent;
  MultiPlayerPositionEditor playerPositionEditor;
  SpawnableMapEditSceneComponent spawnableMapComponent;
  EditorSceneTypeBindData sceneTypeBindData;

  StageEditSceneComponent() { playerPositionEditor.stageEditor = this; }
  StageEditSceneComponent(const StageEditSceneComponent&) = delete;
  StageEditSceneComponent& operator=(const StageEditSceneComponent&) = delete;
};

}  // namespace content_compiler::stages
