#include "framework/field/cells/field_layout_layer.h"

#include "engine/content/database.h"
#include "engine/content/object_tree.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/asset_bundle_manager.h"
#include "framework/field/data/stage_data.h"

namespace CorvatApp::Harvest {

void FieldLayoutLayer::SetUp(const StageData& stageData) {
  if (engine::SceneObject* previous = layerObj.Get()) engine::World::Get().Destroy(*previous);
  layerObj = nullptr;
  const StageLayoutData* layout = stageData.layoutData;
  if (!layout) return;
  BundlePtr bundle = AssetBundleManager::LoadAssetBundleSync(AssetBundleName);
  const std::string name = layout->AssetName();
  std::optional<std::string> bytes = bundle ? bundle->Read(name) : std::nullopt;
  if (!bytes) {
    engine::Log::Error("field: the layout bundle has no object '{}'", name);
    return;
  }
  std::string_view in = *bytes;
  engine::content::Node tree = engine::content::Node::Read(in);
  engine::ObjectTemplate base(name, std::move(tree), &engine::ContentDatabase::Current());
  layerObj = &base.Instantiate(&Object());
}

}  // namespace CorvatApp::Harvest
