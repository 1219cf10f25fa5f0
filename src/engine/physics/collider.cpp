/*
 * Passes component lifecycle and shape edits on to the physics world. Setters store a clamped
 * value and mark the collider's proxy dirty; the shape is rebuilt at the world's next sync, so
 * several edits in a row cost one rebuild.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::PhysicsWorld;

void Collider::OnEnable() {
  PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
  // Current() instead of Get(), so that a removal does not create a world just to find nothing in
  // it.
  if (auto* w = PhysicsWorld::Current()) w->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (auto* w = PhysicsWorld::Current()) w->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  // Without a proxy nothing needs marking: a later add builds the shape from the stored values.
  if (proxy_) PhysicsWorld::Get().MarkShapeDirty(*proxy_);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (proxy_) {
    // A trigger stands alone; a solid collider joins its object's body.
    PhysicsWorld& w = PhysicsWorld::Get();
    w.RemoveCollider(*this);
    w.AddCollider(*this);
  }
}

void Collider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vec3& size) {
  size_ = glm::max(size, Vec3(0));
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = std::max(radius, 0.0f);
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::max(radius, 0.0f);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::max(height, 0.0f);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}

}  // namespace engine
