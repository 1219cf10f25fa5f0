/*
 * Registers the obstacle with the NavWorld while enabled and reports each change of shape. A
 * setter stores its value before calling Changed, so the world finds the new one when it reads the
 * obstacle.
 */
#include "engine/nav/nav_mesh_obstacle.h"

#include <algorithm>

#include "engine/nav/nav_world.h"

namespace engine {

using nav_detail::NavWorld;

void NavMeshObstacle::OnEnable() {
  NavWorld::Get().AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
  if (auto* w = NavWorld::Current()) w->RemoveObstacle(*this);
}

void NavMeshObstacle::OnDestroy() {
  if (auto* w = NavWorld::Current()) w->RemoveObstacle(*this);
}

bool NavMeshObstacle::IsCarved() const {
  auto* w = NavWorld::Current();
  return w && w->IsCut(*this);
}

void NavMeshObstacle::Changed() {
  // Without a world there is nothing to tell; the fields keep the new value.
  if (auto* w = NavWorld::Current()) w->ObstacleChanged(*this);
}

void NavMeshObstacle::SetShape(Shape shape) {
  shape_ = shape;
  Changed();
}
void NavMeshObstacle::SetCenter(const Vec3& center) {
  center_ = center;
  Changed();
}
void NavMeshObstacle::SetSize(const Vec3& size) {
  // Clamped per axis: (-1, 2, 3) becomes (0, 2, 3).
  size_ = glm::max(size, Vec3(0));
  Changed();
}
void NavMeshObstacle::SetRadius(float radius) {
  radius_ = std::max(radius, 0.0f);
  Changed();
}
void NavMeshObstacle::SetHeight(float height) {
  height_ = std::max(height, 0.0f);
  Changed();
}

}  // namespace engine
