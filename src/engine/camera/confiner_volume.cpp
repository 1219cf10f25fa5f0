/*
 * Tests and clamps world points against a box or polygon kept in the object's local space. Clamp
 * and Contains both take the point into that space first, so the volume follows its object, and
 * Clamp takes a moved point back to world space. With fewer than three points a polygon leaves
 * points unchanged in Clamp and contains none.
 */
#include "engine/camera/confiner_volume.h"

#include <algorithm>
#include <limits>

#include "engine/scene/scene_object.h"

namespace engine::camera {
namespace {

// Even-odd test along a ray towards +x. In a rectangle from (0, 0) to (42, 20), the point (10, 10)
// crosses only the side x = 42 and is inside; (50, 10) crosses none and is outside.
bool InsidePolygon(const std::vector<Vec2>& poly, Vec2 p) {
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2& a = poly[i];
    const Vec2& b = poly[j];
    // The ends must lie on different sides of p.y, which also keeps the divisor from being zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Needs at least one point. For (50, 10) and the side from (42, 0) to (42, 20), t is 200 / 400 =
// 0.5 and the result (42, 10).
Vec2 NearestOnEdges(const std::vector<Vec2>& poly, Vec2 p) {
  Vec2 best = poly.front();
  float bestDistance = std::numeric_limits<float>::max();
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    Vec2 a = poly[j];
    Vec2 ab = poly[i] - a;
    float len = glm::dot(ab, ab);
    float t = len > 0 ? std::clamp(glm::dot(p - a, ab) / len, 0.0f, 1.0f) : 0;
    Vec2 q = a + ab * t;
    float d = glm::dot(p - q, p - q);
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

}  // namespace

void ConfinerVolume::SetBox(const Vec3& center, const Vec3& size) {
  shape_ = ConfinerShape::Box;
  center_ = center;
  size_ = size;
}

void ConfinerVolume::SetPolygon(std::vector<Vec2> points) {
  shape_ = ConfinerShape::Polygon;
  points_ = std::move(points);
}

Vec3 ConfinerVolume::Clamp(const Vec3& world) const {
  Vec3 local = Object().InverseTransformPoint(world);
  if (shape_ == ConfinerShape::Box) {
    // The absolute value keeps the lower bound below the upper one when a size is negative.
    Vec3 half = glm::abs(size_) * 0.5f;
    local = glm::clamp(local, center_ - half, center_ + half);
  } else {
    if (points_.size() < 3) return world;
    Vec2 p{local.x, local.z};
    if (InsidePolygon(points_, p)) return world;
    Vec2 q = NearestOnEdges(points_, p);
    local.x = q.x;
    local.z = q.y;
  }
  return Object().TransformPoint(local);
}

bool ConfinerVolume::Contains(const Vec3& world) const {
  Vec3 local = Object().InverseTransformPoint(world);
  if (shape_ == ConfinerShape::Box) {
    Vec3 half = glm::abs(size_) * 0.5f;
    // The small slack lets a point that Clamp put on a face count as inside despite rounding.
    return glm::all(glm::lessThanEqual(glm::abs(local - center_), half + Vec3(1e-5f)));
  }
  return points_.size() >= 3 && InsidePolygon(points_, Vec2{local.x, local.z});
}

}  // namespace engine::camera
