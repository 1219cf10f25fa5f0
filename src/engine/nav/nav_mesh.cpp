/*
 * Static front for the one NavWorld. Building goes through Get, while the other calls use Current
 * and return a neutral answer when there is no world, so asking about the mesh never needs one.
 */
#include "engine/nav/nav_mesh.h"

#include "engine/nav/nav_world.h"

namespace engine {

using nav_detail::NavWorld;

bool NavMesh::BuildGround(const Vec2& min, const Vec2& max, float y, const NavMeshSettings& settings) {
  // The corners may come in any order. From (4, 0) and (0, 6) at y = 2 the box has centre (2,
  // 1.95, 3) and size (4, 0.1, 6), which puts its top face at 2.
  Vec2 lo = glm::min(min, max), hi = glm::max(min, max);
  WalkableBox box;
  box.center = Vec3((lo.x + hi.x) * 0.5f, y - 0.05f, (lo.y + hi.y) * 0.5f);
  box.size = Vec3(hi.x - lo.x, 0.1f, hi.y - lo.y);
  return Build({box}, settings);
}

bool NavMesh::Build(const std::vector<WalkableBox>& boxes, const NavMeshSettings& settings) {
  return NavWorld::Get().Build(boxes, settings);
}

void NavMesh::Clear() {
  if (auto* w = NavWorld::Current()) w->Clear();
}

bool NavMesh::IsBuilt() {
  auto* w = NavWorld::Current();
  return w && w->IsBuilt();
}

const NavMeshSettings& NavMesh::Settings() {
  // Static, so the returned reference stays valid.
  static const NavMeshSettings defaults;
  auto* w = NavWorld::Current();
  return w ? w->Settings() : defaults;
}

std::optional<Vec3> NavMesh::SamplePosition(const Vec3& point, const Vec3& extents) {
  auto* w = NavWorld::Current();
  return w ? w->Sample(point, extents) : std::nullopt;
}

bool NavMesh::HasPendingChanges() {
  auto* w = NavWorld::Current();
  return w && w->HasPendingChanges();
}

void NavMesh::ApplyChanges() {
  if (auto* w = NavWorld::Current()) w->ApplyChanges();
}

int NavMesh::RebuiltTileCount() {
  auto* w = NavWorld::Current();
  return w ? w->RebuiltTiles() : 0;
}

}  // namespace engine
