#pragma once
// An axis-aligned box on the field, centred on its object, that hazards and
// areas use to find what lies under them. The extent is authored and scaled
// by the object's world scale in x and, for the depth, in y.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace CorvatApp::Harvest {

class SquareRange : public engine::Component {
 public:
  SquareRange() = default;

  // The full extent of the box: width (x), height (y), depth (z).
  engine::Vec3 squareRange{0.0f, 0.0f, 0.0f};

  template <class T>
  static void Describe(engine::Describer<T>& d) {
    d.Field("squareRange", &SquareRange::squareRange);
  }

  engine::Vec3 Center() const;
  // The height is not scaled; the depth takes the y scale.
  engine::Vec3 CalcRange() const;
  // Inclusive in x and z; the height is ignored.
  bool IsInRangeXZ(const engine::Vec3& pos) const;
};

class FieldMapSquareRange : public SquareRange {
 public:
  FieldMapSquareRange() = default;

  // The larger side of the range in cells.
  int GetCellRange() const;
};

}  // namespace CorvatApp::Harvest
