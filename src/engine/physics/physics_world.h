#pragma once
// The physics world behind colliders, bodies and queries. Included only by
// the physics sources.

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace engine::physics_detail {

// One object of the physics world: a lone collider, or a body with the
// colliders of its object as the parts of one compound shape.
struct Proxy {
  SceneObject* owner = nullptr;
  RigidBody* rigid = nullptr;
  std::vector<Collider*> members;  // compound children, in order
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  std::unique_ptr<btCollisionShape> empty;
  std::unique_ptr<btCollisionObject> object;
  btRigidBody* body = nullptr;
  Mat4 lastMatrix{1};
  Vec3 lastScale{1};
  bool placed = false;
  bool shapeDirty = true;
  std::optional<Vec3> movePosition;
  std::optional<Quat> moveRotation;
  std::size_t index = 0;

  Collider* Member(int part) const {
    if (members.empty()) return nullptr;
    return part >= 0 && static_cast<std::size_t>(part) < members.size() ? members[static_cast<std::size_t>(part)]
                                                                        : members.front();
  }
};

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world of the running engine, made on first use.
  static PhysicsWorld& Get();
  static PhysicsWorld* Current();

  void Run(EnginePhase phase) override;
  void Step(float dt);

  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(RigidBody& rb);
  void RemoveBody(RigidBody& rb);
  void MarkShapeDirty(Proxy& p) { p.shapeDirty = true; }
  // Applies a body's settings (mass, gravity, kinematic, constraints).
  void ApplyBodySettings(Proxy& p);

  // Brings every object to its scene object's transform and shape.
  void SyncTransforms();
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    std::uint32_t layerMask, bool hitTriggers);

  Vec3 Gravity() const { return gravity_; }
  void SetGravity(const Vec3& g);
  std::size_t ProxyCount() const { return proxies_.size(); }

 private:
  struct Contact {
    std::uint64_t a, b;  // collider ids, a < b
    Ref<Collider> ca, cb;
    friend bool operator<(const Contact& x, const Contact& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
  };
  enum class Event : std::uint8_t { Enter, Stay, Exit };
  struct PendingEvent {
    Event kind;
    Ref<Collider> a, b;
  };

  Proxy& NewProxy(SceneObject& owner);
  void DeleteProxy(Proxy& p);
  void Rebuild(Proxy& p);
  void Sync(Proxy& p);
  void DetachMember(Proxy& p, Collider& c);
  void AddStandalone(Collider& c);
  void DropContacts(std::uint64_t id);
  void GatherContacts();
  void Deliver(Event kind, Collider& self, Collider& other);
  void WriteBack();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<Proxy>> proxies_;
  std::vector<Contact> contacts_, current_;
  std::vector<PendingEvent> events_;
  std::vector<Ref<Component>> listeners_;
  Vec3 gravity_{0, -9.81f, 0};
  std::uint64_t nextId_ = 1;
};

}  // namespace engine::physics_detail
