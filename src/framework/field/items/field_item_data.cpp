/*
 * Answers questions of kind, ripeness and state for an item definition by downcasting the kind
 * record it points to; a missing record or one of another class gives None or false.
 */
#include "framework/field/items/field_item_data.h"

namespace CorvatApp::Harvest {

CropType FieldItemCrop::GetCropType() const {
  const FieldItemCropType* kind = CropKind();
  return kind ? kind->cropType : CropType::None;
}

// A crop whose kind record is not a crop kind is never ripe.
bool FieldItemCrop::IsHarvestable() const {
  const FieldItemCropType* kind = CropKind();
  return kind && growthStage >= kind->growthMax;
}

// With growthMax 3 the notice starts at stage 6, while IsHarvestable already holds from stage 3.
bool FieldItemCrop::IsNoticeStage() const {
  const FieldItemCropType* kind = CropKind();
  return kind && growthStage >= kind->NoticeStage();
}

FishTankType FieldItemFish::GetFishTankType() const {
  const auto* kind = dynamic_cast<const FieldItemFishTankType*>(typeData);
  return kind ? kind->fishTankType : FishTankType::None;
}

CoconutType FieldItemCoconut::GetCoconutType() const {
  const auto* kind = dynamic_cast<const FieldItemCoconutType*>(typeData);
  return kind ? kind->coconutType : CoconutType::None;
}

}  // namespace CorvatApp::Harvest
