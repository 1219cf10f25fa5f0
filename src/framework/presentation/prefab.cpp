#include "framework/presentation/prefab.h"

#include <stdexcept>

namespace CorvatApp {

engine::SceneObject& Prefab::Instantiate(engine::SceneObject* parent) const {
  if (objectTemplate) return objectTemplate->Instantiate(parent);
  if (const engine::SceneObject* o = original.Get()) return engine::Instantiate(*o, parent);
  throw std::logic_error("there is no template to make a copy of");
}

const engine::SceneObject* Prefab::Source() const {
  if (objectTemplate) return &objectTemplate->Prototype();
  return original.Get();
}

}  // namespace CorvatApp
