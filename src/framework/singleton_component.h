#pragma once
// The base of the application-wide managers. Each manager type has one
// registered instance, reached from anywhere through Instance(). The first one
// created registers itself and is kept across scene loads; a later copy (a
// second "Common", say) destroys its own object at creation.
//
// The slot is a Ref, so a manager whose object was destroyed reads as empty and
// the next Instance() searches the loaded scenes again.

#include "engine/core/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace CorvatApp {

template <class T>
class SingletonComponent : public engine::Component {
 public:
  // The registered instance; when there is none, the first live T among the
  // loaded objects, which is then stored. Null when there is no T at all.
  static T* Instance() {
    if (T* t = Live()) return t;
    if (!engine::Engine::Exists()) return nullptr;
    T* found = engine::Engine::Get().GetWorld().FindObjectOfType<T>();
    slot_ = found;
    return found;
  }
  // True when no live instance is registered; never searches.
  static bool IsNullInstance() { return Live() == nullptr; }

  // Registration. Subclasses that override it call it first and stop when
  // IsRegistered() is false.
  void OnCreate() override {
    T* self = static_cast<T*>(this);
    T* live = Live();
    if (live && live != self) {
      engine::World::Get().Destroy(Object());
      return;
    }
    slot_ = self;
    engine::SceneObject* root = &Object();
    while (root->Parent())
      root = root->Parent();
    engine::World::Get().KeepAcrossLoads(*root);
  }

  bool IsRegistered() const { return slot_.Get() == static_cast<const T*>(this); }

 private:
  // A manager whose object is being destroyed counts as gone already.
  static T* Live() {
    T* t = slot_.Get();
    return t && !t->Object().IsDestroying() ? t : nullptr;
  }
  static inline engine::Ref<T> slot_;
};

}  // namespace CorvatApp
