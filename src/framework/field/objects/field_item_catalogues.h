#pragma once
// The item catalogues through which the layers grow, ripen and respawn items
// (every crop by kind and growth stage, every fish), and the visual presets
// that crop objects take their picture and named poses from.

#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "framework/field/items/item_enums.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine

namespace CorvatApp::Harvest {

class FieldItemCrop;
class FieldItemData;
class FieldItemFish;
class FieldItemTypeData;

class FieldItemCropDataHolder : public engine::DataAsset {
 public:
  std::vector<const FieldItemCrop*> cropItemList;
  const FieldItemCrop* emptyCropItem = nullptr;
  const FieldItemCrop* witheredItem = nullptr;

  const FieldItemCrop* EmptyCropItem() const { return emptyCropItem; }
  const FieldItemCrop* WitheredCropItem() const { return witheredItem; }
  // The first listed item of that kind and stage; null when the list lacks the pair.
  const FieldItemCrop* GetCropItem(CropType cropType, int growthStage) const;
  // A kind drawn evenly from all twelve, at that stage.
  const FieldItemCrop* GetRandomCropItem(int growthStage) const;
  // The kind's item at its growthMax: just ripe. Null when the list has no item of the kind.
  const FieldItemCrop* GetHarvestableCropItem(CropType cropType) const;

  static void Describe(engine::Describer<FieldItemCropDataHolder>& d);
};

class FieldItemFishDataHolder : public engine::DataAsset {
 public:
  std::vector<const FieldItemFish*> fishItemList;
  const FieldItemFish* emptyTankItem = nullptr;
  const FieldItemFish* harvestedTankItem = nullptr;

  const std::vector<const FieldItemFish*>& FishItemList() const { return fishItemList; }
  const FieldItemFish* EmptyTankItem() const { return emptyTankItem; }
  const FieldItemFish* HarvestedTankItem() const { return harvestedTankItem; }

  static void Describe(engine::Describer<FieldItemFishDataHolder>& d);
};

// The fish items by kind; made by the fish layer when it is initialised.
class FieldItemFishDataDictionary {
 public:
  explicit FieldItemFishDataDictionary(const FieldItemFishDataHolder& holder);

  // Null for a kind the catalogue lacks.
  const FieldItemFish* GetItem(const FieldItemTypeData* kind) const;
  // Any fish for an empty list; else the fish of a kind drawn evenly from the list.
  const FieldItemFish* GetRandomFishInType(std::span<const FieldItemTypeData* const> kinds) const;
  const FieldItemFishDataHolder& DataHolder() const { return *dataHolder_; }

 private:
  const FieldItemFishDataHolder* dataHolder_;
  std::map<const FieldItemTypeData*, const FieldItemFish*> dictionary_;
};

// The picture and named poses shared by a group of crop items.
class FieldItemStructureData : public engine::DataAsset {
 public:
  struct Record {
    std::string stateLabel;
    engine::Vec3 position{0};
    engine::Quat rotation{1, 0, 0, 0};
    engine::Vec3 scale{1};

    Record() = default;
    // The object's local position, rotation and scale under that label.
    Record(const engine::SceneObject& transform, std::string label);

    static void Describe(engine::Describer<Record>& d);
  };

  std::vector<const FieldItemData*> items;
  const engine::Sprite* icon = nullptr;
  std::vector<Record> stateRecordList;

  const std::vector<const FieldItemData*>& Items() const { return items; }
  const engine::Sprite* Icon() const { return icon; }
  // Null when no pose has that label.
  const Record* GetRecord(std::string_view stateLabel) const;

  static void Describe(engine::Describer<FieldItemStructureData>& d);
};

class FieldItemStructureDataList : public engine::DataAsset {
 public:
  std::vector<const FieldItemStructureData*> structureDataList;

  const std::vector<const FieldItemStructureData*>& StructureDataList() const { return structureDataList; }
  void SetStructureDataList(std::vector<const FieldItemStructureData*> list) { structureDataList = std::move(list); }
  // The preset that lists the item; null when none does.
  const FieldItemStructureData* Find(const FieldItemData* item) const;

  static void Describe(engine::Describer<FieldItemStructureDataList>& d);
};

}  // namespace CorvatApp::Harvest
