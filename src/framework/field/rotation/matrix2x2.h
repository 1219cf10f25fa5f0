#pragma once
// A small integer matrix that turns offsets by quarter turns. m00/m10 form the
// first column and m01/m11 the second.

#include "engine/core/math.h"

namespace CorvatApp {

struct Matrix2x2 {
  int m00 = 0;
  int m10 = 0;
  int m01 = 0;
  int m11 = 0;

  Matrix2x2() = default;
  Matrix2x2(engine::Vec2i column1, engine::Vec2i column2)
      : m00(column1.x), m10(column1.y), m01(column2.x), m11(column2.y) {}

  friend engine::Vec2i operator*(const Matrix2x2& m, engine::Vec2i v) {
    return {m.m00 * v.x + m.m01 * v.y, m.m10 * v.x + m.m11 * v.y};
  }
  friend engine::Vec2 operator*(const Matrix2x2& m, engine::Vec2 v) {
    return {static_cast<float>(m.m00) * v.x + static_cast<float>(m.m01) * v.y,
            static_cast<float>(m.m10) * v.x + static_cast<float>(m.m11) * v.y};
  }
  friend bool operator==(const Matrix2x2&, const Matrix2x2&) = default;
};

class RotateMatrixUtility {
 public:
  // Degrees of one turn.
  static constexpr int RotateUnit = 90;

  // (x, y) becomes (-rotSign * y, rotSign * x): +1 turns counter-clockwise with y up.
  static Matrix2x2 Generate(int rotSign) {
    Matrix2x2 m;
    m.m00 = 0;
    m.m10 = rotSign;
    m.m01 = -rotSign;
    m.m11 = 0;
    return m;
  }
};

}  // namespace CorvatApp
