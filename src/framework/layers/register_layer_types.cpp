/*
 * Enters the layer components and the guide colour asset in the engine's type registry, each under
 * a string name, then calls the fish and coconut registrations, which keep their own lists.
 */
#include "framework/layers/register_layer_types.h"

#include "engine/content/types.h"
#include "framework/layers/coconut/register_coconut_types.h"
#include "framework/layers/crop/field_crop_layer.h"
#include "framework/layers/crop/field_crop_object.h"
#include "framework/layers/fish/register_fish_types.h"
#include "framework/layers/harvest/field_throw_object.h"
#include "framework/layers/harvest/harvest_item_thrower.h"
#include "framework/layers/pickup/field_guide.h"
#include "framework/layers/pickup/pick_up_layer.h"

namespace CorvatApp::Harvest {

void RegisterLayerTypes() {
  using engine::Types;
  // Each string repeats its class name but is independent of it: renaming a class leaves the
  // registered name as it was until the string is edited too.
  Types::AddComponent<FieldThrowObject>("FieldThrowObject");
  Types::AddComponent<FieldThrowObjectPoolHolder>("FieldThrowObjectPoolHolder");
  Types::AddComponent<HarvestItemThrower>("HarvestItemThrower");
  Types::AddComponent<PickUpLayer>("PickUpLayer");
  // The one asset in this list: it derives from DataAsset, not Component, and so takes AddAsset.
  Types::AddAsset<FieldGuideColorData>("FieldGuideColorData");
  Types::AddComponent<PickUpPointGuide>("PickUpPointGuide");
  Types::AddComponent<FieldGuideGridHolder>("FieldGuideGridHolder");
  Types::AddComponent<PickUpPointGuideLayer>("PickUpPointGuideLayer");
  Types::AddComponent<StructureDataHolder>("StructureDataHolder");
  Types::AddComponent<FieldCropPanelHolder>("FieldCropPanelHolder");
  Types::AddComponent<FieldCropObjectHarvestable>("FieldCropObjectHarvestable");
  Types::AddComponent<FieldCropObjectFactory>("FieldCropObjectFactory");
  Types::AddComponent<FieldCropObjectReserver>("FieldCropObjectReserver");
  Types::AddComponent<CropFieldCreator>("CropFieldCreator");
  Types::AddComponent<FieldCropLayer>("FieldCropLayer");
  // Types of these two layers are added in their own functions, not in the list above.
  RegisterFishTypes();
  RegisterCoconutTypes();
}

}  // namespace CorvatApp::Harvest
