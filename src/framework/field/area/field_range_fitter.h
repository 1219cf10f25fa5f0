#pragma once
// Moves the stage scene's four fences to the edges of the current stage's
// grid, each a little outside it.

#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace CorvatApp::Harvest {

class StageData;

class FieldRangeFitter : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> leftFence;
  engine::Ref<engine::SceneObject> rightFence;
  engine::Ref<engine::SceneObject> frontFence;
  engine::Ref<engine::SceneObject> backFence;
  // World units between the grid's edge and a fence.
  float fenceSpace = 0.4f;

  void SetUp(const StageData& stageData);

  void OnStart() override;
  static void Describe(engine::Describer<FieldRangeFitter>& d);
};

}  // namespace CorvatApp::Harvest
