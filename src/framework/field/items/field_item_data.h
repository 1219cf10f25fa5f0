#pragma once
// Item definitions: what can stand on a field cell. Items are compared by
// identity, so a crop has one definition per kind and growth stage, and
// growing means pointing the cell at the next stage's definition.

#include <cstdint>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "framework/field/items/field_item_type_data.h"

namespace CorvatApp::Harvest {

class FieldItemData : public engine::DataAsset {
 public:
  const FieldItemTypeData* typeData = nullptr;
  // Above 0 the item always has this rank; 0 and below leave it to merging.
  std::int32_t fixedRank = -1;
  bool isPickupable = true;
  bool isBreakable = true;
  // Stands for an empty slot: no object is made for it and it never freezes.
  bool isEmpty = false;

  template <class T>
  static void Describe(engine::Describer<T>& d) {
    d.Field("typeData", &FieldItemData::typeData).Required();
    d.Field("fixedRank", &FieldItemData::fixedRank);
    d.Field("isPickupable", &FieldItemData::isPickupable);
    d.Field("isBreakable", &FieldItemData::isBreakable);
    d.Field("isEmpty", &FieldItemData::isEmpty);
  }

  const FieldItemTypeData* TypeData() const { return typeData; }
  // None when the kind record is missing.
  ItemType GetItemType() const { return typeData ? typeData->itemType : ItemType::None; }
  int FixedRank() const { return fixedRank; }
  bool IsFixedRank() const { return fixedRank > 0; }
  bool IsPickupable() const { return isPickupable; }
  bool IsBreakable() const { return isBreakable; }
  bool IsEmpty() const { return isEmpty; }
};

class FieldItemCrop : public FieldItemData {
 public:
  // The growth stage that this definition shows.
  std::int32_t growthStage = 0;

  static void Describe(engine::Describer<FieldItemCrop>& d) {
    FieldItemData::Describe(d);
    d.Field("growthStage", &FieldItemCrop::growthStage);
  }

  int GrowthStage() const { return growthStage; }
  CropType GetCropType() const;
  bool IsHarvestable() const;
  bool IsNoticeStage() const;
  bool IsWithered() const { return GetCropType() == CropType::Withered; }

 private:
  const FieldItemCropType* CropKind() const { return dynamic_cast<const FieldItemCropType*>(typeData); }
};

class FieldItemFish : public FieldItemData {
 public:
  FishTankType GetFishTankType() const;
  bool IsHarvestable() const { return GetFishTankType() == FishTankType::Filled; }
};

class FieldItemCoconut : public FieldItemData {
 public:
  CoconutType GetCoconutType() const;
  bool IsHarvestable() const { return GetCoconutType() == CoconutType::Juice; }
};

class FieldItemFodderRoll : public FieldItemData {};
class FieldItemObstacle : public FieldItemData {};

}  // namespace CorvatApp::Harvest
