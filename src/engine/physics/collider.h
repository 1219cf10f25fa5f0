#pragma once
// Colliders: a box, sphere or capsule around a scene object, on the object's
// layer, kept in step with its transform. A trigger collider pushes nothing;
// it reports contacts to the ITriggerListener components of both objects.
// Colliders of an object with a RigidBody (triggers aside) make up that body;
// colliders on objects below a body follow their objects and never touch it.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace engine {

namespace physics_detail {
struct Proxy;
class PhysicsWorld;
}  // namespace physics_detail

class Collider : public Component {
 public:
  enum class Shape : std::uint8_t { Box, Sphere, Capsule };

  virtual Shape GetShape() const = 0;
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // The shape's centre in the object's space.
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);
  // In the physics world: enabled on an active object.
  bool IsInWorld() const { return proxy_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class T>
  static void Describe(Describer<T>& d) {
    d.Field("isTrigger", &T::isTrigger_);
    d.Field("center", &T::center_);
  }

 protected:
  // The shape changed: the world rebuilds it.
  void ShapeChanged();

 private:
  friend class physics_detail::PhysicsWorld;
  bool isTrigger_ = false;
  Vec3 center_{0};
  physics_detail::Proxy* proxy_ = nullptr;
  std::uint64_t id_ = 0;
};

class BoxCollider final : public Collider {
 public:
  Shape GetShape() const override { return Shape::Box; }
  const Vec3& Size() const { return size_; }
  void SetSize(const Vec3& size);
  static void Describe(Describer<BoxCollider>& d) {
    Collider::Describe(d);
    d.Field("size", &BoxCollider::size_);
  }

 private:
  Vec3 size_{1};
};

class SphereCollider final : public Collider {
 public:
  Shape GetShape() const override { return Shape::Sphere; }
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  static void Describe(Describer<SphereCollider>& d) {
    Collider::Describe(d);
    d.Field("radius", &SphereCollider::radius_);
  }

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
 public:
  Shape GetShape() const override { return Shape::Capsule; }
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  // The whole height, caps included.
  float Height() const { return height_; }
  void SetHeight(float height);
  // The axis along the height: 0 x, 1 y, 2 z.
  int Direction() const { return direction_; }
  void SetDirection(int axis);
  static void Describe(Describer<CapsuleCollider>& d) {
    Collider::Describe(d);
    d.Field("radius", &CapsuleCollider::radius_);
    d.Field("height", &CapsuleCollider::height_);
    d.Field("direction", &CapsuleCollider::direction_);
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

// Receives trigger contacts of the colliders on its own object. `other` is
// the collider on the other object. Called in the fixed step, after physics.
class ITriggerListener {
 public:
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }

 protected:
  ~ITriggerListener() = default;
};

}  // namespace engine
