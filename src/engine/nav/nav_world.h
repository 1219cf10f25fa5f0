/*
 * Holds the state shared by mesh, obstacles and agents. Agents and obstacles register by reference
 * and remember their slot number, while the slots point back at them, so each must be removed
 * before it dies. Registering works without a mesh; Build then places and cuts what is registered.
 * Update settles obstacles first, then steps the crowd and writes the results to the scene
 * objects.
 */
#pragma once
// The navigation mesh, its obstacle cache and the crowd of agents. Included
// only by the navigation sources.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <Recast.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"

namespace engine::nav_detail {

class NavWorld final : public EngineSystem {
 public:
  NavWorld();
  ~NavWorld() override;

  static NavWorld& Get();
  static NavWorld* Current();

  void Run(EnginePhase phase) override;
  void Update(float dt);

  bool Build(const std::vector<WalkableBox>& boxes, const NavMeshSettings& settings);
  void Clear();
  // True only after a Build that got through, since its failure paths free the mesh.
  bool IsBuilt() const { return navMesh_ != nullptr; }
  const NavMeshSettings& Settings() const { return settings_; }
  std::optional<Vec3> Sample(const Vec3& point, const Vec3& extents, dtPolyRef* ref = nullptr) const;
  bool HasPendingChanges() const;
  void ApplyChanges();
  int RebuiltTiles() const { return rebuiltTiles_; }

  // ---- obstacles ----
  void AddObstacle(NavMeshObstacle& o);
  void RemoveObstacle(NavMeshObstacle& o);
  void ObstacleChanged(NavMeshObstacle& o);
  // True once the cache has accepted the cut; the mesh tiles themselves follow in ApplyChanges.
  bool IsCut(const NavMeshObstacle& o) const { return o.handle_ && obstacles_[o.handle_ - 1].ref != 0; }

  // ---- agents ----
  void AddAgent(NavMeshAgent& a);
  void RemoveAgent(NavMeshAgent& a);
  bool SetDestination(NavMeshAgent& a, const Vec3& target);
  Vec3 Destination(const NavMeshAgent& a) const;
  void ResetPath(NavMeshAgent& a);
  bool PathPending(const NavMeshAgent& a) const;
  NavMeshPathStatus PathStatus(const NavMeshAgent& a) const;
  bool HasPath(const NavMeshAgent& a) const;
  float RemainingDistance(const NavMeshAgent& a);
  std::vector<Vec3> PathCorners(const NavMeshAgent& a);
  bool IsOnNavMesh(const NavMeshAgent& a) const;
  Vec3 Velocity(const NavMeshAgent& a) const;
  void SetVelocity(NavMeshAgent& a, const Vec3& v);
  bool Warp(NavMeshAgent& a, const Vec3& position);

 private:
  // A free slot has a null agent and crowd -1. Pointers to slots do not survive a growth of
  // agents_.
  struct AgentSlot {
    NavMeshAgent* agent = nullptr;
    // -1 while the agent is not on the mesh.
    int crowd = -1;
    bool hasTarget = false;
    // The goal's ground was not found; hasTarget stays set so it can be tried again.
    bool failed = false;
    // A path has been valid since the agent was last placed or reset.
    bool hadPath = false;
    Vec3 requested{0};  // as asked for
    Vec3 target{0};     // on the mesh
    dtPolyRef targetRef = 0;
    // Where the object was last put; any other position means it was moved from outside.
    Vec3 written{0};
    // Position before the crowd's step, to which ResolvePriorities returns a pushed agent.
    Vec3 before{0};
    float remaining = 0;
    // The start value matches no real frame, so it marks `remaining` as stale.
    std::uint64_t remainingFrame = ~0ull;
  };
  struct ObstacleSlot {
    NavMeshObstacle* obstacle = nullptr;
    dtObstacleRef ref = 0;
    bool wanted = false;   // should be cut; `ref` is 0 until it is
    bool refused = false;  // the cache was full (said once)
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
  };

  bool BuildTiles();
  int RasterizeTile(int tx, int ty, std::vector<std::pair<unsigned char*, int>>& out);
  void DestroyMesh();
  void MakeCrowd();
  void PlaceAgent(AgentSlot& s, const Vec3& position);
  void RemoveFromCrowd(AgentSlot& s);
  void RequestTarget(AgentSlot& s);
  void PushParameters(AgentSlot& s);
  void UpdateObstacles();
  void CutObstacle(ObstacleSlot& s);
  void UncutObstacle(ObstacleSlot& s);
  void ResolvePriorities();
  // Null for an agent that is not registered.
  const AgentSlot* SlotOf(const NavMeshAgent& a) const {
    return a.slot_ >= 0 ? &agents_[static_cast<std::size_t>(a.slot_)] : nullptr;
  }
  AgentSlot* SlotOf(const NavMeshAgent& a) {
    return a.slot_ >= 0 ? &agents_[static_cast<std::size_t>(a.slot_)] : nullptr;
  }
  const dtCrowdAgent* CrowdAgent(const AgentSlot& s) const;
  dtCrowdAgent* CrowdAgent(const AgentSlot& s);

  NavMeshSettings settings_;
  // The cell sizes in use, which Build derives when the settings leave them at zero.
  float cs_ = 0, ch_ = 0;
  float bmin_[3] = {}, bmax_[3] = {};
  int tilesX_ = 0, tilesZ_ = 0;
  // Three floats a vertex, and below three indices a triangle.
  std::vector<float> verts_;
  std::vector<int> tris_;

  std::unique_ptr<rcContext> ctx_;
  struct Compressor;
  struct MeshProcess;
  std::unique_ptr<dtTileCacheAlloc> alloc_;
  std::unique_ptr<dtTileCacheCompressor> compressor_;
  std::unique_ptr<dtTileCacheMeshProcess> meshProcess_;
  // Raw Detour objects, all freed and nulled together by DestroyMesh.
  dtTileCache* tileCache_ = nullptr;
  dtNavMesh* navMesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  // For the world's own queries; the crowd has a filter of its own, set alike in MakeCrowd.
  dtQueryFilter filter_;

  std::vector<AgentSlot> agents_;
  std::vector<int> freeAgents_;
  std::vector<ObstacleSlot> obstacles_;
  std::vector<std::uint32_t> freeObstacles_;
  // Removals the cache refused, to be offered again.
  std::vector<dtObstacleRef> removals_;
  // Raised by any obstacle change; only ApplyChanges lowers it.
  bool obstaclesChanged_ = false;
  int rebuiltTiles_ = 0;
};

}  // namespace engine::nav_detail
