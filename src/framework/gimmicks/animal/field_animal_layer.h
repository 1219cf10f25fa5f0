#pragma once
// The field layer of the farm animals. It holds no cells: at every play it
// lays the navigation mesh over the field, makes the animals the stage lists
// at their cells and starts them when play begins. It answers the stage's
// harvest questions for ready produce near a cell, refuses a put-down onto a
// cell an animal stands on, and owns the meals' updater and the avoidance
// priorities that keep walking animals from pushing standing ones.

#include <map>
#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "engine/nav/nav_mesh.h"
#include "engine/rx/disposable.h"
#include "engine/scene/ref.h"
#include "framework/field/layer/field_layer_base.h"
#include "framework/gimmicks/animal/field_animal.h"
#include "framework/layers/harvest/harvestable_layer.h"

namespace CorvatApp::Harvest {

class AnimalEatConditionUpdater;
class FieldCellDataMap;
class FieldGameObjectMap;
class FieldItemPrefabDictionary;
class GameDataPlayableData;
class HarvestItemThrower;

class FieldAnimalPriorityManager : public engine::Component {
 public:
  static constexpr int BasePriority = 50;
  static constexpr int PriorityInterval = 10;
  static constexpr FieldAnimal::AnimalType AnimalHierarchy[] = {
      FieldAnimal::AnimalType::Cow, FieldAnimal::AnimalType::Donkey, FieldAnimal::AnimalType::Sheep,
      FieldAnimal::AnimalType::Chicken};

  void Initialize();
  void SetUp(const std::vector<engine::Ref<FieldAnimal>>& animalList);
  int GetBasePriority(FieldAnimal::AnimalType animalType) const;

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<FieldAnimalPriorityManager>&) {}

 private:
  void SetAnimalPriority(const std::vector<engine::Ref<FieldAnimal>>& animalList, FieldAnimal::AnimalType animalType);

  engine::rx::Disposables disposables{this};
  std::map<FieldAnimal::AnimalType, int> priorityDictionary;
};

class FieldAnimalLayer : public FieldLayerBase, public IHarvestableLayer {
 public:
  // How the animals' navigation mesh is cut from the field's ground.
  static engine::NavMeshSettings GroundSettings();
  std::string harvestSE = "SE_012";
  engine::Ref<HarvestItemThrower> thrower;
  engine::Ref<FieldAnimalPriorityManager> priorityManager;
  engine::Ref<AnimalEatConditionUpdater> conditionUpdater;
  const GameDataPlayableData* playableData = nullptr;
  engine::Ref<FieldItemPrefabDictionary> prefabHolder;

  HarvestItemThrower* Thrower() const;
  FieldCellDataMap& DataMap() const;
  FieldGameObjectMap& ObjMap() const;
  const std::vector<engine::Ref<FieldAnimal>>& Animals() const { return animalList; }

  // From the layer holder's set-up, between the obstacle and fodder-roll layers.
  void SetUp(GameData& gameData, StageMapInfo& mapInfo, const PlayerList* playerList);
  // From the layer holder's put-down test, after its own cell tests.
  bool CanPutDown(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) const;

  void UpdateLayer(const PickUpCellData&, engine::Vec2i) override {}
  bool CanPickUp(const FieldCellData&) override { return true; }
  void CreateLayerData() override {}
  // Lays the navigation mesh and makes the stage's animals.
  void CreateField(bool isAnimation) override;
  bool IsTypeEqual(ItemType itemType) const override { return itemType == ItemType::AnimalSpawned; }
  void Initialize() override;

  void Harvest(engine::Vec2i harvestOffset, int playerID) override;
  // Produce never lies on the field, so no carried group is ever the animals'.
  void HarvestPickUpObject(const PickUpCellData&, int) override {}
  bool IsHarvestable(engine::Vec2i harvestOffset) override;

  void OnDestroy() override;
  static void Describe(engine::Describer<FieldAnimalLayer>& d);

 private:
  void ClearAnimals();
  void BuildNavMesh();
  bool IsHarvestableDistance(const FieldAnimal& animal, engine::Vec2i offset) const;
  bool IsAnimalOnCells(const FieldAnimal& animal, FieldCellSpan cells, engine::Vec2i offsetSub) const;

  GameData* gameData = nullptr;
  StageMapInfo* mapInfo = nullptr;
  const PlayerList* playerList = nullptr;
  std::vector<engine::Ref<FieldAnimal>> animalList;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
