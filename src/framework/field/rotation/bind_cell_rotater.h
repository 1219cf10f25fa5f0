#pragma once
// Turns the offsets of carried cells about a pivot cell, in place.

#include "framework/field/cells/field_cell_data.h"
#include "framework/field/rotation/matrix2x2.h"

namespace CorvatApp::Harvest {

class BindCellRotater {
 public:
  // Offset = pivot + rotMat * (Offset - pivot), for every cell in order.
  static void RotateBindCells(FieldCellSpan cells, const Matrix2x2& rotMat, engine::Vec2i pivot);
  // A positive sign turns clockwise.
  static void RotateBindCells(FieldCellSpan cells, int rotSign, engine::Vec2i pivot);
};

}  // namespace CorvatApp::Harvest
