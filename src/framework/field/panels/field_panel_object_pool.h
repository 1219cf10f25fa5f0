#pragma once
// The one pool of ground tiles of a stage scene. Every field object's panel
// holder rents its tiles here and gives them back, re-parented under the pool
// holder, when its object is cleared or returned.

#include "engine/content/describe.h"
#include "engine/rx/object_pool.h"
#include "engine/scene/component.h"
#include "framework/field/panels/field_game_object_panel.h"
#include "framework/presentation/prefab.h"

namespace CorvatApp::Harvest {

// Renting activates a tile, returning deactivates it.
class FieldPanelObjectPool : public engine::rx::ObjectPool<FieldGameObjectPanel> {
 public:
  Prefab prefab;
  engine::Ref<engine::SceneObject> parent;

 protected:
  FieldGameObjectPanel& CreateInstance() override;
};

class FieldPanelObjectPoolHolder : public engine::Component {
 public:
  // The holder of the running stage scene; none outside one.
  static FieldPanelObjectPoolHolder* Instance() { return instance.Get(); }

  Prefab prefab;

  // Becomes the instance (replacing any earlier one) and readies the pool.
  // Called once when the stage scene starts.
  void Initialize();
  // A tile, set up.
  FieldGameObjectPanel& Rent();
  void Return(FieldGameObjectPanel& tile);

  FieldPanelObjectPool& Pool() { return pool; }

  void OnDestroy() override;

  static void Describe(engine::Describer<FieldPanelObjectPoolHolder>& d);

 private:
  static inline engine::Ref<FieldPanelObjectPoolHolder> instance;
  FieldPanelObjectPool pool;
};

}  // namespace CorvatApp::Harvest
