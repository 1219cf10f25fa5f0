#include "stages/stage_authoring.h"

#include <gtest/gtest.h>

#include "framework/authoring/stage_grid_drawer.h"
#include "support/render_fixture.h"

namespace {

using namespace content_compiler::stages;
using namespace CorvatApp::Harvest;

// Every lookup scans in order and takes the first match, both ways; a tile or
// animal without a binding gives none.
TEST(StageAuthoringBindings, AnimalLookupsTakeTheFirstMatch) {
  EditorTileBindData bind;
  bind.animalDataArray = {{"m", "Animals/Cow"}, {"m", "Animals/Sheep"}, {"s", "Animals/Sheep"}};
  const struct {
    Tile tile;
    std::optional<std::string> data;
  } byTile[] = {{"m", "Animals/Cow"}, {"s", "Animals/Sheep"}, {"z", std::nullopt}};
  for (auto& c : byTile) {
    EXPECT_EQ(bind.GetAnimalData(c.tile), c.data) << c.tile;
    EXPECT_EQ(bind.IsAnimalTile(c.tile), c.data.has_value()) << c.tile;
  }
  EXPECT_EQ(bind.GetAnimalTile("Animals/Sheep"), Tile("m"));
  EXPECT_EQ(bind.GetAnimalTile("Animals/Pig"), std::nullopt);
  // Items and animals are separate tables: an animal tile places no item.
  EXPECT_FALSE(bind.GetItemData("m"));
}

TEST(StageAuthoringBindings, EdgeSuffixesByMask) {
  EditorPanelEdgeSuffixData suffixes;
  suffixes.suffixDataArray = {
      {PanelEdge::None, ""}, {PanelEdge::Top | PanelEdge::Right, "_3"}, {PanelEdge::Top | PanelEdge::Right, "_again"}};
  EXPECT_EQ(suffixes.GetSuffix(PanelEdge::None), std::string());
  EXPECT_EQ(suffixes.GetSuffix(PanelEdge::Top | PanelEdge::Right), std::string("_3"));
  EXPECT_EQ(suffixes.GetSuffix(PanelEdge::Top), std::nullopt);
  EXPECT_EQ(suffixes.SuffixDataArray().size(), 3u);
}

// Selecting shows one map and hides the rest; hiding all shows none.
TEST(StageAuthoringLayers, SelectShowsOnlyOneMap) {
  using Layer = SpawnableMapEditSceneComponent::Layer;
  SpawnableMapEditSceneComponent spawns;
  spawns.SelectLayer(Layer::Lava);
  for (int i = 0; i < static_cast<int>(Layer::Num); ++i)
    EXPECT_EQ(spawns.tilemaps[static_cast<std::size_t>(i)].active, i == static_cast<int>(Layer::Lava)) << i;
  spawns.HideAllLayer();
  for (auto& map : spawns.tilemaps)
    EXPECT_FALSE(map.active);

  StageEditSceneComponent stage;
  MultiPlayerPositionEditor& players = stage.playerPositionEditor;
  EXPECT_EQ(players.stageEditor, &stage);
  players.SelectLayer(2);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(players.GetTileMap(i).active, i == 2) << i;
}

TEST(StageAuthoringLayers, BoarDirectionTilesByIndex) {
  SpawnableMapEditSceneComponent spawns;
  spawns.boarVecTiles = {"^", ">", "v", "<", "?"};
  EXPECT_EQ(*spawns.GetBoarVecPatternTile(BoarPatternCellData::Vector::Down), "v");
  EXPECT_EQ(*spawns.GetBoarVecPatternTile(BoarPatternCellData::Vector::Random), "?");
  EXPECT_EQ(spawns.GetBoarVecPatternTile(BoarPatternCellData::Vector::None), nullptr);
  spawns.boarVecTiles.resize(2);
  EXPECT_EQ(spawns.GetBoarVecPatternTile(BoarPatternCellData::Vector::Left), nullptr);
}

// Thirteen row borders and seventeen column borders of the fixed 16 x 12 grid,
// five units above the drawer, each spanning the whole grid.
TEST(StageGridDrawerLines, FramesTheFixedGridAroundTheDrawer) {
  const engine::Vec3 at{1, 0, 2};
  const auto lines = StageGridDrawer::GridLines(at, {0.5f, 0.5f});
  ASSERT_EQ(lines.size(), 13u + 17u);
  const struct {
    std::size_t index;
    engine::Vec3 from, to;
  } cases[] = {
      {0, {-3, 5, -1}, {5, 5, -1}},   // the bottom border
      {12, {-3, 5, 5}, {5, 5, 5}},    // the top border
      {13, {-3, 5, -1}, {-3, 5, 5}},  // the left border
      {21, {1, 5, -1}, {1, 5, 5}},    // the centre column, over the drawer
      {29, {5, 5, -1}, {5, 5, 5}},    // the right border
  };
  for (auto& c : cases) {
    EXPECT_EQ(lines[c.index].first, c.from) << c.index;
    EXPECT_EQ(lines[c.index].second, c.to) << c.index;
  }
  // A larger cell keeps the lines on the grid's borders.
  const auto wide = StageGridDrawer::GridLines({0, 0, 0}, {1, 1});
  EXPECT_EQ(wide[0].second, (engine::Vec3{8, 5, -6}));
  EXPECT_EQ(wide[29].first, (engine::Vec3{8, 5, -6}));
}

// Drawn for real: from straight above, the left border of the grid is a black
// line and the middle of the cell beside it is not; switched off, nothing is.
class StageGridDrawerDraws : public testing_support::RenderTest {};

TEST_F(StageGridDrawerDraws, BlackLinesOnTheGridOnly) {
  auto& eye = engine::SceneObject::Create("Camera");
  eye.SetPosition({-4, 10, 0.25f});  // over the left border, between two row borders
  eye.SetLocalEuler({90, 0, 0});
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 0.5f;  // 120 pixels to the unit
  camera.backgroundColor = {0, 0, 1, 1};
  auto& o = engine::SceneObject::Create("StageGrid");
  auto& grid = o.AddComponent<Grid>();
  auto& drawer = o.AddComponent<StageGridDrawer>();
  drawer.grid = &grid;

  const testing_support::Rgba line = Draw(kWidth / 2, kHeight / 2);
  EXPECT_TRUE(testing_support::Near(line, {0, 0, 0, 255}, 10)) << line.r << " " << line.g << " " << line.b;
  // A quarter unit aside, halfway to the next column border or off the grid.
  EXPECT_TRUE(testing_support::Near(Pixel(kWidth / 2 + 30, kHeight / 2), {0, 0, 255, 255}, 10));
  drawer.isDrawGizmos = false;
  EXPECT_TRUE(testing_support::Near(Draw(kWidth / 2, kHeight / 2), {0, 0, 255, 255}, 10));
}

}  // namespace
