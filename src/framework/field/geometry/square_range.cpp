/*
 * Measures a box around a scene object, tests points against it, converts its size to cells and
 * draws its outline. The scaled range is worked out from the object's transform on each call, so
 * the tests and the drawing follow the object as it moves or is rescaled.
 */
#include "framework/field/geometry/square_range.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "framework/field/data/stage_data.h"

namespace CorvatApp::Harvest {

engine::Vec3 SquareRange::Center() const {
  return Object().Position();
}

engine::Vec3 SquareRange::CalcRange() const {
  const engine::Vec3 s = Object().LossyScale();
  // An authored (2, 1, 4) under scale (3, 0.5, 9) gives (6, 1, 2): the scale's z plays no part.
  return {squareRange.x * s.x, squareRange.y, squareRange.z * s.y};
}

bool SquareRange::IsInRangeXZ(const engine::Vec3& pos) const {
  const engine::Vec3 range = CalcRange();
  const engine::Vec3 c = Center();
  const float halfW = range.x / 2.0f;
  const float halfD = range.z / 2.0f;
  return c.x - halfW <= pos.x && pos.x <= c.x + halfW && c.z - halfD <= pos.z && pos.z <= c.z + halfD;
}

std::vector<std::pair<engine::Vec3, engine::Vec3>> WireBoxEdges(engine::Vec3 centre, engine::Vec3 size) {
  const engine::Vec3 half = size / 2.0f;
  std::vector<std::pair<engine::Vec3, engine::Vec3>> edges;
  // The floor comes first, at minus half the height, then the top. A box with height gives eight
  // edges; the four uprights are not produced.
  for (const float y : {-half.y, half.y}) {
    const engine::Vec3 c = centre + engine::Vec3(0, y, 0);
    const engine::Vec3 a = c + engine::Vec3(-half.x, 0, -half.z), b = c + engine::Vec3(half.x, 0, -half.z);
    const engine::Vec3 d = c + engine::Vec3(-half.x, 0, half.z), e = c + engine::Vec3(half.x, 0, half.z);
    // The corners are joined in ring order a, b, e, d, which closes the rectangle without
    // diagonals.
    edges.insert(edges.end(), {{a, b}, {b, e}, {e, d}, {d, a}});
    if (half.y <= 0) break;  // a flat box has one floor
  }
  return edges;
}

std::vector<std::pair<engine::Vec3, engine::Vec3>> SquareRange::BoxEdges() const {
  return WireBoxEdges(Center(), CalcRange());
}

void DrawWireBox(engine::GroundLines& lines, std::span<const std::pair<engine::Vec3, engine::Vec3>> edges,
                 std::uint32_t color, engine::Renderer& renderer, const engine::Camera& camera) {
  constexpr float kLineWidth = 0.04f;
  // The line buffer is reused between draws, so the previous edges have to go first.
  lines.Clear();
  for (const auto& [from, to] : edges)
    lines.Line(from, to, kLineWidth, color);
  lines.Draw(renderer, camera);
}

void SquareRange::DrawInCamera(engine::Renderer& renderer, const engine::Camera& camera) {
  if (IsActiveAndEnabled() && camera.Sees(Object().Layer()))
    DrawWireBox(lines_, BoxEdges(), kBoxColor, renderer, camera);
}

// Partly covered cells count as whole ones: a range of 1.2 by 0.4 over cells of 0.5 gives 3 and 1,
// so 3 is returned.
int FieldMapSquareRange::GetCellRange() const {
  const engine::Vec3 range = CalcRange();
  const int w = static_cast<int>(std::ceil(range.x / StageData::CellSize.x));
  const int d = static_cast<int>(std::ceil(range.z / StageData::CellSize.y));
  return std::max(w, d);
}

}  // namespace CorvatApp::Harvest
