/*
 * Answers lookups over authored item lists: crops by kind and stage, fish by kind, and visual
 * presets by item or pose label. Crop and preset searches walk their lists in order, so the first
 * match wins, while fish go through a map built once. Null list entries are skipped in these
 * searches and in building that map. A failed lookup gives null, which callers have to handle.
 */
#include "framework/field/objects/field_item_catalogues.h"

#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "framework/extenstions.h"
#include "framework/field/items/field_item_data.h"

namespace CorvatApp::Harvest {

void FieldItemCropDataHolder::Describe(engine::Describer<FieldItemCropDataHolder>& d) {
  // The list is not marked Required; while it is empty, the crop lookups return null.
  d.Field("cropItemList", &FieldItemCropDataHolder::cropItemList);
  d.Field("emptyCropItem", &FieldItemCropDataHolder::emptyCropItem).Required();
  d.Field("witheredItem", &FieldItemCropDataHolder::witheredItem).Required();
}

const FieldItemCrop* FieldItemCropDataHolder::GetCropItem(CropType cropType, int growthStage) const {
  for (const FieldItemCrop* item : cropItemList) {
    if (item && item->GetCropType() == cropType && item->GrowthStage() == growthStage) return item;
  }
  return nullptr;
}

const FieldItemCrop* FieldItemCropDataHolder::GetRandomCropItem(int growthStage) const {
  // The draw is over kinds, not list entries, so a kind with many listed stages is no likelier.
  // The result is null if the drawn kind lacks this stage.
  const int kind = engine::Random::Rules().Range(0, FieldItemCropType::CropTypeCount);
  return GetCropItem(static_cast<CropType>(kind), growthStage);
}

const FieldItemCrop* FieldItemCropDataHolder::GetHarvestableCropItem(CropType cropType) const {
  for (const FieldItemCrop* item : cropItemList) {
    if (!item || item->GetCropType() != cropType) continue;
    // Whichever stage is listed first leads to the kind's type data, and its growthMax selects the
    // ripe item: with growthMax 4, finding stage 1 first still returns stage 4. The search ends at
    // this first item, even when the cast or the second lookup gives null.
    const auto* kind = dynamic_cast<const FieldItemCropType*>(item->TypeData());
    return kind ? GetCropItem(cropType, kind->growthMax) : nullptr;
  }
  return nullptr;
}

void FieldItemFishDataHolder::Describe(engine::Describer<FieldItemFishDataHolder>& d) {
  d.Field("fishItemList", &FieldItemFishDataHolder::fishItemList);
  d.Field("emptyTankItem", &FieldItemFishDataHolder::emptyTankItem).Required();
  d.Field("harvestedTankItem", &FieldItemFishDataHolder::harvestedTankItem).Required();
}

// Only the holder's address is kept, so the holder must outlive the dictionary.
FieldItemFishDataDictionary::FieldItemFishDataDictionary(const FieldItemFishDataHolder& holder) : dataHolder_(&holder) {
  for (const FieldItemFish* fish : holder.fishItemList) {
    // emplace leaves an existing key alone, so the first fish listed for a kind is kept.
    if (fish) dictionary_.emplace(fish->TypeData(), fish);
  }
}

const FieldItemFish* FieldItemFishDataDictionary::GetItem(const FieldItemTypeData* kind) const {
  auto it = dictionary_.find(kind);
  return it == dictionary_.end() ? nullptr : it->second;
}

const FieldItemFish* FieldItemFishDataDictionary::GetRandomFishInType(
    std::span<const FieldItemTypeData* const> kinds) const {
  // An empty list means no restriction on kind. Otherwise a kind listed twice is twice as likely,
  // and one missing from the catalogue yields null.
  if (kinds.empty()) {
    const auto& all = dataHolder_->fishItemList;
    return all.empty() ? nullptr : Extenstions::GetRandom(all);
  }
  return GetItem(Extenstions::GetRandom(kinds));
}

FieldItemStructureData::Record::Record(const engine::SceneObject& transform, std::string label)
    : stateLabel(std::move(label)),
      position(transform.LocalPosition()),
      rotation(transform.LocalRotation()),
      scale(transform.LocalScale()) {}

void FieldItemStructureData::Record::Describe(engine::Describer<Record>& d) {
  d.Field("stateLabel", &Record::stateLabel);
  d.Field("position", &Record::position);
  d.Field("rotation", &Record::rotation);
  d.Field("scale", &Record::scale);
}

void FieldItemStructureData::Describe(engine::Describer<FieldItemStructureData>& d) {
  d.Field("items", &FieldItemStructureData::items);
  d.Field("icon", &FieldItemStructureData::icon).Required();
  d.Field("stateRecordList", &FieldItemStructureData::stateRecordList);
}

// The result points into stateRecordList, so changing that list can invalidate it.
const FieldItemStructureData::Record* FieldItemStructureData::GetRecord(std::string_view stateLabel) const {
  for (const Record& r : stateRecordList) {
    if (r.stateLabel == stateLabel) return &r;
  }
  return nullptr;
}

void FieldItemStructureDataList::Describe(engine::Describer<FieldItemStructureDataList>& d) {
  d.Field("structureDataList", &FieldItemStructureDataList::structureDataList);
}

const FieldItemStructureData* FieldItemStructureDataList::Find(const FieldItemData* item) const {
  for (const FieldItemStructureData* preset : structureDataList) {
    if (!preset) continue;
    for (const FieldItemData* i : preset->items) {
      // Items match by address, not by content.
      if (i == item) return preset;
    }
  }
  return nullptr;
}

}  // namespace CorvatApp::Harvest
