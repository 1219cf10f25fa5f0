#pragma once
// Queries of the physics world and its settings. The world steps once per
// fixed step (50 Hz), before the fixed hooks; trigger contacts are delivered
// right after the step.

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/math.h"

namespace engine {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
};

class Physics {
 public:
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;
  static constexpr std::uint32_t LayerMask(int layer) { return 1u << static_cast<std::uint32_t>(layer & 31); }

  // The nearest collider hit along the ray within maxDistance, among those on
  // a layer of `layerMask`. Colliders added or moved this frame count.
  static std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                           std::uint32_t layerMask = kAllLayers, bool hitTriggers = true) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers);
  }

  static Vec3 Gravity();
  static void SetGravity(const Vec3& g);
  // Colliders and bodies now in the world.
  static std::size_t ColliderCount();
};

// Registers the physics and navigation component types.
void RegisterPhysicsTypes();

}  // namespace engine
