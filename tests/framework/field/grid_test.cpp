/*
 * Exercises the grid containers with small hand-worked shapes: the flat Array2D, the Array2DMap of
 * shared cells and the two mark maps. Coordinates come in two orders that are easy to swap. Item,
 * SetItem, GetCell and IsOnMap take the row first when given loose numbers, while Vec2i and the
 * Check and IsContainCheck calls take x first. RowCount is the width and ColumnCount the height.
 * Bounds get the closest attention, since a flat index can look valid for a cell that is off the
 * grid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/field/grid/array2d.h"
#include "framework/field/grid/check_map.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp::Harvest;
using engine::Vec2i;

TEST(GridArray2D, NothingIsOnTheMapBeforeCreate) {
  Array2D<int> grid;
  EXPECT_TRUE(grid.IsEmpty());
  EXPECT_FALSE(grid.IsOnMap(0, 0));
  EXPECT_FALSE(grid.IsOnMap(Vec2i(0, 0)));
  grid.Create(3, 0);
  EXPECT_TRUE(grid.IsEmpty());
}

TEST(GridArray2D, StoresRowByRowAndChecksBounds) {
  Array2D<int> grid;
  grid.Create(4, 3);
  grid.SetItem(2, 1, 7);
  // Row 2, column 1 of a grid 4 wide lies at index 1 + 2 * 4 = 9.
  EXPECT_EQ(grid.array[1 + 2 * 4], 7);
  EXPECT_EQ(grid.Item(Vec2i(1, 2)), 7);
  EXPECT_EQ(grid.Length(), 12);
  EXPECT_TRUE(grid.IsOnMap(2, 3));
  EXPECT_FALSE(grid.IsOnMap(3, 0));
  EXPECT_FALSE(grid.IsOnMap(0, 4));
  EXPECT_FALSE(grid.IsOnMap(Vec2i(-1, 0)));
  // An authored array shorter than its stated size ends the grid where the array ends.
  grid.array.resize(6);
  // With six entries left, row 1, column 1 is index 5, the last one; row 1, column 2 would need
  // index 6.
  EXPECT_TRUE(grid.IsOnMap(1, 1));
  EXPECT_FALSE(grid.IsOnMap(1, 2));
  EXPECT_FALSE(grid.IsOnMap(2, 3));
}

TEST(GridArray2D, AddRowColumnKeepsWhatStillFits) {
  Array2D<int> grid;
  grid.Create(4, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x)
      grid.SetItem(y, x, 1 + x + 10 * y);
  }
  // The width becomes 4 - 1 = 3 and the height 3 + 2 = 5. Kept values have to move, because row 1,
  // column 0 goes from index 4 to index 3; the added rows read 0.
  grid.AddRowColumn(-1, 2);
  ASSERT_EQ(grid.RowCount(), 3);
  ASSERT_EQ(grid.ColumnCount(), 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(grid.Item(y, x), y < 3 ? 1 + x + 10 * y : 0) << x << "," << y;
  }
  // Taking 10 from a width of 3 stops at 0 instead of going negative.
  grid.AddRowColumn(-10, 0);
  EXPECT_EQ(grid.RowCount(), 0);
  EXPECT_TRUE(grid.IsEmpty());
}

TEST(GridArray2D, BooleanGrid) {
  Array2D<bool> grid;
  grid.Create(2, 2);
  grid.SetItem(Vec2i(1, 0), true);
  EXPECT_TRUE(grid.Item(0, 1));
  EXPECT_FALSE(grid.Item(1, 1));
}

TEST(GridArray2DMap, LookupOffTheGridYieldsNothing) {
  Array2DMap<int> map;
  EXPECT_FALSE(map.IsOnMap(0, 0));
  map.CreateMap(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x)
      map.SetItem(y, x, std::make_shared<int>(x + 3 * y));
  }
  struct Case {
    int y, x;
  };
  // Each coordinate needs its own bounds test: row 0, column 3 has flat index 3, which is a real
  // cell of row 1. Removing off the grid must be harmless too.
  for (Case c : {Case{0, -1}, Case{-1, 0}, Case{0, 3}, Case{2, 0}}) {
    EXPECT_EQ(map.GetCell(c.y, c.x), nullptr) << c.x << "," << c.y;
    map.RemoveCell(c.y, c.x);
  }
  EXPECT_EQ(*map.GetCell(1, 2), 5);
  map.RemoveCell(1, 2);
  EXPECT_EQ(map.GetCell(1, 2), nullptr);
  EXPECT_NE(map.GetCell(0, 0), nullptr);
  map.Clear();
  EXPECT_EQ(map.GetCell(0, 0), nullptr);
}

TEST(GridArray2DMap, SquareOnTheMap) {
  Array2DMap<int> map;
  map.CreateMap(4, 3);
  EXPECT_TRUE(map.IsOnMap(Vec2i(1, 1), 2));
  // Side 3 from x = 2 would reach x = 4, one past the last column.
  EXPECT_FALSE(map.IsOnMap(Vec2i(2, 1), 3));
  EXPECT_FALSE(map.IsOnMap(Vec2i(-1, 0), 1));
  // A square of side 0 covers no cells, so its position does not matter.
  EXPECT_TRUE(map.IsOnMap(Vec2i(-5, -5), 0));
}

TEST(GridBitCheckMap, SquareBelowTheTopMarksOnlyRowsOnTheGrid) {
  BitCheckMap map(8, 4);
  map.Check(2, 2, 3);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(map.IsChecked(x, y), y >= 2 && x >= 2 && x < 5) << x << "," << y;
  }
  // The square covers x 4 to 6 and y 0 to 2, so it meets the mark at (4, 2). One column further
  // right it misses, as the marks end at x = 4.
  EXPECT_TRUE(map.IsContainCheck(4, 0, 3));
  EXPECT_FALSE(map.IsContainCheck(5, 0, 3));
  map.Clear();
  EXPECT_FALSE(map.IsContainCheck(0, 0, 4));
}

TEST(GridBitCheckMap, FullWidthOfThirtyTwo) {
  BitCheckMap map(32, 2);
  // Side 32 is the boundary for bit masks: shifting a 32-bit integer by its full width is
  // undefined in C++.
  map.Check(0, 0, 32);
  EXPECT_TRUE(map.IsChecked(31, 1));
  EXPECT_TRUE(map.IsContainCheck(31, 0, 1));
  const Vec2i offsets[] = {{0, 0}, {1, 0}};
  BitCheckMap other(32, 2);
  other.Check(offsets, Vec2i(30, 1));
  EXPECT_TRUE(other.IsChecked(31, 1));
  // One marked cell is enough: the shape covers (29, 1) and (30, 1), and only the second is
  // marked.
  EXPECT_TRUE(other.IsChecked(offsets, Vec2i(29, 1)));
  EXPECT_FALSE(other.IsChecked(offsets, Vec2i(0, 0)));
  // A shape hanging over any edge marks only its cells on the grid.
  BitCheckMap edge(32, 2);
  edge.Check(offsets, Vec2i(31, 1));
  edge.Check(offsets, Vec2i(-1, 0));
  edge.Check(offsets, Vec2i(0, 2));
  EXPECT_TRUE(edge.IsChecked(31, 1));
  EXPECT_TRUE(edge.IsChecked(0, 0));
  // The neighbours stay clear, so a cell cut off at one edge has not wrapped round to another.
  EXPECT_FALSE(edge.IsChecked(30, 1));
  EXPECT_FALSE(edge.IsChecked(1, 0));
}

TEST(GridCheckMap, SquarePastTheEdgesMarksOnlyInside) {
  CheckMap map(4, 3);
  map.Check(2, 1, 3, true);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(map.Item(y, x), y >= 1 && x >= 2) << x << "," << y;
  }
  EXPECT_TRUE(map.IsContainCheck(1, 0, 2));
  EXPECT_FALSE(map.IsContainCheck(0, 0, 2));
  map.Fill(false);
  EXPECT_FALSE(map.Item(Vec2i(3, 2)));
}

// The marks are drawn as one text, the top row first, and only in a development build.
TEST(GridCheckMap, DevelopmentLogDrawsTheRowsFromTheTopDown) {
  for (const bool development : {false, true}) {
    SCOPED_TRACE(development);
    const auto engine = testing_support::MakeTestEngine(development);
    CheckMap map(3, 2);
    map.Check(0, 0, 1, true);
    map.Check(2, 1, 1, true);
    std::vector<std::string> lines;
    {
      // The listener writes into the vector by reference and is destroyed at the end of this
      // block, before the lines are compared.
      auto listener = engine::Log::Listen([&](const engine::LogMessage& m) { lines.push_back(m.text); });
      map.DebugMap("Marks");
    }
    if (development)
      EXPECT_EQ(lines, (std::vector<std::string>{"Marks", "FalseFalseTrue\nTrueFalseFalse\n"}));
    else
      EXPECT_TRUE(lines.empty());
  }
}

}  // namespace
