/*
 * Static front of the physics world. Raycast and ColliderCount give an empty answer when no world
 * exists, while the gravity calls create one.
 */
#include "engine/physics/physics.h"

#include "engine/content/types.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::PhysicsWorld;

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           std::uint32_t layerMask, bool hitTriggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) return std::nullopt;
  return w->Raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

Vec3 Physics::Gravity() {
  return PhysicsWorld::Get().Gravity();
}

void Physics::SetGravity(const Vec3& g) {
  PhysicsWorld::Get().SetGravity(g);
}

std::size_t Physics::ColliderCount() {
  PhysicsWorld* w = PhysicsWorld::Current();
  // A body counts once together with its solid colliders, and still counts when it has none.
  return w ? w->ProxyCount() : 0;
}

}  // namespace engine
