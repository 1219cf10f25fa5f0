#pragma once
// A body moved by the physics world: gravity, forces, drag, collisions with
// other colliders and per-axis constraints. Its object follows it after every
// fixed step; moving the object by hand places the body there. A kinematic
// body is moved only by its object or MovePosition, and pushes others.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace engine {

namespace physics_detail {
struct Proxy;
class PhysicsWorld;
}  // namespace physics_detail

enum class ForceMode : std::uint8_t {
  Force,           // mass * distance / s^2, applied over the step
  Acceleration,    // distance / s^2, whatever the mass
  Impulse,         // mass * distance / s, at once
  VelocityChange,  // distance / s, at once, whatever the mass
};

// Axes the body may not move along or turn about; values combine.
namespace constraints {
constexpr int None = 0;
constexpr int FreezePositionX = 2;
constexpr int FreezePositionY = 4;
constexpr int FreezePositionZ = 8;
constexpr int FreezeRotationX = 16;
constexpr int FreezeRotationY = 32;
constexpr int FreezeRotationZ = 64;
constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace constraints

class RigidBody final : public Component {
 public:
  float Mass() const { return mass_; }
  void SetMass(float mass);
  // Linear and angular drag: the velocity shrinks by 1 / (1 + drag * dt) a step.
  float Drag() const { return drag_; }
  void SetDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool on);
  int Constraints() const { return constraints_; }
  void SetConstraints(int flags);

  Vec3 Velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 AngularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vec3& w);
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  // Puts the body at `position` (world) at the next step; a kinematic body
  // travels there, pushing what is in the way.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);
  // The body's own position, which the object takes after each step.
  Vec3 Position() const;
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(Describer<RigidBody>& d) {
    d.Field("mass", &RigidBody::mass_);
    d.Field("drag", &RigidBody::drag_);
    d.Field("angularDrag", &RigidBody::angularDrag_);
    d.Field("useGravity", &RigidBody::useGravity_);
    d.Field("isKinematic", &RigidBody::isKinematic_);
    d.Field("constraints", &RigidBody::constraints_);
  }

 private:
  friend class physics_detail::PhysicsWorld;
  void Apply();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  int constraints_ = constraints::None;
  // Velocity set before the body is in the world.
  Vec3 pendingVelocity_{0};
  physics_detail::Proxy* proxy_ = nullptr;
};

}  // namespace engine
