/*
 * Checks quarter turns at three levels: the bare matrix, a list of cells turned about a pivot, and
 * a rank block whose cells are turned from outside. The cells are shared and moved in place, so a
 * block sees their new offsets at once but must then work out its own again.
 */
#include <gtest/gtest.h>

#include "field_fixture.h"
#include "framework/field/ranks/rank_bind_cell_data.h"
#include "framework/field/rotation/bind_cell_rotater.h"

namespace {

using namespace field_test;
using CorvatApp::Matrix2x2;
using CorvatApp::RotateMatrixUtility;
using engine::Vec2i;

TEST(FieldRotation, QuarterTurnMatrix) {
  struct Case {
    int sign;
    Vec2i in, out;
  };
  // Sign 1 maps (x, y) to (-y, x) and sign -1 maps it to (y, -x), so (2, 3) becomes (3, -2).
  for (Case c :
       {Case{1, {1, 0}, {0, 1}}, Case{1, {0, 1}, {-1, 0}}, Case{-1, {1, 0}, {0, -1}}, Case{-1, {2, 3}, {3, -2}}})
    EXPECT_EQ(RotateMatrixUtility::Generate(c.sign) * c.in, c.out) << c.sign << ": " << c.in.x << "," << c.in.y;
  EXPECT_EQ(RotateMatrixUtility::Generate(1) * engine::Vec2(0.5f, 0), engine::Vec2(0, 0.5f));
  EXPECT_EQ(Matrix2x2(Vec2i(0, 1), Vec2i(-1, 0)), RotateMatrixUtility::Generate(1));
}

TEST(FieldRotation, TurningCellsAboutAPivot) {
  ItemBook book;
  const FieldItemData* item = book.Plain(ItemType::FodderRoll);
  std::vector<FieldCellPtr> cells;
  for (const auto& o : {Vec2i(2, 2), Vec2i(3, 2), Vec2i(3, 3), Vec2i(2, 4)})
    cells.push_back(std::make_shared<FieldCellData>(item, 1, o.x, o.y));
  const Vec2i pivot(2, 2);
  // A positive sign turns clockwise: right of the pivot becomes below it.
  BindCellRotater::RotateBindCells(cells, 1, pivot);
  EXPECT_EQ(cells[0]->Offset(), pivot);
  // (1, 0) from the pivot became (0, -1), the opposite of what `Generate(1)` gives. The overload
  // taking a sign and the one taking a matrix must not be swapped for each other.
  EXPECT_EQ(cells[1]->Offset(), Vec2i(2, 1));
  EXPECT_EQ(cells[3]->Offset(), Vec2i(4, 2));
  for (int i = 0; i < 3; ++i)
    BindCellRotater::RotateBindCells(cells, 1, pivot);
  EXPECT_EQ(cells[2]->Offset(), Vec2i(3, 3));
  EXPECT_EQ(cells[3]->Offset(), Vec2i(2, 4));
  for (int i = 0; i < 4; ++i)
    BindCellRotater::RotateBindCells(cells, RotateMatrixUtility::Generate(1), Vec2i(-5, 7));
  EXPECT_EQ(cells[1]->Offset(), Vec2i(3, 2));
}

TEST(FieldRotation, TurnedBlockFindsItsLowerLeftCellAgain) {
  ItemBook book;
  const FieldItemData* item = book.Plain(ItemType::FodderRoll);
  RankBindCellData block(item, 2, {4, 4});
  std::vector<FieldCellPtr> cells;
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      block.SetBindCell(i, j, std::make_shared<FieldCellData>(item, 2, 4 + j, 4 + i));
      cells.push_back(block.BindCell(i, j));
    }
  }
  BindCellRotater::RotateBindCells(cells, RotateMatrixUtility::Generate(1), Vec2i(4, 4));
  EXPECT_EQ(block.BindCell(0, 0)->Offset(), Vec2i(4, 4));
  block.RecalculateOffset();
  // The square now covers x 3 to 4 and y 4 to 5, and its lowest left cell is no longer
  // `BindCell(0, 0)`.
  EXPECT_EQ(block.Offset(), Vec2i(3, 4));
  EXPECT_EQ(block.CalcDistance({3, 4}), 0);
  // Measured from the nearest cell, (3, 5), along the longer axis: 3 across and 4 up give 4.
  EXPECT_EQ(block.CalcDistance({0, 9}), 4);
  EXPECT_EQ(RankBindCellData(item, 0, {0, 0}).CalcDistance({0, 0}), -1);
}

}  // namespace
