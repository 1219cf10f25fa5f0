/*
 * Makes ground tiles from a template and lends them out through the holder that Instance() finds.
 * Initialize must run before the first Rent, because it passes the template and parent on to the
 * pool.
 */
#include "framework/field/panels/field_panel_object_pool.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"

namespace CorvatApp::Harvest {

FieldGameObjectPanel& FieldPanelObjectPool::CreateInstance() {
  engine::SceneObject& made = prefab.Instantiate(parent.Get());
  auto* tile = made.GetComponent<FieldGameObjectPanel>();
  if (!tile) {
    // Destroyed before the throw, or the copy would stay in the scene with nothing referring to
    // it.
    engine::Destroy(made);
    throw std::logic_error("the tile template has no FieldGameObjectPanel");
  }
  return *tile;
}

void FieldPanelObjectPoolHolder::Describe(engine::Describer<FieldPanelObjectPoolHolder>& d) {
  d.Field("prefab", &FieldPanelObjectPoolHolder::prefab).Required();
}

void FieldPanelObjectPoolHolder::Initialize() {
  instance = this;
  pool.prefab = prefab;
  pool.parent = &Object();
}

FieldGameObjectPanel& FieldPanelObjectPoolHolder::Rent() {
  FieldGameObjectPanel& tile = pool.Rent();
  tile.SetUp();
  return tile;
}

void FieldPanelObjectPoolHolder::Return(FieldGameObjectPanel& tile) {
  tile.Object().SetParent(&Object(), false);
  pool.Return(tile);
}

void FieldPanelObjectPoolHolder::OnDestroy() {
  // A newer holder may already have taken the place, and its reference must stay.
  if (instance.Get() == this) instance = nullptr;
}

}  // namespace CorvatApp::Harvest
