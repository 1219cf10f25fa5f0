#pragma once
// The scene object of one fodder-roll block: a pooled roll sprite with its
// drop shadow, scaled by the rank. It shakes under a pad player's pointer,
// hides while animals eat its group, huddles under ice on sky stages, shows
// the puff of a hazard's strike and fades out when its block breaks up.

#include <memory>

#include "engine/content/describe.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/disposable.h"
#include "engine/scene/ref.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/field/panels/field_game_object_fader.h"
#include "framework/field/panels/field_object_shaker.h"
#include "framework/field/pool/parked_object_pool.h"
#include "framework/layers/crop/crop_object_hooks.h"
#include "framework/layers/crop/field_crop_object.h"
#include "framework/layers/hiteffect/gimmick_affecter.h"

namespace CorvatApp::Harvest {

class FieldFodderRollObjectFactory;

class FieldFodderRollObject : public FieldGameObjectPickupable,
                              public IFreezableObj,
                              public IShakeAnimation,
                              public ICellGimmickApplyer,
                              public IDestroyPanel {
 public:
  static constexpr const char* LavaEffectSE = "SE_069";
  static constexpr float DefaultAlpha = 1;
  static constexpr float FrostAlpha = 0.5f;

  engine::Ref<engine::SpriteRenderer> rollRenderer;
  engine::Ref<engine::SpriteRenderer> dropShadow;
  engine::Ref<StructureDataHolder> transformHolder;
  engine::Ref<FieldObjectShaker> objectShaker;
  // A component of the template that implements IHitEffects; may be absent.
  engine::Ref<engine::Component> hitEffectSpawner;
  engine::Ref<FieldGameObjectFader> panelFader;
  // The presets "Default" and "Frozen" of the roll's picture.
  const FieldItemStructureData* structureData = nullptr;
  // Made under the object on sky stages only.
  Prefab frozenPanelPrefab;

  bool IsActive() const { return isActive; }
  bool IsOnEaten() const { return isOnEaten; }
  FieldFodderRollObjectFactory* RollFactory() const { return rollFactory; }
  void SetRollFactory(FieldFodderRollObjectFactory* factory) { rollFactory = factory; }

  // At every rent.
  void SetUp();
  // The feeding code's flag, every frame: the roll hides while its group is eaten.
  void SetEatFlag(bool isOnEaten);

  void Initialize() override;
  void DestroySelf() override;
  void OnPickUp() override;
  void OnPutDown() override;
  FreezeCondition::State FreezeState() const override { return freezeState; }
  void Frost(FreezeCondition::State state) override;
  void Contract() override;
  void Expand() override;
  void ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i affectOffset, engine::Vec3 affecterPos) override;
  void DestroyPanel() override;

  void OnDestroy() override { disposables.Clear(); }

  static void Describe(engine::Describer<FieldFodderRollObject>& d);

 private:
  bool IsFrozen() const { return freezeState != FreezeCondition::State::Default; }
  void SetRollVisible(bool visible);

  engine::rx::Disposables disposables{this};
  IFrozenPanel* frozenPanel = nullptr;
  FieldFodderRollObjectFactory* rollFactory = nullptr;
  bool isActive = true;
  bool isOnEaten = false;
  FreezeCondition::State freezeState = FreezeCondition::State::Default;
};

class FieldFodderRollObjectPool : public ParkedObjectPool<FieldFodderRollObject> {
 public:
  FieldFodderRollObjectPool(Prefab objectTemplate, engine::SceneObject* parent, engine::Vec3 parkPoint,
                            FieldFodderRollObjectFactory& factory)
      : ParkedObjectPool(objectTemplate, parent, parkPoint), factory(&factory) {}

 protected:
  void SetUpInstance(FieldFodderRollObject& instance) override;

 private:
  FieldFodderRollObjectFactory* factory;
};

class FieldFodderRollObjectFactory : public FieldGameObjectFactory {
 public:
  engine::Vec3 rollPoolPoint{0, 200, 0};
  Prefab prefab;

  // Once per stage scene, from the roll creator. Rolls are not preloaded.
  void Initialize() override;
  FieldGameObject* Create(const FieldItemData* item, int rank) override;
  void Return(FieldGameObject& fieldObj) override;

  static void Describe(engine::Describer<FieldFodderRollObjectFactory>& d);

 private:
  std::unique_ptr<FieldFodderRollObjectPool> pool;
};

}  // namespace CorvatApp::Harvest
