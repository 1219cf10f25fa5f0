/*
 * Mirrors colliders and bodies into Bullet through proxies, each owning one collision object.
 * Adding or removing a component only edits proxies; Sync later builds shapes and copies scene
 * transforms in, before a step or a raycast. Step then applies queued moves and drag, simulates,
 * writes body transforms back to the scene, and compares the touching trigger pairs with those of
 * the step before to get enter, stay and exit events. Events are delivered last, because listeners
 * may change the world.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/owner.h"
#include "engine/scene/scene_object.h"

namespace engine::physics_detail {
namespace {

PhysicsWorld* current = nullptr;

btVector3 ToBt(const Vec3& v) {
  return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
Quat FromBt(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}

bool IsTriggerObject(const btCollisionObject* o) {
  // Rebuild sets this flag on trigger proxies, and the pair filter, the ray filter and the contact
  // search all rely on it.
  return !o->hasContactResponse();
}

Proxy* ProxyOf(const btCollisionObject* o) {
  return static_cast<Proxy*>(o->getUserPointer());
}

// Trigger pairs are tested whatever the objects are (two static or kinematic
// colliders included); solid pairs need a moving body on one side.
class Dispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    // The base class refuses a pair when both sides sleep; a trigger pair skips that test and asks
    // only whether one side ignores the other.
    if (IsTriggerObject(a) || IsTriggerObject(b)) return a->checkCollideWith(b) && b->checkCollideWith(a);
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

// True for root itself as well as for anything below it; a null start gives false.
bool IsWithin(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->Parent())
    if (o == root) return true;
  return false;
}

// Parts of one thing never touch each other: colliders of one object, and a
// body with the colliders below it.
bool SameThing(const Proxy* a, const Proxy* b) {
  if (!a || !b) return false;
  if (a->owner == b->owner) return true;
  return (a->rigid && IsWithin(b->owner, a->owner)) || (b->rigid && IsWithin(a->owner, b->owner));
}

class OverlapFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (SameThing(ProxyOf(a), ProxyOf(b))) return false;
    if (IsTriggerObject(a) || IsTriggerObject(b)) return true;
    // Two solid objects that physics cannot move have nothing to resolve, so the pair is not even
    // stored.
    return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
  }
};

// The nearest hit among colliders on the mask's layers.
class RayCallback final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
      : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    Proxy* p = ProxyOf(o);
    // A body without colliders has no Collider to return as the hit.
    if (!p || p->members.empty()) return false;
    if (!triggers_ && IsTriggerObject(o)) return false;
    return (Physics::LayerMask(p->owner->Layer()) & mask_) != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // The child index within the compound, which Raycast turns back into a collider. Bullet
    // reports a hit only if it is no farther than the last one, so the final value belongs to the
    // nearest hit.
    part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
  int part = -1;

 private:
  std::uint32_t mask_;
  bool triggers_;
};

std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, const Vec3& scale) {
  // Expects scale without signs; Rebuild passes absolute values. The 0.001 minimums below keep a
  // zero size or scale from giving a degenerate shape.
  float maxScale = std::max({scale.x, scale.y, scale.z});
  switch (c.GetShape()) {
    case Collider::Shape::Box: {
      Vec3 half = static_cast<const BoxCollider&>(c).Size() * scale * 0.5f;
      half = glm::max(half, Vec3(0.001f));
      return std::make_unique<btBoxShape>(ToBt(half));
    }
    case Collider::Shape::Sphere:
      // A sphere cannot stretch, so the largest axis scale counts: radius 0.5 at scale (1, 3, 2)
      // becomes 1.5.
      return std::make_unique<btSphereShape>(
          std::max(0.001f, static_cast<const SphereCollider&>(c).Radius() * maxScale));
    case Collider::Shape::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      int axis = std::clamp(cap.Direction(), 0, 2);
      float along = scale[axis];
      float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      float r = std::max(0.001f, cap.Radius() * across);
      // Bullet's capsule height leaves out the caps. Height 2, radius 0.5, axis y and scale (2, 3,
      // 1) give r = 1 and h = 6 - 2 = 4. When the caps use up the whole height, h is 0 and the
      // shape is a sphere of radius r.
      float h = std::max(0.0f, cap.Height() * along - 2 * r);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
      return std::make_unique<btCapsuleShape>(r, h);
    }
  }
  return nullptr;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  // A field holds a few dozen bodies: the pools start small and the
  // dispatcher allocates past them when a scene needs more.
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
  dispatcher_ = std::make_unique<Dispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  filter_ = std::make_unique<OverlapFilter>();
  // With a callback set, Bullet asks it instead of comparing collision groups and masks.
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ =
      std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(ToBt(gravity_));
  current = this;
}

PhysicsWorld::~PhysicsWorld() {
  // Runs while world_ is still alive, since DeleteProxy takes objects out of it. It also clears
  // the components' proxy_ pointers, so none is left dangling.
  while (!proxies_.empty())
    DeleteProxy(*proxies_.back());
  // The world uses the solver, broadphase and dispatcher by raw pointer, so it has to go before
  // them.
  world_.reset();
  if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
  return current;
}

PhysicsWorld& PhysicsWorld::Get() {
  // The constructor sets current, which makes the return below valid.
  if (!current) Engine::Get().AddSystem(std::make_unique<PhysicsWorld>());
  return *current;
}

void PhysicsWorld::Run(EnginePhase phase) {
  if (phase == EnginePhase::Physics) Step(Clock::kFixedDelta);
}

void PhysicsWorld::SetGravity(const Vec3& g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
  // Bodies opt out of the world's gravity and hold their own, so each needs the new value. This
  // also wakes the dynamic ones.
  for (auto& p : proxies_)
    if (p->body) ApplyBodySettings(*p);
}

// ---- membership ----

Proxy& PhysicsWorld::NewProxy(SceneObject& owner) {
  // Proxies live on the heap: Bullet's user pointers and the components' proxy_ must stay valid
  // while the vector grows or reorders.
  auto p = std::make_unique<Proxy>();
  p->owner = &owner;
  p->index = proxies_.size();
  proxies_.push_back(std::move(p));
  return *proxies_.back();
}

void PhysicsWorld::DeleteProxy(Proxy& p) {
  if (p.object) world_->removeCollisionObject(p.object.get());
  for (Collider* c : p.members)
    c->proxy_ = nullptr;
  if (p.rigid) p.rigid->proxy_ = nullptr;
  // Swap and pop: the last proxy takes the freed slot and its index is corrected. With three
  // proxies, deleting index 0 moves number 2 to 0. The index is copied first because the move
  // destroys p.
  std::size_t i = p.index;
  if (i + 1 != proxies_.size()) {
    proxies_[i] = std::move(proxies_.back());
    proxies_[i]->index = i;
  }
  proxies_.pop_back();
}

void PhysicsWorld::AddStandalone(Collider& c) {
  Proxy& p = NewProxy(c.Object());
  p.members.push_back(&c);
  c.proxy_ = &p;
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.proxy_) return;
  // An id is given once and kept when the collider leaves and returns; 0 means none yet.
  if (c.id_ == 0) c.id_ = nextId_++;
  if (!c.IsTrigger()) {
    // Component order does not matter: if the body is not in the world yet, the collider stands
    // alone until AddBody takes it over.
    if (auto* rb = c.Object().GetComponent<RigidBody>(); rb && rb->proxy_) {
      rb->proxy_->members.push_back(&c);
      rb->proxy_->shapeDirty = true;
      c.proxy_ = rb->proxy_;
      return;
    }
  }
  AddStandalone(c);
}

void PhysicsWorld::DetachMember(Proxy& p, Collider& c) {
  // Forgetting the pairs here means a removed collider raises no exit event, and one that is added
  // again raises a new enter.
  DropContacts(c.id_);
  std::erase(p.members, &c);
  c.proxy_ = nullptr;
  p.shapeDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  Proxy* p = c.proxy_;
  if (!p) return;
  DetachMember(*p, c);
  // A body's proxy outlives its last collider and goes on with an empty shape.
  if (!p->rigid) DeleteProxy(*p);
}

void PhysicsWorld::AddBody(RigidBody& rb) {
  if (rb.proxy_) return;
  Proxy& p = NewProxy(rb.Object());
  p.rigid = &rb;
  rb.proxy_ = &p;
  std::vector<Collider*> colliders;
  rb.Object().GetComponents(colliders);
  for (Collider* c : colliders) {
    // Colliders without a proxy are not in the world; they join through AddCollider when enabled.
    if (!c->proxy_ || c->IsTrigger()) continue;
    RemoveCollider(*c);
    p.members.push_back(c);
    c->proxy_ = &p;
  }
}

void PhysicsWorld::RemoveBody(RigidBody& rb) {
  Proxy* p = rb.proxy_;
  if (!p) return;
  // A copy, because DetachMember erases from p->members and the list is needed again after the
  // proxy is gone.
  std::vector<Collider*> members = p->members;
  for (Collider* c : members)
    DetachMember(*p, *c);
  DeleteProxy(*p);
  for (Collider* c : members)
    AddStandalone(*c);
}

void PhysicsWorld::DropContacts(std::uint64_t id) {
  std::erase_if(contacts_, [id](const Contact& k) { return k.a == id || k.b == id; });
}

// ---- shapes and transforms ----

void PhysicsWorld::Rebuild(Proxy& p) {
  // The object leaves the world before its shape changes, so that cached pairs and contacts made
  // with the old shape are dropped.
  if (p.object) world_->removeCollisionObject(p.object.get());
  Vec3 scale = glm::abs(p.owner->LossyScale());
  p.lastScale = scale;
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(p.members.size()));
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  for (Collider* c : p.members) {
    auto shape = MakeShape(*c, scale);
    // The offset uses the signed scale, so a mirrored object carries its collider to the other
    // side: centre x 1 at scale -2 lands at -2. Children are added in member order, which lets a
    // child index serve as an index into members.
    btTransform local(btQuaternion::getIdentity(), ToBt(c->Center() * p.owner->LossyScale()));
    compound->addChildShape(local, shape.get());
    parts.push_back(std::move(shape));
  }
  btCollisionShape* shape = compound.get();
  if (p.members.empty()) {
    if (!p.empty) p.empty = std::make_unique<btEmptyShape>();
    shape = p.empty.get();
  }

  bool trigger = !p.rigid && p.members.size() == 1 && p.members.front()->IsTrigger();
  // The object is made once and its kind stays fixed over rebuilds. That is why SetTrigger removes
  // and re-adds a collider instead of marking it dirty.
  if (!p.object) {
    if (p.rigid) {
      // The mass of 1 is replaced by ApplyBodySettings below. There is no motion state; Sync and
      // WriteBack carry the transforms.
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
      auto body = std::make_unique<btRigidBody>(info);
      p.body = body.get();
      p.object = std::move(body);
    } else if (trigger) {
      p.object = std::make_unique<btGhostObject>();
    } else {
      p.object = std::make_unique<btCollisionObject>();
    }
    p.object->setUserPointer(&p);
  }
  // The object must point at the new shape before the next two lines free the old ones.
  p.object->setCollisionShape(shape);
  p.compound = std::move(compound);
  p.parts = std::move(parts);
  if (trigger) {
    // Set before the object is added, since OverlapFilter reads the flag as pairs form.
    p.object->setCollisionFlags(p.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    p.object->setActivationState(DISABLE_DEACTIVATION);
  }
  if (p.body) {
    // Comes before addRigidBody, which looks at the static flag to decide whether the body is one
    // it simulates.
    ApplyBodySettings(p);
    world_->addRigidBody(p.body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  } else {
    world_->addCollisionObject(p.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
  p.shapeDirty = false;
  // Makes Sync place the object afresh after the rebuild.
  p.placed = false;
}

void PhysicsWorld::ApplyBodySettings(Proxy& p) {
  if (!p.body) return;
  RigidBody& rb = *p.rigid;
  btRigidBody& b = *p.body;
  int flags = b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rb.isKinematic_) {
    // No mass, yet not static: the world works out its velocity from its moves.
    b.setMassProps(0, btVector3(0, 0, 0));
    // setMassProps raises the static flag for zero mass, so the flags are written after it.
    b.setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b.setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    // Bullet takes zero mass for a static body, hence the small minimum.
    float mass = std::max(rb.mass_, 1e-4f);
    if (!p.members.empty())
      b.getCollisionShape()->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(mass, mass, mass) * 0.4f;
    b.setMassProps(mass, inertia);
    // DISABLE_DEACTIVATION, left from a kinematic phase, can only be cleared by force; otherwise
    // the body would never sleep again.
    if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
    b.activate(true);
  }
  b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.setGravity(rb.useGravity_ && !rb.isKinematic_ ? ToBt(gravity_) : btVector3(0, 0, 0));
  // Bullet's damping stays off because Step applies drag itself.
  b.setDamping(0, 0);
  int k = rb.constraints_;
  b.setLinearFactor(btVector3(k & constraints::FreezePositionX ? 0 : 1, k & constraints::FreezePositionY ? 0 : 1,
                              k & constraints::FreezePositionZ ? 0 : 1));
  b.setAngularFactor(btVector3(k & constraints::FreezeRotationX ? 0 : 1, k & constraints::FreezeRotationY ? 0 : 1,
                               k & constraints::FreezeRotationZ ? 0 : 1));
  // setMassProps changes only the local inertia; this carries it over to the world-space tensor.
  b.updateInertiaTensor();
}

void PhysicsWorld::Sync(Proxy& p) {
  const Mat4& m = p.owner->LocalToWorld();
  if (!p.shapeDirty && p.placed && m == p.lastMatrix) return;
  // The tolerance keeps rounding in the transform chain from causing a rebuild whenever an object
  // turns.
  if (p.shapeDirty || glm::any(glm::greaterThan(glm::abs(glm::abs(p.owner->LossyScale()) - p.lastScale), Vec3(1e-5f))))
    Rebuild(p);
  btTransform t(ToBt(p.owner->Rotation()), ToBt(p.owner->Position()));
  if (p.body && !p.rigid->isKinematic_) {
    // Both transforms are set, so a scene move teleports a dynamic body and leaves its velocity as
    // it was.
    p.body->setWorldTransform(t);
    p.body->setInterpolationWorldTransform(t);
    p.body->activate(true);
  } else {
    // Bullet derives a kinematic body's velocity from the gap between its interpolation and world
    // transforms. Closing the gap on first placement avoids a huge speed; later moves leave it
    // open, so 0.1 units in a 0.02 s step gives speed 5.
    if (!p.placed && p.body) p.body->setInterpolationWorldTransform(t);
    p.object->setWorldTransform(t);
  }
  // Raycasts may come before the next step, so the broadphase box is updated now.
  world_->updateSingleAabb(p.object.get());
  p.lastMatrix = m;
  p.placed = true;
}

void PhysicsWorld::SyncTransforms() {
  for (std::size_t i = 0; i < proxies_.size(); ++i)
    Sync(*proxies_[i]);
}

void PhysicsWorld::WriteBack() {
  for (auto& pp : proxies_) {
    Proxy& p = *pp;
    if (!p.body) continue;
    const btTransform& t = p.body->getWorldTransform();
    Vec3 pos = FromBt(t.getOrigin());
    Quat rot = FromBt(t.getRotation());
    if (pos != p.owner->Position()) p.owner->SetPosition(pos);
    // q and -q are the same rotation, hence the absolute value. Turns below roughly 0.001 radians
    // are not written; they add up in the body until they pass the limit.
    if (glm::abs(glm::dot(rot, p.owner->Rotation())) < 1 - 1e-7f) p.owner->SetRotation(rot);
    // Remembers the result, so the next Sync does not take the body's own motion for a move made
    // in the scene.
    p.lastMatrix = p.owner->LocalToWorld();
  }
}

// ---- stepping ----

void PhysicsWorld::Step(float dt) {
  SyncTransforms();
  for (auto& pp : proxies_) {
    Proxy& p = *pp;
    if (!p.body) continue;
    RigidBody& rb = *p.rigid;
    btTransform t = p.body->getWorldTransform();
    bool moved = false;
    if (p.movePosition) {
      t.setOrigin(ToBt(*p.movePosition));
      moved = true;
    }
    if (p.moveRotation) {
      t.setRotation(ToBt(*p.moveRotation));
      moved = true;
    }
    // A requested move lasts for one step.
    p.movePosition.reset();
    p.moveRotation.reset();
    if (moved) {
      p.body->setWorldTransform(t);
      // A kinematic body keeps its old interpolation transform, so that the move gives it a
      // velocity to push others with.
      if (!rb.isKinematic_) p.body->setInterpolationWorldTransform(t);
      p.body->activate(true);
    }
    if (!rb.isKinematic_ && p.body->isActive()) {
      // Dividing keeps the factor between 0 and 1, so strong drag cannot reverse the motion. Drag
      // 1 at dt 0.02 turns speed 10 into about 9.8.
      if (rb.drag_ > 0) p.body->setLinearVelocity(p.body->getLinearVelocity() * (1.0f / (1.0f + rb.drag_ * dt)));
      if (rb.angularDrag_ > 0)
        p.body->setAngularVelocity(p.body->getAngularVelocity() * (1.0f / (1.0f + rb.angularDrag_ * dt)));
    }
  }
  // Zero substeps makes Bullet advance by exactly dt in one step, with no time carried over.
  world_->stepSimulation(dt, 0, dt);
  WriteBack();
  GatherContacts();

  // Enter, stay and exit, each to both sides. Listeners may destroy, disable
  // or add anything: every call checks that both colliders are still there.
  for (std::size_t i = 0; i < events_.size(); ++i) {
    PendingEvent e = events_[i];
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) continue;
    Deliver(e.kind, *a, *b);
    // Looked up again because the first delivery ran listener code that may have destroyed either
    // one.
    a = e.a.Get();
    b = e.b.Get();
    if (!a || !b) continue;
    Deliver(e.kind, *b, *a);
  }
  events_.clear();
}

void PhysicsWorld::GatherContacts() {
  current_.clear();
  int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* oa = m->getBody0();
    const btCollisionObject* ob = m->getBody1();
    if (!IsTriggerObject(oa) && !IsTriggerObject(ob)) continue;
    Proxy* pa = ProxyOf(oa);
    Proxy* pb = ProxyOf(ob);
    if (!pa || !pb) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // Bullet also keeps points that are close but still apart; only touching or overlapping ones
      // count.
      if (pt.getDistance() > 0) continue;
      Collider* ca = pa->Member(pt.m_index0);
      Collider* cb = pb->Member(pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      // Lower id first, so a pair has the same key whichever side Bullet lists first.
      if (ca->id_ > cb->id_) std::swap(ca, cb);
      current_.push_back({ca->id_, cb->id_, ca, cb});
    }
  }
  std::sort(current_.begin(), current_.end());
  // A pair can have several contact points but must give one event.
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const Contact& x, const Contact& y) { return x.a == y.a && x.b == y.b; }),
                 current_.end());

  // Both lists are sorted: one merge finds what began, went on and ended.
  std::size_t i = 0, j = 0;
  while (i < contacts_.size() || j < current_.size()) {
    // With (1,2), (1,3) before and (1,3), (2,4) now, the merge yields exit for (1,2), stay for
    // (1,3) and enter for (2,4).
    if (j == current_.size() || (i < contacts_.size() && contacts_[i] < current_[j])) {
      events_.push_back({Event::Exit, contacts_[i].ca, contacts_[i].cb});
      ++i;
    } else if (i == contacts_.size() || current_[j] < contacts_[i]) {
      events_.push_back({Event::Enter, current_[j].ca, current_[j].cb});
      ++j;
    } else {
      events_.push_back({Event::Stay, current_[j].ca, current_[j].cb});
      ++i;
      ++j;
    }
  }
  std::swap(contacts_, current_);
}

void PhysicsWorld::Deliver(Event kind, Collider& self, Collider& other) {
  if (!self.IsInWorld() || !other.IsInWorld()) return;
  if (self.Object().IsDestroying() || other.Object().IsDestroying()) return;
  // Listeners cannot step the world, so this is never re-entered.
  std::vector<Ref<Component>>& listeners = listeners_;
  // Listeners are collected before any is called, since a handler may add or remove components of
  // the object being walked.
  listeners.clear();
  for (auto& c : self.Object().Components()) {
    if (dynamic_cast<ITriggerListener*>(c.get())) listeners.emplace_back(c.get());
  }
  Ref<Collider> selfRef(&self), otherRef(&other);
  for (std::size_t i = 0; i < listeners.size(); ++i) {
    Ref<Component> ref = listeners[i];
    Component* c = ref.Get();
    Collider* s = selfRef.Get();
    Collider* o = otherRef.Get();
    // Checked before every call: an earlier handler may have disabled this listener or taken
    // either collider out of the world.
    if (!c || !s || !o || !c->IsActiveAndEnabled() || !s->IsInWorld() || !o->IsInWorld()) continue;
    if (s->Object().IsDestroying() || o->Object().IsDestroying()) return;
    auto* l = dynamic_cast<ITriggerListener*>(c);
    // A handler that throws a std::exception is reported, and the remaining listeners still get
    // their call.
    try {
      switch (kind) {
        case Event::Enter: l->OnTriggerEnter(*o); break;
        case Event::Stay: l->OnTriggerStay(*o); break;
        case Event::Exit: l->OnTriggerExit(*o); break;
      }
    } catch (const std::exception& e) {
      ReportHandlerError(c, e.what());
    }
  }
}

// ---- queries ----

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                std::uint32_t layerMask, bool hitTriggers) {
  float len = glm::length(direction);
  // Written as negated comparisons so that a NaN length is rejected too.
  if (!(len > 0) || !(maxDistance > 0) || std::isnan(maxDistance)) return std::nullopt;
  SyncTransforms();
  Vec3 dir = direction / len;
  // Bullet needs a finite end point, so an unlimited ray stops at a million units.
  float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  RayCallback cb(from, to, layerMask, hitTriggers);
  world_->rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  Proxy* p = ProxyOf(cb.m_collisionObject);
  RaycastHit hit;
  hit.collider = p->Member(cb.part);
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
  // The fraction is relative to reach: 0.25 of a 40 unit ray is a distance of 10.
  hit.distance = cb.m_closestHitFraction * reach;
  return hit;
}

}  // namespace engine::physics_detail
