/*
 * Passes the agent's calls to the NavWorld, which holds its path and motion. Enabling adds the
 * agent through Get; everything else uses Current and copes with having no world, either doing
 * nothing or returning a default.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/nav/nav_world.h"
#include "engine/scene/scene_object.h"

namespace engine {

using nav_detail::NavWorld;

void NavMeshAgent::OnEnable() {
  NavWorld::Get().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  // Uses Current, so taking an agent out does not call for a world when there is none.
  if (auto* w = NavWorld::Current()) w->RemoveAgent(*this);
}

void NavMeshAgent::OnDestroy() {
  if (auto* w = NavWorld::Current()) w->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  auto* w = NavWorld::Current();
  return w && w->SetDestination(*this, target);
}

Vec3 NavMeshAgent::Destination() const {
  auto* w = NavWorld::Current();
  // Without a world the goal is where the object stands, in line with a remaining distance of 0.
  return w ? w->Destination(*this) : Object().Position();
}

void NavMeshAgent::ResetPath() {
  if (auto* w = NavWorld::Current()) w->ResetPath(*this);
}

bool NavMeshAgent::PathPending() const {
  auto* w = NavWorld::Current();
  return w && w->PathPending(*this);
}

NavMeshPathStatus NavMeshAgent::PathStatus() const {
  auto* w = NavWorld::Current();
  // Complete is also the answer without a world, so it does not prove that a path exists; HasPath
  // is false in that case.
  return w ? w->PathStatus(*this) : NavMeshPathStatus::Complete;
}

bool NavMeshAgent::HasPath() const {
  auto* w = NavWorld::Current();
  return w && w->HasPath(*this);
}

float NavMeshAgent::RemainingDistance() const {
  auto* w = NavWorld::Current();
  return w ? w->RemainingDistance(*this) : 0.0f;
}

std::vector<Vec3> NavMeshAgent::PathCorners() const {
  auto* w = NavWorld::Current();
  return w ? w->PathCorners(*this) : std::vector<Vec3>{};
}

bool NavMeshAgent::IsOnNavMesh() const {
  auto* w = NavWorld::Current();
  return w && w->IsOnNavMesh(*this);
}

Vec3 NavMeshAgent::Velocity() const {
  auto* w = NavWorld::Current();
  return w ? w->Velocity(*this) : Vec3(0);
}

void NavMeshAgent::SetVelocity(const Vec3& v) {
  if (auto* w = NavWorld::Current()) w->SetVelocity(*this, v);
}

bool NavMeshAgent::Warp(const Vec3& position) {
  auto* w = NavWorld::Current();
  return w && w->Warp(*this, position);
}

}  // namespace engine
