#pragma once
// The navigation mesh of the field, built at run time from walkable ground
// given by code, cut by NavMeshObstacle components and walked by
// NavMeshAgent components. One mesh at a time; building again replaces it.

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct NavMeshSettings {
  // The agent the mesh is made for: it keeps this far from edges and
  // obstacles, needs this much headroom and steps up this much.
  float agentRadius = 0.2f;
  float agentHeight = 1.0f;
  float maxClimb = 0.2f;
  float maxSlope = 45.0f;  // degrees
  // Voxel size across and up; zero: a third of the radius, half of that up.
  float cellSize = 0;
  float cellHeight = 0;
  // Cells along a tile's side: an obstacle change rebuilds only the tiles it touches.
  int tileSize = 48;
  int maxObstacles = 256;
  // How far from a requested point (each way) a destination or warp looks
  // for the mesh.
  Vec3 sampleExtents{2, 2, 2};
};

// A box whose top face is walkable ground.
struct WalkableBox {
  Vec3 center{0};
  Vec3 size{1};
};

class NavMesh {
 public:
  // A flat rectangle of ground at height `y` from `min` to `max` (x, z).
  static bool BuildGround(const Vec2& min, const Vec2& max, float y, const NavMeshSettings& settings = {});
  static bool Build(const std::vector<WalkableBox>& boxes, const NavMeshSettings& settings = {});
  static void Clear();
  static bool IsBuilt();
  static const NavMeshSettings& Settings();

  // The nearest point of the mesh within `extents` of `point` (each way).
  static std::optional<Vec3> SamplePosition(const Vec3& point, const Vec3& extents);
  static std::optional<Vec3> SamplePosition(const Vec3& point) {
    return SamplePosition(point, Settings().sampleExtents);
  }
  // Obstacle changes not yet cut into the mesh (they are, once a frame).
  static bool HasPendingChanges();
  // Cuts pending obstacle changes at once.
  static void ApplyChanges();
  // Tiles rebuilt since the mesh was built, for cost checks.
  static int RebuiltTileCount();
};

}  // namespace engine
