#pragma once
// Cuts a hole in the navigation mesh around its object, widened by the
// agents' radius, while enabled on an active object. Moving it by more than
// `moveThreshold` (or turning it) cuts it again in its new place.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace engine {

namespace nav_detail {
class NavWorld;
}

class NavMeshObstacle final : public Component {
 public:
  enum class Shape : std::uint8_t { Box, Cylinder };

  Shape GetShape() const { return shape_; }
  void SetShape(Shape shape);
  // In the object's space: the centre, the box's size, the cylinder's radius
  // and height (centred on `center`).
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);
  const Vec3& Size() const { return size_; }
  void SetSize(const Vec3& size);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  float MoveThreshold() const { return moveThreshold_; }
  void SetMoveThreshold(float d) { moveThreshold_ = d < 0 ? 0 : d; }
  // Cut into the mesh now (changes are cut once a frame).
  bool IsCarved() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(Describer<NavMeshObstacle>& d) {
    d.Field("shape", &NavMeshObstacle::shape_);
    d.Field("center", &NavMeshObstacle::center_);
    d.Field("size", &NavMeshObstacle::size_);
    d.Field("radius", &NavMeshObstacle::radius_);
    d.Field("height", &NavMeshObstacle::height_);
    d.Field("moveThreshold", &NavMeshObstacle::moveThreshold_);
  }

 private:
  friend class nav_detail::NavWorld;
  void Changed();

  Shape shape_ = Shape::Box;
  Vec3 center_{0};
  Vec3 size_{1};
  float radius_ = 0.5f;
  float height_ = 1;
  float moveThreshold_ = 0.1f;
  // The world's record of it: 0 while it is not in the world.
  std::uint32_t handle_ = 0;
};

}  // namespace engine
