/*
 * Registers the collider, rigid body and nav mesh components with Types, each under a string equal
 * to its class name, so the nav mesh pair is registered together with the physics ones.
 */
#include "engine/content/types.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

namespace engine {

void RegisterPhysicsTypes() {
  Types::AddComponent<BoxCollider>("BoxCollider");
  Types::AddComponent<SphereCollider>("SphereCollider");
  Types::AddComponent<CapsuleCollider>("CapsuleCollider");
  Types::AddComponent<RigidBody>("RigidBody");
  Types::AddComponent<NavMeshAgent>("NavMeshAgent");
  Types::AddComponent<NavMeshObstacle>("NavMeshObstacle");
}

}  // namespace engine
