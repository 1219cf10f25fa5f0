#pragma once
// Which object template shows an item, and which template a farm animal
// walks in: the authored catalogue and the lookup that the template-based
// creators and the animal layer use.

#include <map>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/scene/component.h"

namespace engine {
class ObjectTemplate;
}

namespace CorvatApp::Harvest {

class FieldItemData;

// A farm-animal definition; the animal layer reads its tuning.
class FieldAnimalData : public engine::DataAsset {
 public:
  static void Describe(engine::Describer<FieldAnimalData>&) {}
};

// One catalogue row: an item and the template of its object (a FieldGameObject at the root).
class FieldItemPrefabs : public engine::DataAsset {
 public:
  const FieldItemData* itemData = nullptr;
  const engine::ObjectTemplate* prefab = nullptr;

  const FieldItemData* ItemData() const { return itemData; }
  const engine::ObjectTemplate* Prefab() const { return prefab; }

  static void Describe(engine::Describer<FieldItemPrefabs>& d);
};

class FieldAnimalPrefabs : public engine::DataAsset {
 public:
  const FieldAnimalData* animalData = nullptr;
  const engine::ObjectTemplate* prefab = nullptr;

  const FieldAnimalData* AnimalData() const { return animalData; }
  const engine::ObjectTemplate* Prefab() const { return prefab; }

  static void Describe(engine::Describer<FieldAnimalPrefabs>& d);
};

class FieldItemPrefabsHolder : public engine::DataAsset {
 public:
  std::vector<const FieldItemPrefabs*> prefabsDataList;
  std::vector<const FieldAnimalPrefabs*> animalPrefabsDataList;

  static void Describe(engine::Describer<FieldItemPrefabsHolder>& d);
};

class FieldItemPrefabDictionary : public engine::Component {
 public:
  const FieldItemPrefabsHolder* prefabHolder = nullptr;

  // Null for an item or animal without a row.
  const engine::ObjectTemplate* GetPrefab(const FieldItemData* item);
  const engine::ObjectTemplate* GetPrefab(const FieldAnimalData* data);

  void OnCreate() override;
  static void Describe(engine::Describer<FieldItemPrefabDictionary>& d);

 private:
  void BuildItemDictionary();
  void BuildAnimalDictionary();

  // Keyed by address, which is how data assets compare; never walked.
  std::map<const FieldItemData*, const engine::ObjectTemplate*> itemPrefabDictionary_;
  std::map<const FieldAnimalData*, const engine::ObjectTemplate*> animalPrefabDictionary_;
  bool itemBuilt_ = false;
  bool animalBuilt_ = false;
};

}  // namespace CorvatApp::Harvest
