#pragma once
// The coconut layer: owns every coconut cell of a beach stage: those the
// stage's map lays out at the start, and those the beach's hazard drops. A
// coconut landing on coconuts turns their whole group to juice and goes; on
// anything else it strikes the occupant and then lies on the cell, unless
// the occupant stays (the dust box, an unbreakable obstacle), when it bursts
// and leaves the cell as it was. Coconuts of one kind link and merge like
// every item; only juice is harvested, and nothing respawns.

#include <memory>
#include <string>

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/scene/ref.h"
#include "framework/field/creators/field_creator_base.h"
#include "framework/field/layer/field_layer_base.h"
#include "framework/field/objects/field_item_prefabs.h"
#include "framework/layers/harvest/field_throw_object.h"
#include "framework/layers/harvest/harvestable_layer.h"
#include "framework/layers/harvest/map_item_thrower.h"
#include "framework/layers/hiteffect/gimmick_affecter.h"

namespace CorvatApp::Harvest {

class FieldCellItemThrower;
class FieldCoconutObject;
class FieldItemData;
class FieldThrowObjectPoolHolder;
class GameData;
class HarvestItemThrower;
class PickUpItemThrower;
class StageLayerHolder;
class StageMapInfo;

class CoconutMapItemThrower : public MapItemThrower {
 public:
  explicit CoconutMapItemThrower(HarvestItemThrower& thrower);
  ~CoconutMapItemThrower() override;
  void Throw(GameData& gameData, const LinkedFieldCellData& linkedData, int playerID);
  void ThrowPickUpItem(GameData& gameData, const PickUpCellData& pickUpData, int playerID);

 private:
  std::unique_ptr<FieldCellItemThrower> fieldCellThrower;
  std::unique_ptr<PickUpItemThrower> pickUpItemThrower;
};

class CoconutFieldCreator : public FieldCreator {
 public:
  engine::Ref<FieldThrowObjectPoolHolder> throwObjPool;

  bool IsCreatable(const FieldItemData* item) const override;
  void SetUpObject(FieldGameObject& fieldObj) override;

  static void Describe(engine::Describer<CoconutFieldCreator>& d);
};

class FieldCoconutLayer : public FieldLayerBase, public IHarvestableLayer, public ICellGimmickApplyer {
 public:
  // Harvesting a juice block of this side earns the big-juice achievement.
  static constexpr int BigJuiceRank = 5;

  std::string harvestSE = "SE_012";
  std::string largeHarvestSE = "SE_013";
  std::string growSE = "SE_006";
  std::string largeGrowSE = "SE_007";

  const FieldItemData* coconutItem = nullptr;
  const FieldItemData* juiceItem = nullptr;
  // Authored beside the others for the result screens; the harvest records
  // take the juice block's own item.
  const FieldItemData* harvestedItem = nullptr;
  engine::Ref<CoconutFieldCreator> fieldCreator;
  engine::Ref<HarvestItemThrower> thrower;

  FieldCoconutLayer();
  ~FieldCoconutLayer() override;

  // Every play, from the layer holder.
  void SetUp(GameData& gameData, StageMapInfo& mapInfo, StageLayerHolder& layerHolder);

  void UpdateLayer(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) override;
  bool CanPickUp(const FieldCellData&) override { return true; }
  // The coconuts and juice that the stage's map lays out. A beach may open
  // with a grove: on a calm beach with one player a coconut falls every 5 to
  // 8 s, some 12 to 20 in a stage of 100 s, short of the 25 that the biggest
  // juice block, five by five, takes, and with it the achievement for that
  // block. Stormier or longer stages drop more.
  void CreateLayerData() override;
  void CreateField(bool isAnimation) override;
  bool IsTypeEqual(ItemType itemType) const override { return itemType == ItemType::Coconut; }
  void Initialize() override;

  void Harvest(engine::Vec2i harvestOffset, int playerID) override;
  void HarvestPickUpObject(const PickUpCellData& pickUpData, int playerID) override;
  bool IsHarvestable(engine::Vec2i offset) override;
  void ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i affectOffset, engine::Vec3 affecterPos) override;

  // A falling coconut has reached the cell at `offset`.
  void AddCoconut(engine::Vec2i offset, FieldCoconutObject& coconutObj);

  static bool IsCoconutItem(const FieldItemData* item);
  static void Describe(engine::Describer<FieldCoconutLayer>& d);

 private:
  FieldCellDataMap& DataMap() const;
  FieldGameObjectMap& ObjMap() const;
  // Relink and rerank the whole grid, re-create what changed around `offset`, refresh the edges.
  void UpdateField(engine::Vec2i offset);

  GameData* gameData = nullptr;
  StageMapInfo* mapInfo = nullptr;
  StageLayerHolder* layerHolder = nullptr;
  std::unique_ptr<CoconutMapItemThrower> mapItemThrower;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
