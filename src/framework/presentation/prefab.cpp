#include "framework/presentation/prefab.h"

#include <stdexcept>

namespace CorvatApp {

engine::SceneObject& Prefab::Instantiate(engine::SceneObject* parent) const {
  if (objectTemplate) return objectTemplate->Instantiate(parent);
  if (const engine::SceneObject* o = original.Get()) {
    // An original is usually kept inactive so that it does not run itself.
    engine::SceneObject& copy = engine::Instantiate(*o, parent);
    copy.SetActive(true);
    return copy;
  }
  throw std::logic_error("there is no template to make a copy of");
}

const engine::SceneObject* Prefab::Source() const {
  if (objectTemplate) return &objectTemplate->Prototype();
  return original.Get();
}

}  // namespace CorvatApp
