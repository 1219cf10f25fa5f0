/*
 * Turns the two authored row lists into address-keyed maps, one for items and one for animals, and
 * answers template lookups from them. Each map has its own built flag: OnCreate fills both if a
 * holder is already set, otherwise a lookup made after the holder is assigned fills the map it
 * needs. Once its flag is up a map is not rebuilt, so later changes to the holder or its rows go
 * unseen.
 */
#include "framework/field/objects/field_item_prefabs.h"

#include "engine/content/object_tree.h"
#include "engine/core/log.h"
#include "framework/field/items/field_item_data.h"

namespace CorvatApp::Harvest {

void FieldItemPrefabs::Describe(engine::Describer<FieldItemPrefabs>& d) {
  d.Field("itemData", &FieldItemPrefabs::itemData).Required();
  d.Field("prefab", &FieldItemPrefabs::prefab).Required();
}

void FieldAnimalPrefabs::Describe(engine::Describer<FieldAnimalPrefabs>& d) {
  d.Field("animalData", &FieldAnimalPrefabs::animalData).Required();
  d.Field("prefab", &FieldAnimalPrefabs::prefab).Required();
}

void FieldItemPrefabsHolder::Describe(engine::Describer<FieldItemPrefabsHolder>& d) {
  d.Field("prefabsDataList", &FieldItemPrefabsHolder::prefabsDataList);
  d.Field("animalPrefabsDataList", &FieldItemPrefabsHolder::animalPrefabsDataList);
}

void FieldItemPrefabDictionary::Describe(engine::Describer<FieldItemPrefabDictionary>& d) {
  d.Field("prefabHolder", &FieldItemPrefabDictionary::prefabHolder).Required();
}

void FieldItemPrefabDictionary::OnCreate() {
  if (!itemBuilt_) BuildItemDictionary();
  if (!animalBuilt_) BuildAnimalDictionary();
}

// Not const, because a lookup may build the map. A null item finds nothing, since rows without an
// item are left out.
const engine::ObjectTemplate* FieldItemPrefabDictionary::GetPrefab(const FieldItemData* item) {
  if (!itemBuilt_) BuildItemDictionary();
  auto it = itemPrefabDictionary_.find(item);
  return it == itemPrefabDictionary_.end() ? nullptr : it->second;
}

const engine::ObjectTemplate* FieldItemPrefabDictionary::GetPrefab(const FieldAnimalData* data) {
  if (!animalBuilt_) BuildAnimalDictionary();
  auto it = animalPrefabDictionary_.find(data);
  return it == animalPrefabDictionary_.end() ? nullptr : it->second;
}

// Without a catalogue yet there is nothing to build; the first lookup after it is set builds it.
void FieldItemPrefabDictionary::BuildItemDictionary() {
  itemPrefabDictionary_.clear();
  if (!prefabHolder) return;
  // Raised only past the holder check, so a call made too early leaves the map open to a later
  // build; an empty list still counts as built.
  itemBuilt_ = true;
  for (const FieldItemPrefabs* row : prefabHolder->prefabsDataList) {
    if (!row || !row->itemData) continue;
    // The first row stands; a second one for the same item is an authoring fault.
    if (!itemPrefabDictionary_.emplace(row->itemData, row->prefab).second)
      engine::Log::Error("field: the item '{}' has two object templates", row->itemData->AssetName());
  }
}

void FieldItemPrefabDictionary::BuildAnimalDictionary() {
  animalPrefabDictionary_.clear();
  if (!prefabHolder) return;
  animalBuilt_ = true;
  for (const FieldAnimalPrefabs* row : prefabHolder->animalPrefabsDataList) {
    if (!row || !row->animalData) continue;
    // emplace leaves an existing key alone: with rows A then B for one animal, A's template stays
    // and B is only logged.
    if (!animalPrefabDictionary_.emplace(row->animalData, row->prefab).second)
      engine::Log::Error("field: the animal '{}' has two object templates", row->animalData->AssetName());
  }
}

}  // namespace CorvatApp::Harvest
