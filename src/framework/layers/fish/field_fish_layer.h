#pragma once
// The fish layer: owns every fish tank cell. Tanks are empty or hold one kind
// of fish. A put-down next to tanks links them, lets fish spread from filled
// tanks into the empty ones touching them and restarts the group's waiting;
// a filled group that waits too long escapes; filled groups are harvested by
// carrying them to the cage, by the fever box on the field, or by a pad
// player's fishing; hazards break tanks; freed cells come back as the tanks
// they were made as.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "framework/field/creators/field_creator_base.h"
#include "framework/field/grid/ordered_set.h"
#include "framework/field/layer/field_layer_base.h"
#include "framework/field/links/linked_field_cell_data.h"
#include "framework/field/respawn/field_game_object_reserver.h"
#include "framework/field/respawn/linked_respawn_reserver.h"
#include "framework/field/respawn/simple_linked_data.h"
#include "framework/gimmicks/spawn_effect/field_spawn_effect_applyer.h"
#include "framework/layers/fish/fish_cell_data.h"
#include "framework/layers/harvest/harvestable_layer.h"
#include "framework/layers/harvest/map_item_thrower.h"
#include "framework/layers/hiteffect/gimmick_affecter.h"
#include "framework/stage/tuning/game_data_time_data.h"

namespace CorvatApp::Harvest {

class FieldCellItemThrower;
class FieldFishingProc;
class FieldFishingProcUpdater;
class FieldItemFish;
class FieldItemFishDataDictionary;
class FieldItemFishDataHolder;
class FieldItemTypeData;
class GameData;
class HarvestItemThrower;
class PickUpItemThrower;
class StageMapInfo;

// The fish layer's harvest batches: a group on the field, a carried group, or
// the blocks one fishing player caught.
class FishMapItemThrower : public MapItemThrower {
 public:
  explicit FishMapItemThrower(HarvestItemThrower& thrower);
  ~FishMapItemThrower() override;
  void ThrowItem(GameData& gameData, const LinkedFieldCellData& group, int playerID);
  void ThrowPickUpItem(GameData& gameData, const PickUpCellData& pickUpData, int playerID);
  void ThrowItem(GameData& gameData, FieldFishingProc& proc);

 private:
  std::unique_ptr<FieldCellItemThrower> fieldCellThrower;
  std::unique_ptr<PickUpItemThrower> pickUpItemThrower;
  std::vector<HarvestItemPtr> harvestDataList;
};

class FishFieldCreator : public FieldCreatorFromFactory {
 public:
  bool IsCreatable(const FieldItemData* item) const override;
  void SetUpObject(FieldGameObject&) override {}

  static void Describe(engine::Describer<FishFieldCreator>& d);
};

// Lava pools filled with tanks: the new cells are tank cells with their own timer.
class FishSpawnEffectApplyer : public FieldSpawnEffectApplyer {
 public:
  FieldCellPtr SpawnCellData(const FieldItemData* item, engine::Vec2i offset) override;

  static void Describe(engine::Describer<FishSpawnEffectApplyer>&) {}
};

class FieldFishObjectReserver : public LinkedRespawnReserver {
 public:
  // Once per stage scene.
  void Initialize(const FieldItemFishDataDictionary& dictionary) { fishItemDictionary = &dictionary; }

  void Reserve(FieldCellSpan cells);
  // One delay for the whole data; each entry split into respawn shapes.
  void Reserve(const FishReserveData& data);
  bool CreateRespawnData(RespawnData& data) override;

  static void Describe(engine::Describer<FieldFishObjectReserver>& d);

 private:
  const FieldItemFishDataDictionary* fishItemDictionary = nullptr;
  std::vector<const FieldItemTypeData*> respawnTypeList;
};

// Ages the filled groups every Playing frame, drives their objects' states
// and lets a group that waited too long escape.
class FieldFishLayerUpdater : public engine::Component {
 public:
  const GameDataTimeData* timeData = nullptr;

  void SetUp(GameData& gameData, StageMapInfo& mapInfo);
  // One Playing frame; public so that tests can step it.
  void UpdateFrame(float deltaTime);
  engine::rx::Observable<FishReserveData> OnFishCellDestroy() const { return onFishCellDestroy.AsObservable(); }
  const GameDataTimeData::FishTimeData& FishTimeData() const { return fishTimeData; }

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<FieldFishLayerUpdater>& d);

 private:
  void Escape(const LinkedFieldCellPtr& group);

  GameDataTimeData::FishTimeData fishTimeData{};
  GameData* gameData = nullptr;
  StageMapInfo* mapInfo = nullptr;
  engine::rx::Disposables disposables{this};
  std::vector<LinkedFieldCellPtr> escapeLinkList;
  engine::rx::Subject<FishReserveData> onFishCellDestroy;
};

class FieldFishLayer : public FieldLayerBase,
                       public IHarvestableLayer,
                       public IRespawnReserver,
                       public ICellGimmickApplyer {
 public:
  struct GrowResult {
    bool isGrow = false;
    bool isLarge = false;
    bool isHarvestable = false;
  };

  std::string harvestSE = "SE_012";
  std::string largeHarvestSE = "SE_013";
  std::string growSE = "SE_006";
  std::string largeGrowSE = "SE_007";
  std::string harvestableSE = "SE_010";
  std::string largeHarvestableSE = "SE_011";

  engine::Ref<FishFieldCreator> fieldCreator;
  engine::Ref<FieldFishLayerUpdater> layerUpdater;
  const FieldItemFishDataHolder* itemHolder = nullptr;
  const GameDataTimeData* timeData = nullptr;
  engine::Ref<HarvestItemThrower> thrower;
  engine::Ref<FieldFishingProcUpdater> fishingProcUpdater;
  // Absent on scenes whose stages have no lava pools.
  engine::Ref<FishSpawnEffectApplyer> spawnEffectApplyer;
  engine::Ref<FieldFishObjectReserver> fishReserver;

  FieldFishLayer();
  ~FieldFishLayer() override;

  // Every play, as the fifth layer.
  void SetUp(GameData& gameData, StageMapInfo& mapInfo);

  void UpdateLayer(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) override;
  bool CanPickUp(const FieldCellData& cell) override;
  void CreateLayerData() override;
  void CreateField(bool isAnimation) override;
  bool IsTypeEqual(ItemType itemType) const override { return itemType == ItemType::FishTank; }
  void Initialize() override;
  FieldCreatorBase* GetCreator() override { return fieldCreator.Get(); }
  void OnFever() override;

  void Harvest(engine::Vec2i harvestOffset, int playerID) override;
  void HarvestPickUpObject(const PickUpCellData& pickUpData, int playerID) override;
  bool IsHarvestable(engine::Vec2i offset) override;
  FieldGameObjectReserver* Reserver() override { return fishReserver.Get(); }
  void ReserveRespawn(FieldCellSpan cells) override;
  void ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i affectOffset, engine::Vec3 affecterPos) override;

  // An empty tank item: the cells take the fish of the priority filled tank beside them.
  void LinkSpawn(const FieldItemFish* fishItem, FieldCellSpan cells);
  // Starts a pad player's fishing on the group at the cell; `player` must
  // implement IFishingPlayer. Null when it does not.
  std::shared_ptr<FieldFishingProc> HarvestProc(engine::Component& player, engine::Vec2i harvestOffset);

  const GrowResult& LastGrowResult() const { return growResult; }
  FieldCellDataMap& DataMap() const;
  FieldGameObjectMap& ObjMap() const;

  static void Describe(engine::Describer<FieldFishLayer>& d);

 private:
  void LavaGrowProc(const LinkedFieldCellData& group, engine::Vec2i putDownOffset);
  void SpreadAmong(const FieldItemData* item, const LinkedFieldCellData& group);
  void FoldGrowResult(const LinkedFieldCellData& group);
  void PlayGrowSE() const;
  void OnRespawnProc(SimpleLinkedData& respawn);
  void HarvestFishing(FieldFishingProc& proc);
  std::vector<const FieldItemTypeData*>& NextRankFishTypes();

  GameData* gameData = nullptr;
  StageMapInfo* mapInfo = nullptr;
  std::unique_ptr<FishMapItemThrower> mapItemThrower;
  std::unique_ptr<FieldItemFishDataDictionary> fishItemDictionary;
  engine::rx::Disposables disposables{this};
  OrderedSet<FieldCellData> interactFishList;
  OrderedSet<LinkedFieldCellData> interactGroupList;
  std::vector<const FieldItemTypeData*> feverTypeList;
  GrowResult growResult;
};

}  // namespace CorvatApp::Harvest
