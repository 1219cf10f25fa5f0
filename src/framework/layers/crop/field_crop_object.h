#pragma once
// The scene objects that show crop blocks: one pooled object per rank block,
// scaled by the rank, its picture posed by the item's structure record, a
// grid of planter tiles in the crop's frame colour, sparkles when ripe and a
// warning when about to wither, ice on sky stages, and the flying icon it
// hands to the harvest thrower. Returned objects are parked above the field.

#include <map>
#include <memory>
#include <string>

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/scene/ref.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/field/objects/field_item_catalogues.h"
#include "framework/field/panels/field_game_object_fader.h"
#include "framework/field/panels/field_game_object_panel.h"
#include "framework/field/panels/field_object_shaker.h"
#include "framework/field/pool/parked_object_pool.h"
#include "framework/layers/crop/crop_object_hooks.h"
#include "framework/layers/harvest/field_throw_object.h"
#include "framework/layers/harvest/throwable_object.h"
#include "framework/layers/hiteffect/gimmick_affecter.h"
#include "framework/presentation/particle_effects.h"
#include "framework/stage/effects/game_effect_pool_holder.h"

namespace CorvatApp::Harvest {

class FieldCropObjectFactory;
class FieldCropObjectHarvestable;
class FieldItemCrop;
class FieldThrowObjectPoolHolder;
class GameEffectPoolHolder;

// Poses the item's picture by the named records of its structure data.
class StructureDataHolder : public engine::Component {
 public:
  static constexpr const char* StateDefault = "Default";
  static constexpr const char* StateFrozen = "Frozen";

  const FieldItemStructureData* StructureData() const { return structureData; }
  void SetStructureData(const FieldItemStructureData* data) { structureData = data; }
  // The record of that label; all zeros when there is none.
  FieldItemStructureData::Record GetRecord(const std::string& label) const;
  void SetTransform(const std::string& label);

  static void Describe(engine::Describer<StructureDataHolder>&) {}

 private:
  const FieldItemStructureData* structureData = nullptr;
};

class FieldCropPanelHolder : public FieldGameObjectPanelHolder {
 public:
  engine::Ref<FieldGameObjectFader> fader;

  void SetUp() override;
  void ReturnPanels() override;
  void StartFadeOut();
  void SetPanel(engine::Vec2i offset, CropFrameType frameType, PanelEdge edge);

  static void Describe(engine::Describer<FieldCropPanelHolder>& d);
};

class FieldCropObjectHarvestable : public FieldGameObjectPickupable,
                                   public IThrowableObject,
                                   public IEdgePanel,
                                   public IDestroyPanel,
                                   public IFreezableObj,
                                   public IShakeAnimation,
                                   public ICellGimmickApplyer {
 public:
  static constexpr const char* LavaEffectSE = "SE_069";
  static constexpr float DefaultAlpha = 1;
  static constexpr float FrostAlpha = 0.5f;

  engine::Ref<engine::SceneObject> rootParent;
  engine::Ref<engine::SpriteRenderer> cropRenderer;
  engine::Ref<engine::SpriteRenderer> dropShadowRenderer;
  engine::Ref<ParticleSpawnerFromPool> harvestableParticle;
  engine::Ref<ParticleSpawnerFromPool> noticeParticle;
  engine::Ref<StructureDataHolder> transformHolder;
  engine::Ref<FieldObjectShaker> objectShaker;
  engine::Ref<FieldCropPanelHolder> cropPanelHolder;
  // A component of the template that implements IHitEffects; may be absent.
  engine::Ref<engine::Component> hitEffectSpawner;
  // Made under the object on sky stages only.
  Prefab frozenPanelPrefab;

  FieldCropObjectFactory* CropFactory() const { return cropFactory; }
  GameEffectPoolHolder* EffectPoolHolder() const { return effectPoolHolder.Get(); }
  FieldThrowObjectPoolHolder* ThrowObjPoolHolder() const { return throwObjPoolHolder.Get(); }
  void SetPools(FieldCropObjectFactory* factory, GameEffectPoolHolder* effects, FieldThrowObjectPoolHolder* icons);
  const FieldItemCrop* ItemData() const { return itemData; }
  bool HasFrozenPanel() const { return frozenPanel != nullptr; }

  // At every rent.
  void SetUp(const FieldItemStructureData* record, const FieldItemCrop* item);
  void SetCropVisible(bool visible);
  void SetUpEffect();
  void UpdateEffect();
  void Dispose();

  void Initialize() override;
  void DestroySelf() override;
  void OnPickUp() override;
  void OnPutDown() override;
  void OnRotate(int rotAngle) override;
  FieldThrowObject& GetThrowObject() override;
  void OnThrow() override;
  void SetPanel(engine::Vec2i offset, PanelEdge edge) override;
  void DestroyPanel() override;
  FreezeCondition::State FreezeState() const override { return freezeState; }
  void Frost(FreezeCondition::State state) override;
  void Contract() override;
  void Expand() override;
  // A hazard's strike: the puff that fits it; the layer removes the block.
  void ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i affectOffset, engine::Vec3 affecterPos) override;

  void OnDestroy() override { Dispose(); }

  static void Describe(engine::Describer<FieldCropObjectHarvestable>& d);

 private:
  bool IsFrozen() const { return freezeState != FreezeCondition::State::Default; }

  engine::rx::Disposables disposable{this};
  IFrozenPanel* frozenPanel = nullptr;
  const FieldItemCrop* itemData = nullptr;
  FieldCropObjectFactory* cropFactory = nullptr;
  engine::Ref<GameEffectPoolHolder> effectPoolHolder;
  engine::Ref<FieldThrowObjectPoolHolder> throwObjPoolHolder;
  FreezeCondition::State freezeState = FreezeCondition::State::Default;
};

class FieldCropObjectPool : public ParkedObjectPool<FieldCropObjectHarvestable> {
 public:
  FieldCropObjectPool(Prefab objectTemplate, engine::SceneObject* parent, engine::Vec3 parkPoint,
                      FieldCropObjectFactory& factory, GameEffectPoolHolder* effects, FieldThrowObjectPoolHolder* icons)
      : ParkedObjectPool(objectTemplate, parent, parkPoint),
        factory(&factory),
        effectPoolHolder(effects),
        throwObjPoolHolder(icons) {}

 protected:
  void SetUpInstance(FieldCropObjectHarvestable& instance) override;

 private:
  FieldCropObjectFactory* factory;
  GameEffectPoolHolder* effectPoolHolder;
  FieldThrowObjectPoolHolder* throwObjPoolHolder;
};

class FieldCropObjectFactory : public FieldGameObjectFactory {
 public:
  engine::Vec3 cropPoolPoint{0, 200, 0};
  engine::Ref<GameEffectPoolHolder> effectPoolHolder;
  Prefab prefab;
  const FieldItemStructureDataList* cropDataList = nullptr;
  engine::Ref<FieldThrowObjectPoolHolder> throwObjPool;

  // Once per stage scene, from the crop creator.
  void Initialize() override;
  void Register(const FieldItemStructureData& record);
  FieldGameObject* Create(const FieldItemData* item, int rank) override;
  void Return(FieldGameObject& fieldObj) override;

  static void Describe(engine::Describer<FieldCropObjectFactory>& d);

 private:
  std::unique_ptr<FieldCropObjectPool> pool;
  std::map<const FieldItemData*, const FieldItemStructureData*> dictionary;
};

}  // namespace CorvatApp::Harvest
