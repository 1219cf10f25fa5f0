/*
 * Checks the field's geometry helpers: conversion between cell offsets and world positions, the
 * edge mask of a panel, the searches that start from given cells, and the rectangle a scene object
 * spans. The fields are drawn as rows of characters with the top row first, while offsets count y
 * upward from the bottom row. Searches that return link groups or rank blocks need Relink first;
 * the edge masks are read from the cells without it.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "field_fixture.h"
#include "framework/field/geometry/cell_data_utility.h"
#include "framework/field/geometry/panel_edge_calculator.h"
#include "framework/field/geometry/square_range.h"
#include "support/engine_fixture.h"

namespace {

using namespace field_test;
using engine::Vec2i;
using engine::Vec3;

TEST(FieldCellGeometry, OffsetsAndWorldPositions) {
  const StageData stage = MakeStage(16, 12, {-8, -6, 0});
  const Vec3 origin(0, 0, 0);
  struct ToPos {
    Vec3 layer;
    Vec2i offset;
    int rank;
    Vec3 expect;
  };
  // A tile is 0.5 wide and a block's centre lies 0.25 per rank from its lower-left corner. For
  // offset (0, 0) at rank 1, x is -8 * 0.5 + 0.25 = -3.75 and z is -6 * 0.5 + 0.25 = -2.75. The
  // tile map's y runs along world z, and the height is the layer's own.
  const ToPos toPos[] = {
      {origin, {0, 0}, 1, {-3.75f, 0, -2.75f}},
      {origin, {0, 0}, 2, {-3.5f, 0, -2.5f}},
      {origin, {15, 11}, 1, {3.75f, 0, 2.75f}},
      {{1, 2, 3}, {1, 0}, 1, {-2.25f, 2, 0.25f}},
  };
  for (const auto& c : toPos) {
    EXPECT_EQ(CellDataUtility::OffsetToPos(c.layer, &stage, c.offset, c.rank), c.expect)
        << c.offset.x << "," << c.offset.y << " rank " << c.rank;
  }
  struct ToOffset {
    Vec3 pos;
    Vec2i expect;
  };
  // The division rounds down, not toward zero: x -4.01 is 0.02 tiles left of the grid and must
  // give -1, where truncation would give 0. The result is not clamped, so callers can get offsets
  // outside the grid.
  const ToOffset toOffset[] = {
      {{-4.0f, 0, -3.0f}, {0, 0}},    // the lower-left corner belongs to the cell
      {{-4.01f, 0, -3.0f}, {-1, 0}},  // just left of the grid
      {{-3.5f, 9, -2.5f}, {1, 1}},    // height is ignored
      {{-3.51f, 0, -2.51f}, {0, 0}}, {{3.99f, 0, 2.99f}, {15, 11}},
  };
  for (const auto& c : toOffset)
    EXPECT_EQ(CellDataUtility::PosToOffset(origin, &stage, c.pos), c.expect) << c.pos.x << "," << c.pos.z;
  // Without a stage both conversions return zeros; for PosToOffset that equals the offset of the
  // lower-left cell.
  EXPECT_EQ(CellDataUtility::OffsetToPos(origin, nullptr, {3, 3}, 1), Vec3(0.0f));
  EXPECT_EQ(CellDataUtility::PosToOffset(origin, nullptr, {3, 0, 3}), Vec2i(0, 0));
}

class FieldPanelEdges : public ::testing::Test {
 protected:
  ItemBook book;
  const FieldItemCropType* tomato = book.CropKind(CropType::Crop_01);
  // The two items differ only in growth stage, which is enough to keep an edge between them.
  const FieldItemData* a = book.Crop(tomato, 3);
  const FieldItemData* b = book.Crop(tomato, 1);
  std::map<char, const FieldItemData*> legend{{'a', a}, {'b', b}};

  int Mask(const DrawnGrid& g, Vec2i at) {
    const auto e = PanelEdgeCalculator(g.map).GetEdge(at);
    // An empty cell has no mask at all. It is shown as -1 because 0 is a real mask, that of a cell
    // surrounded by its own item.
    return e ? static_cast<int>(*e) : -1;
  }
};

TEST_F(FieldPanelEdges, WorkedMasks) {
  struct Case {
    const char* what;
    std::initializer_list<std::string> rows;
    Vec2i at;
    int mask;
  };
  // A set bit means an edge is drawn on that side or corner. The lower-left cell has its own item
  // above, to the right and on the corner between, which clears 1, 2 and 16: 255 - 19 = 236. Only
  // the neighbour's freeze counts, not the cell's own, so a frozen cell drops its edge toward an
  // unfrozen one while that one keeps its edge.
  const Case cases[] = {
      {"a lone cell", {"...", ".a.", "..."}, {1, 1}, 255},
      {"middle of a 3 x 3", {"aaa", "aaa", "aaa"}, {1, 1}, 0},
      {"lower-left of a 3 x 3", {"aaa", "aaa", "aaa"}, {0, 0}, 236},
      {"top-right of a 3 x 3", {"aaa", "aaa", "aaa"}, {2, 2}, 1 | 2 | 16 | 32 | 128},
      {"beside its own item", {"aa"}, {0, 0}, 255 & ~2},
      {"beside another growth stage", {"ab"}, {0, 0}, 255},
      {"the other growth stage", {"ab"}, {1, 0}, 255},
      {"beside a frozen cell of its item", {"aA"}, {0, 0}, 255},
      {"the frozen cell toward the unfrozen one", {"aA"}, {1, 0}, 255 & ~8},
      {"no cell", {"a."}, {1, 0}, -1},
  };
  for (const auto& c : cases) {
    DrawnGrid g(c.rows, legend);
    EXPECT_EQ(Mask(g, c.at), c.mask) << c.what;
  }
}

class FieldNeighbours : public ::testing::Test {
 protected:
  ItemBook book;
  const FieldItemCropType* tomato = book.CropKind(CropType::Crop_01);
  const FieldItemCropType* carrot = book.CropKind(CropType::Crop_02);
  // Here 'a' is the young tomato and 'b' the ripe one, the other way round from the panel edge
  // tests.
  const FieldItemData* a1 = book.Crop(tomato, 1);
  const FieldItemData* a3 = book.Crop(tomato, 3);
  const FieldItemData* c1 = book.Crop(carrot, 1);
  const FieldItemData* full = book.Tank(TypeDataID::FishTank_Tuna, FishTankType::Filled);
  const FieldItemData* empty = book.Tank(TypeDataID::Unidentified, FishTankType::Empty);
  const FieldItemData* nut = book.Coconut(CoconutType::Coconut);
  std::map<char, const FieldItemData*> legend{{'a', a1}, {'b', a3}, {'c', c1}, {'f', full}, {'e', empty}, {'n', nut}};
};

TEST_F(FieldNeighbours, LinkGroupsOfTheSameKindAreGatheredTransitively) {
  DrawnGrid g(
      {
          "bc.a",
          "abba",
          "..ba",
      },
      legend);
  g.Relink();
  // A tomato put down at (2, 2) touches the ripe group below it and the one to
  // its right; from there the search goes on through tomato groups only, past the carrot.
  auto put = std::make_shared<FieldCellData>(a1, 1, 2, 2);
  // The new cell is only passed to the search and not put on the grid, where (2, 2) stays empty.
  OrderedSet<LinkedFieldCellData> found;
  CellDataUtility::GetNeighboringLinkCell(found, a1, FieldCellSpan(&put, 1), g.map);
  std::vector<Vec2i> seeds;
  for (const auto& group : found)
    seeds.push_back(group->LinkedData.front()->Offset());
  // Groups come in the order they are reached, each shown by its seed. The first two touch the new
  // cell; the ripe group's cell (1, 1) then leads to (0, 1), and that one to (0, 2).
  EXPECT_EQ(seeds, (std::vector<Vec2i>{{2, 0}, {3, 0}, {0, 1}, {0, 2}}));
  // With no cells given nothing is added, and what the set already held stays in it.
  CellDataUtility::GetNeighboringLinkCell(found, a1, {}, g.map);
  EXPECT_EQ(found.size(), 4u);
}

TEST_F(FieldNeighbours, FreezableRegionAndFilledTanks) {
  DrawnGrid g(
      {
          "afn",
          "efa",
          "..a",
      },
      legend);
  g.Relink();
  OrderedSet<FieldCellData> region;
  const FieldCellPtr& start = g.At(2, 0);
  CellDataUtility::GetFreezableNeighboringCell(region, FieldCellSpan(&start, 1), g.map);
  // The region includes the start cell and spreads across different kinds of item. Of the seven
  // cells drawn only the coconut at (2, 2) is left out, although it touches two cells of the
  // region.
  EXPECT_EQ(region.size(), 6u);  // the empty tank too; the coconut never freezes
  EXPECT_FALSE(region.Contains(g.At(2, 2).get()));

  OrderedSet<FieldCellData> fish;
  fish.Add(g.At(0, 1));  // cleared first
  // Given tanks that stand beside each other count as neighbours too.
  const std::vector<FieldCellPtr> given{g.At(0, 2), g.At(1, 1), g.At(1, 2)};
  CellDataUtility::GetInteractFishList(fish, g.map, given);
  std::vector<FieldCellData*> got;
  for (const auto& c : fish)
    got.push_back(c.get());
  // The crop at (0, 2) brings in the tank at (1, 2), which in turn brings in the one at (1, 1).
  // The empty tank at (0, 1) is missing, which shows both that the old content was dropped and
  // that only filled tanks count.
  EXPECT_EQ(got, (std::vector<FieldCellData*>{g.At(1, 2).get(), g.At(1, 1).get()}));
}

TEST_F(FieldNeighbours, PriorityCellAndDistinctRecords) {
  std::vector<FieldCellPtr> cells{std::make_shared<FieldCellData>(a1, 1, 2, 1),
                                  std::make_shared<FieldCellData>(a1, 1, 1, 0),
                                  std::make_shared<FieldCellData>(a1, 1, 1, 3)};
  // The winner is at (1, 3): no other cell lies further left or higher up, and its place in the
  // list does not matter.
  EXPECT_EQ(CellDataUtility::GetPriorityCell(cells), cells[2]);
  EXPECT_EQ(CellDataUtility::GetPriorityCell({}), nullptr);
  EXPECT_TRUE(CellDataUtility::IsEmptyCell(nullptr));

  DrawnGrid g({"bb.", "bbc"}, legend);
  g.Relink();
  const std::vector<FieldCellPtr> all{g.At(0, 0), g.At(1, 0), g.At(0, 1), g.At(2, 0)};
  // Three of the four cells share one group and one rank 2 block, so each record is returned once,
  // with the carrot's as the second.
  EXPECT_EQ(CellDataUtility::GetLinkedData(all, g.map).size(), 2u);
  EXPECT_EQ(CellDataUtility::GetRankData(all, g.map).size(), 2u);
  // This cell was never put on the grid, and its offset (2, 1) is empty there, so there is no
  // group to return.
  const std::vector<FieldCellPtr> stray{std::make_shared<FieldCellData>(a1, 1, 2, 1)};
  EXPECT_TRUE(CellDataUtility::GetLinkedData(stray, g.map).empty());
}

class FieldSquareRange : public testing_support::EngineTest {};

TEST_F(FieldSquareRange, InclusiveRectangleScaledByTheObject) {
  auto& object = engine::SceneObject::Create("range");
  object.SetPosition({1, 5, 2});
  object.SetLocalScale({2, 0.5f, 9});
  auto& range = object.AddComponent<FieldMapSquareRange>();
  // The centre is the object's x 1 and z 2, so the rectangle runs from -0.5 to 2.5 in x and from 1
  // to 3 in z, with the borders inside. The scale's z of 9 plays no part.
  range.squareRange = {1.5f, 4, 4};
  // Width 3 (scaled by x), depth 2 (scaled by y), height unscaled.
  EXPECT_EQ(range.CalcRange(), Vec3(3, 4, 2));
  struct Case {
    Vec3 pos;
    bool inside;
  };
  for (Case c : {Case{{-0.5f, 0, 1}, true}, Case{{2.5f, 0, 3}, true}, Case{{1, 100, 2}, true},
                 Case{{2.51f, 0, 2}, false}, Case{{1, 0, 0.99f}, false}}) {
    EXPECT_EQ(range.IsInRangeXZ(c.pos), c.inside) << c.pos.x << "," << c.pos.z;
  }
  EXPECT_EQ(range.GetCellRange(), 6);

  // The development build's wire box: the floor and the top of that range.
  EXPECT_FALSE(range.IsDrawing()) << "a release engine draws no box";
  const auto edges = range.BoxEdges();
  // Four edges for the floor and four for the top, with no uprights. The height of 4 is centred on
  // the object's y of 5, which gives 3 and 7.
  ASSERT_EQ(edges.size(), 8u);
  for (const auto& [from, to] : edges) {
    for (const Vec3 p : {from, to}) {
      EXPECT_TRUE(p.x == -0.5f || p.x == 2.5f) << p.x;
      EXPECT_TRUE(p.z == 1 || p.z == 3) << p.z;
      EXPECT_TRUE(p.y == 3 || p.y == 7) << p.y;
    }
    EXPECT_EQ(from.y, to.y) << "each edge runs level";
  }
  range.squareRange.y = 0;
  EXPECT_EQ(range.BoxEdges().size(), 4u) << "a flat range has one floor";
}

}  // namespace
