/*
 * Converts between tile maps, which hold a tile name for each used cell, and the stage data made
 * from them: respawn masks, boar lane maps and player start cells. Creating a grid takes the
 * bounds of the used cells and fills every cell inside them; loading one clears the layer and adds
 * the stored position back to each index. Lookups search their lists from the front, so the first
 * match counts.
 */
#include "stages/stage_authoring.h"

#include <algorithm>

namespace content_compiler::stages {

using namespace CorvatApp::Harvest;

const Tile* TileMap::GetTile(engine::Vec3i cell) const {
  auto it = tiles_.find(Key(cell));
  return it == tiles_.end() ? nullptr : &it->second;
}

// Takes the minimum of each axis on its own, so the corner itself need not hold a tile: cells (3,
// 5) and (1, 7) give (1, 5). Keys are (y, x), hence x comes from k.second.
engine::Vec3i TileMap::Position() const {
  if (tiles_.empty()) return {0, 0, 0};
  engine::Vec3i lo{INT32_MAX, INT32_MAX, 0};
  for (auto& [k, t] : tiles_)
    lo = {std::min(lo.x, k.second), std::min(lo.y, k.first), 0};
  return lo;
}

// Both end cells count, hence the + 1: cells (3, 5) and (1, 7) give (3, 3, 1).
engine::Vec3i TileMap::Size() const {
  if (tiles_.empty()) return {0, 0, 0};
  engine::Vec3i lo = Position(), hi = lo;
  for (auto& [k, t] : tiles_)
    hi = {std::max(hi.x, k.second), std::max(hi.y, k.first), 0};
  return {hi.x - lo.x + 1, hi.y - lo.y + 1, 1};
}

std::optional<EditorTileBindData::ItemLookup> EditorTileBindData::GetItemData(const Tile& tile) const {
  for (auto& b : bindDataArray) {
    if (b.tile == tile) return ItemLookup{b.item, b.size};
  }
  return std::nullopt;
}

// An item bound to several tiles gives the one bound first, so going from tile to item and back
// can change the tile.
std::optional<std::pair<Tile, int>> EditorTileBindData::GetItemTile(const std::string& item) const {
  for (auto& b : bindDataArray) {
    if (b.item == item) return std::make_pair(b.tile, b.size);
  }
  return std::nullopt;
}

std::optional<std::string> EditorTileBindData::GetAnimalData(const Tile& tile) const {
  for (auto& a : animalDataArray) {
    if (a.tile == tile) return a.data;
  }
  return std::nullopt;
}

std::optional<Tile> EditorTileBindData::GetAnimalTile(const std::string& animalData) const {
  for (auto& a : animalDataArray) {
    if (a.data == animalData) return a.tile;
  }
  return std::nullopt;
}

std::optional<std::string> EditorPanelEdgeSuffixData::GetSuffix(PanelEdge edge) const {
  for (auto& s : suffixDataArray) {
    if (s.edge == edge) return s.suffix;
  }
  return std::nullopt;
}

bool EditorLocatableTileData::IsContain(const Tile& tile) const {
  return std::find(locatableTiles.begin(), locatableTiles.end(), tile) != locatableTiles.end();
}

GameStageType EditorSceneTypeBindData::GetStageType(const std::string& sceneList) const {
  if (sceneList.empty()) return GameStageType::None;
  for (auto& b : bindDataArray) {
    if (std::find(b.sceneList.begin(), b.sceneList.end(), sceneList) != b.sceneList.end()) return b.stageType;
  }
  return GameStageType::None;
}

// The lower bound matters because CreateBoarPatternMapData stores -1 for a cell without a lane
// tile. The pointer refers into boarVecTiles and dangles once that list reallocates.
const Tile* SpawnableMapEditSceneComponent::GetBoarVecPatternTile(BoarPatternCellData::Vector v) const {
  const int i = static_cast<int>(v);
  return i >= 0 && i < static_cast<int>(boarVecTiles.size()) ? &boarVecTiles[static_cast<std::size_t>(i)] : nullptr;
}

void SpawnableMapEditSceneComponent::SelectLayer(Layer layer) {
  for (std::size_t i = 0; i < tilemaps.size(); ++i)
    tilemaps[i].active = static_cast<int>(i) == static_cast<int>(layer);
}

void SpawnableMapEditSceneComponent::HideAllLayer() {
  for (TileMap& map : tilemaps)
    map.active = false;
}

// The index in boarVecTiles is the direction's number, so the order of that list must match the
// Vector enum.
int SpawnableMapEditSceneComponent::GetBoarVectorPatternData(const Tile& tile) const {
  auto it = std::find(boarVecTiles.begin(), boarVecTiles.end(), tile);
  return it == boarVecTiles.end() ? -1 : static_cast<int>(it - boarVecTiles.begin());
}

// The boar layer is refused because a mask of true and false cannot hold its directions. Tiles at
// (2, 1) and (4, 1) give position (2, 1), size 3 by 1 and the mask true, false, true.
std::optional<SpawnableMapData> SpawnableMapEditSceneComponent::CreateSpawnableMapData(Layer layer) {
  if (layer == Layer::Boar) return std::nullopt;
  const TileMap& map = GetTileMap(layer);
  SpawnableMapData out(map.Position(), map.Size());
  out.Create(out.size.x, out.size.y);
  for (int y = 0; y < out.size.y; ++y) {
    for (int x = 0; x < out.size.x; ++x)
      out.SetItem(y, x, map.HasTile({out.position.x + x, out.position.y + y, out.position.z}));
  }
  return out;
}

void SpawnableMapEditSceneComponent::LoadSpawnableLayer(Layer layer, const SpawnableMapData* map) {
  if (layer == Layer::Boar) return;
  TileMap& tiles = GetTileMap(layer);
  tiles.Clear();
  if (!map) return;
  // RowCount bounds x and ColumnCount bounds y, matching Create(size.x, size.y) above. Swapping
  // the two would misread a grid that is not square.
  for (int y = 0; y < map->ColumnCount(); ++y) {
    for (int x = 0; x < map->RowCount(); ++x) {
      if (map->Item(y, x)) tiles.SetTile({map->position.x + x, map->position.y + y, map->position.z}, spawnableTile);
    }
  }
}

BoarPatternMapData SpawnableMapEditSceneComponent::CreateBoarPatternMapData() {
  const TileMap& map = GetTileMap(Layer::Boar);
  BoarPatternMapData out(map.Position(), map.Size());
  out.Create(out.size.x, out.size.y);
  for (int y = 0; y < out.size.y; ++y) {
    for (int x = 0; x < out.size.x; ++x) {
      int direction = -1;
      // A cell without a tile and a tile missing from boarVecTiles both become -1, and
      // LoadBoarLayer leaves such cells empty.
      if (const Tile* t = map.GetTile({out.position.x + x, out.position.y + y, out.position.z}))
        direction = GetBoarVectorPatternData(*t);
      out.SetItem(y, x, BoarPatternCellData(static_cast<BoarPatternCellData::Vector>(direction)));
    }
  }
  return out;
}

void SpawnableMapEditSceneComponent::LoadBoarLayer(const BoarPatternMapData* map) {
  TileMap& tiles = GetTileMap(Layer::Boar);
  tiles.Clear();
  if (!map) return;
  for (int y = 0; y < map->ColumnCount(); ++y) {
    for (int x = 0; x < map->RowCount(); ++x) {
      if (const Tile* tile = GetBoarVecPatternTile(map->Item(y, x).vector))
        tiles.SetTile({map->position.x + x, map->position.y + y, map->position.z}, *tile);
    }
  }
}

int MultiPlayerPositionEditor::GetPlayerIndex(const Tile& tile) const {
  auto it = std::find(playerTiles.begin(), playerTiles.end(), tile);
  return it == playerTiles.end() ? -1 : static_cast<int>(it - playerTiles.begin());
}

void MultiPlayerPositionEditor::SelectLayer(int index) {
  for (std::size_t i = 0; i < tilemaps.size(); ++i)
    tilemaps[i].active = static_cast<int>(i) == index;
}

// playerCount must lie between 1 and the number of tile maps, since it picks the map by index. A
// player without a tile keeps the cell (0, 0, 0).
StagePlayerPositionData MultiPlayerPositionEditor::GetPlayerPositions(int playerCount) {
  StagePlayerPositionData out(playerCount, std::vector<engine::Vec3>(static_cast<std::size_t>(playerCount)));
  out.tileMapPositions.assign(static_cast<std::size_t>(playerCount), engine::Vec3i{0, 0, 0});
  // Scan order: a later tile of the same player replaces an earlier one.
  tilemaps[static_cast<std::size_t>(playerCount - 1)].ForEach([&](engine::Vec3i cell, const Tile& tile) {
    int i = GetPlayerIndex(tile);
    if (i < 0 || i >= playerCount) return;
    // The map's y becomes the world's z. With origin.x 10 and a cell width of 2, cell x 3 lies at
    // 16.
    out.positions[static_cast<std::size_t>(i)] = {origin.x + cellSize.x * static_cast<float>(cell.x), PlayerPositionY,
                                                  origin.z + cellSize.y * static_cast<float>(cell.y)};
    out.tileMapPositions[static_cast<std::size_t>(i)] = cell;
  });
  return out;
}

// Data for a player count that has no tile map is ignored. If two players share a cell, the higher
// index keeps it.
void MultiPlayerPositionEditor::SetTiles(const StagePlayerPositionData& data) {
  if (data.playerCount < 1 || data.playerCount > static_cast<int>(tilemaps.size())) return;
  TileMap& map = tilemaps[static_cast<std::size_t>(data.playerCount - 1)];
  map.Clear();
  for (std::size_t i = 0; i < data.tileMapPositions.size() && i < playerTiles.size(); ++i)
    map.SetTile(data.tileMapPositions[i], playerTiles[i]);
}

// Only the maps of player counts present in the stage are replaced; the others keep their tiles.
void MultiPlayerPositionEditor::LoadPositions(const StageData& stage) {
  for (auto& p : stage.playerPositionData)
    SetTiles(p);
}

}  // namespace content_compiler::stages
