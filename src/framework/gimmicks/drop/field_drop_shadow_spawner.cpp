/*
 * Lends shadows from an object pool and keeps a list of references to those that are out, so they
 * can go back singly or all at once. The first Rent sets up the pool if Initialize has not run
 * yet. Presence in the list decides whether Return hands an object to the pool.
 */
#include "framework/gimmicks/drop/field_drop_shadow_spawner.h"

#include <algorithm>

#include "engine/content/describe.h"

namespace CorvatApp::Harvest {

void FieldDropShadowSpawner::Describe(engine::Describer<FieldDropShadowSpawner>& d) {
  d.Field("prefab", &FieldDropShadowSpawner::prefab).Required();
  d.Field("layerName", &FieldDropShadowSpawner::layerName);
}

void FieldDropShadowSpawner::Initialize() {
  pool.Initialize(prefab, &Object());
  pool.SetLayer(layerName);
}

engine::SceneObject* FieldDropShadowSpawner::Rent(engine::Vec3 position, int size) {
  if (!pool.IsInitialized()) Initialize();
  engine::SceneObject* shadow = pool.Rent();
  if (!shadow) return nullptr;
  shadow->SetPosition({position.x, position.y + OffsetY, position.z});
  // Size 2 gives a scale of (1.2, 1.2, 2).
  shadow->SetLocalScale(DropShadowScale * static_cast<float>(size));
  rentalList.emplace_back(shadow);
  return shadow;
}

void FieldDropShadowSpawner::Return(engine::SceneObject& obj) {
  auto it = std::find_if(rentalList.begin(), rentalList.end(), [&](const auto& r) { return r.Get() == &obj; });
  // A shadow that Clear took back already is not returned twice.
  if (it == rentalList.end()) return;
  rentalList.erase(it);
  pool.Return(obj);
}

void FieldDropShadowSpawner::Clear() {
  for (const auto& r : rentalList) {
    // A shadow that no longer exists reads as null and is only dropped from the list.
    if (engine::SceneObject* o = r.Get()) pool.Return(*o);
  }
  rentalList.clear();
}

}  // namespace CorvatApp::Harvest
