#pragma once
// A volume that keeps virtual cameras inside it: an axis-aligned box of the
// volume object's own space, or a polygon on its x-z plane (height left free).
//
//   components:
//     - {type: ConfinerVolume, shape: Box, center: [0, 5, 0], size: [40, 10, 30]}
//     - {type: ConfinerVolume, shape: Polygon, points: [[0, 0], [42, 0], [42, 20], [0, 20]]}

#include <cstdint>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

namespace engine::camera {

enum class ConfinerShape : std::uint8_t { Box, Polygon };
constexpr auto EnumNames(ConfinerShape) {
  return std::array{EnumName<ConfinerShape>{"Box", ConfinerShape::Box},
                    EnumName<ConfinerShape>{"Polygon", ConfinerShape::Polygon}};
}

class ConfinerVolume final : public Component {
 public:
  // The nearest point of the volume to a world point; the point itself when inside.
  Vec3 Clamp(const Vec3& world) const;
  bool Contains(const Vec3& world) const;

  void SetBox(const Vec3& center, const Vec3& size);
  void SetPolygon(std::vector<Vec2> points);

  static void Describe(Describer<ConfinerVolume>& d) {
    d.Field("shape", &ConfinerVolume::shape_);
    d.Field("center", &ConfinerVolume::center_);
    d.Field("size", &ConfinerVolume::size_);
    d.Field("points", &ConfinerVolume::points_);
  }

 private:
  ConfinerShape shape_ = ConfinerShape::Box;
  Vec3 center_{0};
  Vec3 size_{1, 1, 1};
  std::vector<Vec2> points_;
};

}  // namespace engine::camera
