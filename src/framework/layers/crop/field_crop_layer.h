#pragma once
// The crop layer: owns every crop cell. It builds the crops from the stage
// map; a put-down next to groups of the same crop grows them all one stage
// past the highest of them (ripening, then withering); ripe groups are
// harvested by throwing their blocks to the cage, withered ones are delivered
// at once; fever ripens everything; freed cells are reserved for respawn and
// a respawned crop takes its neighbours' stage.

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
#include "framework/layers/harvest/harvestable_layer.h"
#include "framework/layers/hiteffect/gimmick_affecter.h"
#include "framework/stage/tuning/game_data_gimmick_data.h"

namespace CorvatApp::Harvest {

class CropMapItemThrower;
class FieldItemCrop;
class FieldItemCropDataHolder;
class FieldItemTypeData;
class GameData;
class HarvestItemThrower;
class ISpawnAreaFiller;
class StageMapInfo;

class FieldCropObjectReserver : public LinkedRespawnReserver {
 public:
  const FieldItemCropDataHolder* itemHolder = nullptr;

  void Reserve(FieldCellSpan cells);
  // A crop at its first stage, of a kind of the list (any kind for none).
  const FieldItemCrop* GetRespawnCrop(const std::vector<const FieldItemTypeData*>& list) const;
  bool CreateRespawnData(RespawnData& data) override;

  static void Describe(engine::Describer<FieldCropObjectReserver>& d);

 private:
  std::vector<const FieldItemTypeData*> respawnTypeList;
};

class CropFieldCreator : public FieldCreatorFromFactory {
 public:
  engine::Ref<FieldCropObjectReserver> reserver;

  FieldCropObjectReserver* Reserver() const { return reserver.Get(); }

  bool IsCreatable(const FieldItemData* item) const override;
  void SetUpObject(FieldGameObject&) override {}
  void SetUp(GameData& gameData, StageMapInfo& mapInfo) override;

  static void Describe(engine::Describer<CropFieldCreator>& d);
};

class FieldCropLayer : public FieldLayerBase,
                       public IHarvestableLayer,
                       public IRespawnReserver,
                       public ICellGimmickApplyer {
 public:
  class GrowResult {
   public:
    bool isGrow = false;
    bool isLarge = false;
    bool isWithered = false;
    bool isHarvestable = false;
    void Clear() { isGrow = isLarge = isWithered = isHarvestable = false; }
  };

  std::string harvestSE = "SE_012";
  std::string largeHarvestSE = "SE_013";
  std::string witheredHarvestSE = "SE_060";
  std::string growSE = "SE_006";
  std::string largeGrowSE = "SE_007";
  std::string harvestableSE = "SE_008";
  std::string largeHarvestableSE = "SE_009";
  std::string witheredSE = "SE_020";

  engine::Ref<CropFieldCreator> fieldCreator;
  const FieldItemCropDataHolder* itemHolder = nullptr;
  engine::Ref<HarvestItemThrower> thrower;
  // A component that implements ISpawnAreaFiller: the lava pools of underground stages; may be absent.
  engine::Ref<engine::Component> spawnEffectApplyer;

  FieldCropLayer();
  ~FieldCropLayer() override;

  FieldCellDataMap& DataMap() const;
  FieldGameObjectMap& ObjMap() const;
  const GrowResult& LastGrowResult() const { return growResult; }

  // Every play.
  void SetUp(GameData& gameData, StageMapInfo& mapInfo);

  void UpdateLayer(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) override;
  bool CanPickUp(const FieldCellData&) override { return true; }
  void CreateLayerData() override;
  void CreateField(bool isAnimation) override;
  bool IsTypeEqual(ItemType itemType) const override { return itemType == ItemType::Crop; }
  void Initialize() override;
  FieldCreatorBase* GetCreator() override { return fieldCreator.Get(); }
  void OnFever() override;

  void Harvest(engine::Vec2i harvestOffset, int playerID) override;
  void HarvestPickUpObject(const PickUpCellData& pickUpData, int playerID) override;
  bool IsHarvestable(engine::Vec2i offset) override;
  FieldGameObjectReserver* Reserver() override;
  void ReserveRespawn(FieldCellSpan cells) override;
  // A hazard strikes the block at `offset`: its object shows the hit, the block goes.
  void ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i offset, engine::Vec3 affecterPos) override;

  // The growth of a put-down: `cells` and every listed group take one item.
  void LinkGrowProc(FieldCellSpan cells, const FieldItemCrop* cropItem, const OrderedSet<LinkedFieldCellData>& list,
                    int additionalGrowStage);
  void GrowCrop(const LinkedFieldCellData& group, int additionalGrowStage);
  static int GetMaxGrowthStage(const OrderedSet<LinkedFieldCellData>& list);

  static void Describe(engine::Describer<FieldCropLayer>& d);

 private:
  const FieldItemCrop* GrownItem(const FieldItemCrop* cropItem, int stage, int additionalGrowStage) const;
  void CalcGrowResult(const LinkedFieldCellData* group, GrowResult& result) const;
  void PlayGrowSE(const GrowResult& result) const;
  static void SetCropItem(FieldCellSpan cells, const FieldItemData* item);
  void LavaGrocProc(const LinkedFieldCellData& group, engine::Vec2i putDownOffset, ISpawnAreaFiller& filler);
  ISpawnAreaFiller* SpawnAreaFiller() const;
  void OnRespawnProc(SimpleLinkedData& respawn);
  void RespawnGrow(FieldCellSpan cells, const FieldItemCrop* item);

  GameData* gameData = nullptr;
  StageMapInfo* mapInfo = nullptr;
  std::unique_ptr<CropMapItemThrower> mapItemThrower;
  engine::rx::Disposables disposables{this};
  GrowResult growResult;
  OrderedSet<LinkedFieldCellData> interactCellList;
};

}  // namespace CorvatApp::Harvest
