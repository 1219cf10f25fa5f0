#pragma once
// A node of a scene: a name, a transform in its parent's space, children,
// components, a layer and an active flag. Scene objects are owned by their
// parent or their scene; everything else holds them through Ref.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace engine {

class Scene;

class SceneObject final : public EngineObject {
 public:
  ~SceneObject() override;

  // A new object in the active scene (or under `parent`), active, at the origin.
  static SceneObject& Create(std::string name, SceneObject* parent = nullptr);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene* GetScene() const { return scene_; }
  // "Root/Child/Leaf", for messages.
  std::string Path() const;

  // ---- hierarchy ----
  SceneObject* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject& Child(std::size_t i) const { return *children_[i]; }
  // The descendant at a path of child names, "a/b/c".
  SceneObject* Find(std::string_view path) const;
  // Moves this object under `parent` (null: to its scene's roots). With
  // keepWorld the world position, rotation and scale stay as they were.
  void SetParent(SceneObject* parent, bool keepWorld = true);
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();

  // ---- transform ----
  const Vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p);
  const Quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  Vec3 LocalEuler() const { return QuatToEuler(localRotation_); }
  void SetLocalEuler(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s);

  Vec3 Position() const;
  void SetPosition(const Vec3& p);
  Quat Rotation() const;
  void SetRotation(const Quat& q);
  Vec3 LossyScale() const;
  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

  // ---- state ----
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Destroy() was called on it or an ancestor; it goes at the end of the frame.
  bool IsDestroying() const { return destroying_; }

  // ---- components ----
  template <class T>
  T& AddComponent() {
    return static_cast<T&>(AddComponent(ComponentTypeOf<T>()));
  }
  Component& AddComponent(const ComponentType& type);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  // The first T on this object or below it, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& c : children_) {
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  std::span<const std::unique_ptr<Component>> Components() const { return components_; }

 private:
  friend class World;
  friend class Scene;
  friend struct DetachedAccess;
  SceneObject() = default;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (auto& c : children_)
      c->CollectInChildren(out, includeInactive);
  }
  void MarkWorldDirty();

  std::string name_;
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  mutable Mat4 localToWorld_{1};
  mutable bool worldDirty_ = true;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

// What builders of detached trees may set before the tree is attached.
struct DetachedAccess {
  static void SetActiveSelf(SceneObject& o, bool active) { o.activeSelf_ = active; }
  static void SetLocal(SceneObject& o, const Vec3& p, const Quat& r, const Vec3& s) {
    o.localPosition_ = p;
    o.localRotation_ = r;
    o.localScale_ = s;
    o.worldDirty_ = true;
  }
  static void SetLocalPosition(SceneObject& o, const Vec3& p) {
    o.localPosition_ = p;
    o.worldDirty_ = true;
  }
  static void AppendChild(SceneObject& parent, std::unique_ptr<SceneObject> child) {
    child->parent_ = &parent;
    parent.children_.push_back(std::move(child));
  }
};

// Destroys an object with its subtree, or a component, at the end of the frame.
void Destroy(SceneObject& object);
void Destroy(Component& component);

}  // namespace engine
