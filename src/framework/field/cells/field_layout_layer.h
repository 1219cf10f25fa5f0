#pragma once
// The object laid under the field: at every play set-up the layer replaces
// its child with the one that the stage's layout names, from the layout bundle.

#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace CorvatApp::Harvest {

class StageData;

class FieldLayoutLayer : public engine::Component {
 public:
  static constexpr const char* AssetBundleName = "stagelayout";

  engine::Ref<engine::SceneObject> layerObj;

  // Drops the previous layout object and builds the stage's, if it has one.
  void SetUp(const StageData& stageData);

  static void Describe(engine::Describer<FieldLayoutLayer>&) {}
};

}  // namespace CorvatApp::Harvest
