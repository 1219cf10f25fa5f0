#pragma once
// The kind of an item. Orders, scores and appearance tables refer to kinds;
// cells refer to item definitions, which point here.

#include <string>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "framework/field/items/item_enums.h"

namespace CorvatApp::Harvest {

// The colour an item kind is shown in.
class FieldItemColorData : public engine::DataAsset {
 public:
  engine::Color itemColor{1, 1, 1, 1};

  const engine::Color& ItemColor() const { return itemColor; }

  static void Describe(engine::Describer<FieldItemColorData>& d) {
    d.Field("itemColor", &FieldItemColorData::itemColor);
  }
};

class FieldItemTypeData : public engine::DataAsset {
 public:
  TypeDataID id = TypeDataID::Unidentified;
  ItemType itemType = ItemType::None;
  const FieldItemColorData* colorData = nullptr;
  // The name of the kind's icon sprite.
  std::string icon;

  template <class T>
  static void Describe(engine::Describer<T>& d) {
    d.Field("id", &FieldItemTypeData::id);
    d.Field("itemType", &FieldItemTypeData::itemType);
    d.Field("colorData", &FieldItemTypeData::colorData);
    d.Field("icon", &FieldItemTypeData::icon);
  }
};

class FieldItemCropType : public FieldItemTypeData {
 public:
  static constexpr int CropTypeCount = 12;
  static constexpr int GrowthMin = 1;
  static constexpr int HarvestExtension = 3;

  CropType cropType = CropType::None;
  CropFrameType frameType = CropFrameType::None;
  // The growth stage at which the crop becomes harvestable.
  std::int32_t growthMax = 3;

  // From this stage on a ripe crop shows its notice beside the harvestable mark.
  int NoticeStage() const { return growthMax + HarvestExtension; }
  int WitheredStage() const { return growthMax + HarvestExtension + 1; }

  static void Describe(engine::Describer<FieldItemCropType>& d) {
    FieldItemTypeData::Describe(d);
    d.Field("cropType", &FieldItemCropType::cropType);
    d.Field("frameType", &FieldItemCropType::frameType);
    d.Field("growthMax", &FieldItemCropType::growthMax);
  }
};

class FieldItemFishTankType : public FieldItemTypeData {
 public:
  FishTankType fishTankType = FishTankType::None;

  static void Describe(engine::Describer<FieldItemFishTankType>& d) {
    FieldItemTypeData::Describe(d);
    d.Field("fishTankType", &FieldItemFishTankType::fishTankType);
  }
};

class FieldItemCoconutType : public FieldItemTypeData {
 public:
  CoconutType coconutType = CoconutType::None;

  static void Describe(engine::Describer<FieldItemCoconutType>& d) {
    FieldItemTypeData::Describe(d);
    d.Field("coconutType", &FieldItemCoconutType::coconutType);
  }
};

}  // namespace CorvatApp::Harvest
