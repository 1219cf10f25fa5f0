#pragma once
// The fodder-roll layer: owns every roll cell of a farm stage. Rolls are
// lifted, turned and put down like any item and any two link; they are never
// harvested, but farm animals eat them: a group with an eater cannot be lifted,
// and the last eater takes the group off the field and books its respawn here.
// Hazards break roll blocks; lava pools fill with rolls on underground stages.

#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "framework/field/creators/field_creator_base.h"
#include "framework/field/layer/field_layer_base.h"
#include "framework/field/links/linked_field_cell_data.h"
#include "framework/field/respawn/field_game_object_reserver.h"
#include "framework/field/respawn/linked_respawn_reserver.h"
#include "framework/field/respawn/simple_linked_data.h"
#include "framework/gimmicks/spawn_effect/field_spawn_effect_applyer.h"
#include "framework/layers/hiteffect/gimmick_affecter.h"

namespace CorvatApp::Harvest {

class GameData;
class StageMapInfo;

class FodderRollReserver : public LinkedRespawnReserver {
 public:
  // The shape every respawn takes during fever; may hold more cells than were freed.
  const BlockPatternData* feverPatternData_02 = nullptr;
  const FieldItemData* itemFodderRoll = nullptr;

  // Books one record per respawn shape for the respawnable cells among `cells`.
  void Reserve(FieldCellSpan cells);
  bool CreateRespawnData(RespawnData& data) override;

  static void Describe(engine::Describer<FodderRollReserver>& d);
};

class FodderRollFieldCreator : public FieldCreatorFromFactory {
 public:
  engine::Ref<FodderRollReserver> fodderRollReserver;

  FodderRollReserver* Reserver() const { return fodderRollReserver.Get(); }

  bool IsCreatable(const FieldItemData* item) const override;
  void SetUpObject(FieldGameObject&) override {}
  void SetUp(GameData& gameData, StageMapInfo& mapInfo) override;

  static void Describe(engine::Describer<FodderRollFieldCreator>& d);
};

// Lava pools on underground stages fill with roll cells.
class FodderRollSpawnEffectApplyer : public FieldSpawnEffectApplyer {
 public:
  FieldCellPtr SpawnCellData(const FieldItemData* item, engine::Vec2i offset) override;

  static void Describe(engine::Describer<FodderRollSpawnEffectApplyer>&) {}
};

class FieldFodderRollLayer : public FieldLayerBase, public IRespawnReserver, public ICellGimmickApplyer {
 public:
  struct GrowResult {
    bool isChain = false;
    bool isLarge = false;
  };

  std::string growSE = "SE_006";
  std::string largeGrowSE = "SE_007";
  engine::Ref<FodderRollFieldCreator> fieldCreator;
  engine::Ref<FodderRollSpawnEffectApplyer> spawnEffectApplyer;

  // Every play, the fourth layer set up.
  void SetUp(GameData& gameData, StageMapInfo& mapInfo);

  void UpdateLayer(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) override;
  bool CanPickUp(const FieldCellData& cell) override;
  void CreateLayerData() override;
  void CreateField(bool isAnimation) override;
  bool IsTypeEqual(ItemType itemType) const override { return itemType == ItemType::FodderRoll; }
  void Initialize() override;
  FieldCreatorBase* GetCreator() override { return fieldCreator.Get(); }

  FieldGameObjectReserver* Reserver() override;
  void ReserveRespawn(FieldCellSpan cells) override;
  void ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i affectOffset, engine::Vec3 affecterPos) override;

  // Some cell of the group has an animal eating at it.
  static bool IsExsistsEatingAnimal(const LinkedFieldCellData* group);
  const GrowResult& LastGrowResult() const { return growResult; }

  static void Describe(engine::Describer<FieldFodderRollLayer>& d);

 private:
  FieldCellDataMap& DataMap() const;
  void LavaGrowProc(const LinkedFieldCellData& group, engine::Vec2i putDownOffset, int count0);
  void PlayGrowSE() const;
  void OnRespawnProc(SimpleLinkedData& respawn);

  StageMapInfo* mapInfo = nullptr;
  GrowResult growResult;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
