/*
 * Carries a component's settings, velocities and forces to the Bullet body behind proxy_. Enabling
 * adds the component to the physics world, and disabling or destroying it takes it out. Either the
 * proxy or its body may be absent, so methods test for that first: a linear velocity then waits in
 * pendingVelocity_, forces are dropped, and without a proxy a move goes straight to the object.
 * Setters store their value before calling Apply.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

namespace engine {

using physics_detail::PhysicsWorld;

namespace {
btVector3 ToBt(const Vec3& v) {
  return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
// Zeroes the parts of `v` on the axes whose flags are set.
Vec3 Masked(const Vec3& v, int flags, int x, int y, int z) {
  return {flags & x ? 0.0f : v.x, flags & y ? 0.0f : v.y, flags & z ? 0.0f : v.z};
}
}  // namespace

void RigidBody::OnEnable() {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.AddBody(*this);
  w.SyncTransforms();
  if (pendingVelocity_ != Vec3(0)) {
    // Has to follow AddBody: with no body, SetVelocity would just store the value in
    // pendingVelocity_ again and the next line would clear it.
    SetVelocity(pendingVelocity_);
    pendingVelocity_ = Vec3(0);
  }
}

void RigidBody::OnDisable() {
  if (auto* w = PhysicsWorld::Current()) w->RemoveBody(*this);
}

void RigidBody::OnDestroy() {
  if (auto* w = PhysicsWorld::Current()) w->RemoveBody(*this);
}

void RigidBody::Apply() {
  if (proxy_) PhysicsWorld::Get().ApplyBodySettings(*proxy_);
}

void RigidBody::SetMass(float mass) {
  // Bullet takes a mass of zero to mean a static body, so zero and negative values become 0.0001.
  mass_ = std::max(mass, 1e-4f);
  Apply();
}
void RigidBody::SetUseGravity(bool on) {
  useGravity_ = on;
  Apply();
}
void RigidBody::SetKinematic(bool on) {
  // Setting the same value again must not stop a moving body.
  if (on == isKinematic_) return;
  isKinematic_ = on;
  if (proxy_ && proxy_->body) {
    // Written straight to the Bullet body, because SetVelocity and SetAngularVelocity return early
    // once isKinematic_ is true.
    proxy_->body->setLinearVelocity(btVector3(0, 0, 0));
    proxy_->body->setAngularVelocity(btVector3(0, 0, 0));
    // The world sorts bodies into moving and kinematic as they are added.
    PhysicsWorld::Get().MarkShapeDirty(*proxy_);
  }
  Apply();
}
void RigidBody::SetConstraints(int flags) {
  // Stored before the velocities are set again below, since both setters mask with constraints_.
  // Bits outside FreezeAll are dropped: flags of 3 are kept as 2, FreezePositionX.
  constraints_ = flags & constraints::FreezeAll;
  if (proxy_ && proxy_->body) {
    // A frozen axis stops at once.
    SetVelocity(Velocity());
    SetAngularVelocity(AngularVelocity());
  }
  Apply();
}

Vec3 RigidBody::Velocity() const {
  if (!proxy_ || !proxy_->body) return pendingVelocity_;
  return FromBt(proxy_->body->getLinearVelocity());
}

void RigidBody::SetVelocity(const Vec3& v) {
  if (!proxy_ || !proxy_->body) {
    pendingVelocity_ = v;
    return;
  }
  if (isKinematic_) return;
  Vec3 m =
      Masked(v, constraints_, constraints::FreezePositionX, constraints::FreezePositionY, constraints::FreezePositionZ);
  proxy_->body->setLinearVelocity(ToBt(m));
  // A zero velocity does not wake the body, so clearing the velocity of a sleeping one leaves it
  // asleep.
  if (m != Vec3(0)) proxy_->body->activate(true);
}

Vec3 RigidBody::AngularVelocity() const {
  if (!proxy_ || !proxy_->body) return Vec3(0);
  return FromBt(proxy_->body->getAngularVelocity());
}

// Unlike the linear velocity, a spin set while there is no body is not kept for later.
void RigidBody::SetAngularVelocity(const Vec3& w) {
  if (!proxy_ || !proxy_->body || isKinematic_) return;
  Vec3 m =
      Masked(w, constraints_, constraints::FreezeRotationX, constraints::FreezeRotationY, constraints::FreezeRotationZ);
  proxy_->body->setAngularVelocity(ToBt(m));
  if (m != Vec3(0)) proxy_->body->activate(true);
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
  if (!proxy_ || !proxy_->body || isKinematic_) return;
  btRigidBody& b = *proxy_->body;
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(ToBt(force)); break;
    // Bullet divides by the mass, so multiplying by it first cancels it: with a mass of 2, an
    // acceleration of 3 is applied as a force of 6.
    case ForceMode::Acceleration: b.applyCentralForce(ToBt(force * mass_)); break;
    case ForceMode::Impulse: b.applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: b.applyCentralImpulse(ToBt(force * mass_)); break;
  }
  b.activate(true);
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!proxy_ || !proxy_->body || isKinematic_) return;
  btRigidBody& b = *proxy_->body;
  switch (mode) {
    case ForceMode::Force: b.applyTorque(ToBt(torque)); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // Whatever the inertia: scale by the body's own, about its own axes.
      const btMatrix3x3& r = b.getWorldTransform().getBasis();
      // The transpose undoes the rotation, bringing the torque into the body's own axes, where the
      // inertia is one factor per axis; r then turns the scaled result back to world axes.
      btVector3 t = r * (b.getLocalInertia() * (r.transpose() * ToBt(torque)));
      if (mode == ForceMode::Acceleration)
        b.applyTorque(t);
      else
        b.applyTorqueImpulse(t);
      break;
    }
  }
  b.activate(true);
}

void RigidBody::MovePosition(const Vec3& position) {
  // Tests the proxy alone, so a move is recorded even while the proxy has no body.
  if (proxy_)
    proxy_->movePosition = position;
  else
    Object().SetPosition(position);
}

void RigidBody::MoveRotation(const Quat& rotation) {
  if (proxy_)
    proxy_->moveRotation = rotation;
  else
    Object().SetRotation(rotation);
}

Vec3 RigidBody::Position() const {
  if (!proxy_ || !proxy_->body) return Object().Position();
  return FromBt(proxy_->body->getWorldTransform().getOrigin());
}

bool RigidBody::IsSleeping() const {
  return proxy_ && proxy_->body && !proxy_->body->isActive();
}

void RigidBody::WakeUp() {
  if (proxy_ && proxy_->body) proxy_->body->activate(true);
}

}  // namespace engine
