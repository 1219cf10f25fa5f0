#pragma once
// An axis-aligned box on the field, centred on its object, that hazards and
// areas use to find what lies under them. The extent is authored and scaled
// by the object's world scale in x and, for the depth, in y.

#include <span>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/drawing_component.h"
#include "engine/render/ground_lines.h"
#include "engine/scene/component_type.h"

namespace CorvatApp::Harvest {

// The level edges of a box of `size` centred on `centre`, as the development
// build draws a box on the field: its floor, and its top when it has a height.
std::vector<std::pair<engine::Vec3, engine::Vec3>> WireBoxEdges(engine::Vec3 centre, engine::Vec3 size);
// Draws such edges as bands of one width on the ground, through `lines`.
void DrawWireBox(engine::GroundLines& lines, std::span<const std::pair<engine::Vec3, engine::Vec3>> edges,
                 std::uint32_t color, engine::Renderer& renderer, const engine::Camera& camera);

// The development build draws the box, a blue wire box, for whoever tunes
// the hazards' ranges.
class SquareRange : public engine::DrawingComponent {
 public:
  SquareRange() : DrawingComponent(Builds::DevelopmentOnly) {}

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

  // The edges of the drawn box, of `CalcRange()` at `Center()`: its floor,
  // and its top when it has a height.
  std::vector<std::pair<engine::Vec3, engine::Vec3>> BoxEdges() const;
  static constexpr std::uint32_t kBoxColor = 0xffe07020u;  // blue
  void DrawInCamera(engine::Renderer& renderer, const engine::Camera& camera) override;

 private:
  engine::GroundLines lines_;
};

class FieldMapSquareRange : public SquareRange {
 public:
  FieldMapSquareRange() = default;

  // The larger side of the range in cells.
  int GetCellRange() const;
};

}  // namespace CorvatApp::Harvest
