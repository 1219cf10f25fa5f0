#include "framework/field/geometry/square_range.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "framework/field/data/stage_data.h"

namespace CorvatApp::Harvest {

engine::Vec3 SquareRange::Center() const {
  return Object().Position();
}

engine::Vec3 SquareRange::CalcRange() const {
  const engine::Vec3 s = Object().LossyScale();
  return {squareRange.x * s.x, squareRange.y, squareRange.z * s.y};
}

bool SquareRange::IsInRangeXZ(const engine::Vec3& pos) const {
  const engine::Vec3 range = CalcRange();
  const engine::Vec3 c = Center();
  const float halfW = range.x / 2.0f;
  const float halfD = range.z / 2.0f;
  return c.x - halfW <= pos.x && pos.x <= c.x + halfW && c.z - halfD <= pos.z && pos.z <= c.z + halfD;
}

int FieldMapSquareRange::GetCellRange() const {
  const engine::Vec3 range = CalcRange();
  const int w = static_cast<int>(std::ceil(range.x / StageData::CellSize.x));
  const int d = static_cast<int>(std::ceil(range.z / StageData::CellSize.y));
  return std::max(w, d);
}

}  // namespace CorvatApp::Harvest
