#pragma once
// Walks of the components on an object and below it, depth first, in the
// order GetComponentsInChildren gives them, for the players that run every
// frame: one gathers into a list its caller keeps, one stops at the first
// match. Neither allocates once the caller's list has grown.

#include <vector>

#include "engine/scene/scene_object.h"

namespace engine::anim {

template <class T>
void CollectInChildren(const SceneObject& o, std::vector<T*>& out, bool includeInactive) {
  if (!includeInactive && !o.ActiveInHierarchy()) return;
  o.GetComponents(out);
  for (std::size_t i = 0; i < o.ChildCount(); ++i)
    CollectInChildren(o.Child(i), out, includeInactive);
}

// Whether some T on the object or below it, active or not, satisfies `pred`.
template <class T, class Pred>
bool AnyInChildren(const SceneObject& o, const Pred& pred) {
  for (const auto& c : o.Components()) {
    if (const auto* t = dynamic_cast<const T*>(c.get()); t && pred(*t)) return true;
  }
  for (std::size_t i = 0; i < o.ChildCount(); ++i) {
    if (AnyInChildren<T>(o.Child(i), pred)) return true;
  }
  return false;
}

}  // namespace engine::anim
