#pragma once
// Walks its object over the navigation mesh to a destination, steering
// around other agents; an agent with a lower avoidance priority number is
// the more important one, which less important agents go around and never
// push. The object follows the agent every frame and turns to face where it
// goes; moving the object by hand warps the agent there.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace engine {

namespace nav_detail {
class NavWorld;
}

enum class NavMeshPathStatus : std::int32_t { Complete = 0, Partial = 1, Invalid = 2 };

class NavMeshAgent final : public Component {
 public:
  float Speed() const { return speed_; }
  void SetSpeed(float v) { speed_ = v < 0 ? 0 : v; }
  float Acceleration() const { return acceleration_; }
  void SetAcceleration(float v) { acceleration_ = v < 0 ? 0 : v; }
  // Degrees per second.
  float AngularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float v) { angularSpeed_ = v < 0 ? 0 : v; }
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float d) { stoppingDistance_ = d < 0 ? 0 : d; }
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r < 0.01f ? 0.01f : r; }
  float Height() const { return height_; }
  void SetHeight(float h) { height_ = h < 0.01f ? 0.01f : h; }
  // 0 to 99; lower is more important.
  int AvoidancePriority() const { return avoidancePriority_; }
  void SetAvoidancePriority(int p) { avoidancePriority_ = p < 0 ? 0 : (p > 99 ? 99 : p); }

  // Sets the goal: the nearest point of the mesh to `target`, so that a
  // point inside an obstacle becomes the nearest point beside it. False when
  // there is no mesh near the target or the agent is not on the mesh.
  bool SetDestination(const Vec3& target);
  // The goal as resolved onto the mesh (the object's position when none).
  Vec3 Destination() const;
  void ResetPath();

  bool PathPending() const;
  NavMeshPathStatus PathStatus() const;
  bool HasPath() const;
  // Along the path to the goal; infinity when unknown, 0 without a goal.
  float RemainingDistance() const;
  // The way the agent follows: where it stands, each corner where the way
  // turns, and the path's end (the destination when the path is complete).
  // Empty without a goal or off the mesh.
  std::vector<Vec3> PathCorners() const;
  bool IsOnNavMesh() const;
  bool IsStopped() const { return isStopped_; }
  // A stopped agent brakes and keeps its path.
  void SetStopped(bool stopped) { isStopped_ = stopped; }
  Vec3 Velocity() const;
  void SetVelocity(const Vec3& v);
  // Puts the agent at the nearest mesh point to `position`, without a path.
  bool Warp(const Vec3& position);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(Describer<NavMeshAgent>& d) {
    d.Field("speed", &NavMeshAgent::speed_);
    d.Field("acceleration", &NavMeshAgent::acceleration_);
    d.Field("angularSpeed", &NavMeshAgent::angularSpeed_);
    d.Field("stoppingDistance", &NavMeshAgent::stoppingDistance_);
    d.Field("radius", &NavMeshAgent::radius_);
    d.Field("height", &NavMeshAgent::height_);
    d.Field("avoidancePriority", &NavMeshAgent::avoidancePriority_);
  }

 private:
  friend class nav_detail::NavWorld;

  float speed_ = 3.5f;
  float acceleration_ = 8;
  float angularSpeed_ = 120;
  float stoppingDistance_ = 0;
  float radius_ = 0.5f;
  float height_ = 2;
  int avoidancePriority_ = 50;
  bool isStopped_ = false;
  // The world's record of it: -1 while not in the world.
  int slot_ = -1;
};

}  // namespace engine
