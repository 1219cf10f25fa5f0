/*
 * Turns cell offsets about a pivot, skipping null cells.
 */
#include "framework/field/rotation/bind_cell_rotater.h"

namespace CorvatApp::Harvest {

void BindCellRotater::RotateBindCells(FieldCellSpan cells, const Matrix2x2& rotMat, engine::Vec2i pivot) {
  for (const auto& cell : cells) {
    if (cell) cell->SetOffset(pivot + rotMat * (cell->Offset() - pivot));
  }
}

void BindCellRotater::RotateBindCells(FieldCellSpan cells, int rotSign, engine::Vec2i pivot) {
  // Generate turns counter-clockwise for +1, hence the negation: about (0, 0), sign 1 takes (1, 0)
  // to (0, -1).
  RotateBindCells(cells, RotateMatrixUtility::Generate(-rotSign), pivot);
}

}  // namespace CorvatApp::Harvest
