/*
 * Implements the scene tree, in which a parent owns its children and a scene owns its roots.
 * Objects store local position, rotation and scale; world values are derived through the parents,
 * and only the matrix is cached. Setters mark an object and its descendants dirty, and
 * LocalToWorld rebuilds on the next read, ancestors first. Changes of activity and added
 * components are passed on to World.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/world.h"

namespace engine {

SceneObject::~SceneObject() {
  // Children go first, then components, while this object still exists.
  children_.clear();
  components_.clear();
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
  return World::Get().CreateObject(std::move(name), parent);
}

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const SceneObject* p = parent_; p; p = p->parent_)
    path.insert(0, 1, '/').insert(0, p->name_);
  return path;
}

// Takes one path part per level and looks at direct children only; the first match wins, without
// backtracking. An empty path gives this object, and "Arm/" gives the same as "Arm".
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty() && at) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& c : at->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  // Checked before anything changes, so a throw leaves the tree as it was; this also catches an
  // object given itself as parent.
  for (SceneObject* p = parent; p; p = p->parent_) {
    if (p == this) throw std::logic_error("an object cannot be put under its own child");
  }
  // Read while the old parent is still linked, as all three depend on the parent chain.
  Vec3 pos = Position();
  Quat rot = Rotation();
  Vec3 scale = LossyScale();
  std::vector<std::unique_ptr<SceneObject>>& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
  // Moved out before the erase, which would otherwise destroy this object.
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);
  SceneObject* oldParent = parent_;
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(self));
    if (parent->scene_ != scene_) World::Rehome(*this, parent->scene_);
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (keepWorld) {
    SetPosition(pos);
    SetRotation(rot);
    Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1);
    // World scale 6 under a parent scale of 2 gives local 3; a zero parent axis gives 0 instead of
    // dividing by zero.
    SetLocalScale(Vec3(parentScale.x != 0 ? scale.x / parentScale.x : 0,
                       parentScale.y != 0 ? scale.y / parentScale.y : 0,
                       parentScale.z != 0 ? scale.z / parentScale.z : 0));
  }
  MarkWorldDirty();
  bool wasActive = activeInHierarchy_;
  bool parentActive = parent ? parent->activeInHierarchy_ : true;
  // An active object put under an inactive parent has true cached but false computed, so World is
  // told.
  if (wasActive != (parentActive && activeSelf_)) World::Get().OnActiveChanged(*this);
  (void)oldParent;
}

std::size_t SceneObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return i;
  }
  return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  std::size_t from = SiblingIndex();
  index = std::min(index, list.size() - 1);
  auto self = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  // The index is the final position: in A B C D, moving A to 2 leaves B C D, then gives B C A D.
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void SceneObject::SetAsLastSibling() {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  SetSiblingIndex(list.size() - 1);
}

void SceneObject::MarkWorldDirty() {
  // Relies on a dirty object's descendants being dirty too, which holds because reading a child's
  // matrix cleans its ancestors first.
  if (worldDirty_) return;
  worldDirty_ = true;
  for (auto& c : children_)
    c->MarkWorldDirty();
}

void SceneObject::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  // Cleared so that MarkWorldDirty does not return early but visits the children.
  worldDirty_ = false;
  MarkWorldDirty();
}
void SceneObject::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  worldDirty_ = false;
  MarkWorldDirty();
}
void SceneObject::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  worldDirty_ = false;
  MarkWorldDirty();
}

const Mat4& SceneObject::LocalToWorld() const {
  if (worldDirty_) {
    Mat4 local =
        glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
    // Scale applies first, then rotation, then translation: without rotation, x = 1 with scale 2
    // and offset 5 lands at 7.
    localToWorld_ = parent_ ? parent_->LocalToWorld() * local : local;
    worldDirty_ = false;
  }
  return localToWorld_;
}

Mat4 SceneObject::WorldToLocal() const {
  return glm::inverse(LocalToWorld());
}

Vec3 SceneObject::Position() const {
  return Vec3(LocalToWorld()[3]);
}

void SceneObject::SetPosition(const Vec3& p) {
  SetLocalPosition(parent_ ? Vec3(parent_->WorldToLocal() * Vec4(p, 1)) : p);
}

Quat SceneObject::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void SceneObject::SetRotation(const Quat& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

// Multiplies axis by axis and ignores rotation, so it is inexact for a rotated child of an
// unevenly scaled parent.
Vec3 SceneObject::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

Vec3 SceneObject::TransformPoint(const Vec3& p) const {
  return Vec3(LocalToWorld() * Vec4(p, 1));
}
Vec3 SceneObject::InverseTransformPoint(const Vec3& p) const {
  return Vec3(WorldToLocal() * Vec4(p, 1));
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  World::Get().OnActiveChanged(*this);
}

Component& SceneObject::AddComponent(const ComponentType& type) {
  if (!type.create) throw std::logic_error("component type '" + type.name + "' cannot be created");
  std::unique_ptr<Component> c = type.create();
  // Set after construction, so a component's constructor cannot use Object() or Type() yet.
  c->object_ = this;
  c->type_ = &type;
  c->sequence_ = World::Get().NextSequence();
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (scene_) {
    World::Get().OnComponentAdded(ref);
  }
  return ref;
}

void Destroy(SceneObject& object) {
  World::Get().Destroy(object);
}
void Destroy(Component& component) {
  World::Get().Destroy(component);
}

}  // namespace engine
