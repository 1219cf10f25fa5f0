/*
 * Climbs from an object to the nearest ancestor able to take an event, and delivers it.
 */
#pragma once
// Template parts of events.h.

#include "engine/scene/scene_object.h"

namespace engine::ui {

template <class H, class F>
SceneObject* ExecuteHierarchy(SceneObject* start, F f) {
  for (SceneObject* o = start; o; o = o->Parent()) {
    bool any = false;
    for (std::size_t i = 0; i < o->Components().size(); ++i) {
      Component* c = o->Components()[i].get();
      // A disabled handler does not count, so the event can climb past it.
      if (!c->IsActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<H*>(c)) {
        any = true;
        f(*h);
      }
    }
    if (any) return o;
  }
  return nullptr;
}

}  // namespace engine::ui
