#pragma once
// The scene objects that show fish tank blocks: a pen of water tiles the size
// of the block (its water stepping through six frames on the game clock), a
// fish sprite shown while the fish is being caught, its shadow, and four
// particle effects: the swimming fish, a glow while it can be harvested, a
// warning when it is about to escape and splashes while it is caught. One
// pooled object shows one rank block of any rank, scaled by the rank.

#include <memory>
#include <vector>

#include "engine/content/describe.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/disposable.h"
#include "engine/scene/ref.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/field/panels/field_game_object_fader.h"
#include "framework/field/panels/field_game_object_panel.h"
#include "framework/field/pool/parked_object_pool.h"
#include "framework/layers/crop/crop_object_hooks.h"
#include "framework/layers/harvest/throwable_object.h"
#include "framework/layers/hiteffect/gimmick_affecter.h"
#include "framework/presentation/particle_effects.h"

namespace engine {
class Sprite;
}

namespace CorvatApp::Harvest {

class FieldFishObjectFactory;
class FieldItemFish;
class FieldThrowObjectPoolHolder;
class GameEffectPoolHolder;

// The swimming fish: its particles take the picture of the fish they show.
class FieldFishParticleEffect : public ParticleSyncSimulater {
 public:
  // The picture every particle system of the effect draws.
  void SetSharedMaterial(const engine::Sprite* material);

  static void Describe(engine::Describer<FieldFishParticleEffect>& d);
};

class FieldFishPanelHolder : public FieldGameObjectPanelHolder {
 public:
  static constexpr float UpdateInterval = 1.0f / 6.0f;

  engine::Ref<FieldGameObjectFader> fader;
  bool IsUpdateWarter = true;

  // The water frame of the game clock's present moment.
  static int WaterIndexAt(double gameTime);

  void SetUp() override;
  void ReturnPanels() override;
  void SetPanel(engine::Vec2i offset, PanelEdge edge);
  void StartFadeIn();
  void StartFadeOut();
  void Complete();
  int CurrentWaterIndex() const { return currentWaterIndex; }

  void OnUpdate() override;
  static void Describe(engine::Describer<FieldFishPanelHolder>& d);

 private:
  void RefreshAll();
  int currentWaterIndex = -1;
};

class FieldFishObjectHarvestable : public FieldGameObjectPickupable,
                                   public IThrowableObject,
                                   public IEdgePanel,
                                   public IDestroyPanel,
                                   public IFreezableObj,
                                   public ICellGimmickApplyer {
 public:
  // The picture set of one fish.
  struct FishStructureData {
    const FieldItemFish* itemData = nullptr;
    const engine::Sprite* fishIcon = nullptr;
    const engine::Sprite* shadowIcon = nullptr;
    const engine::Sprite* fishParticleMaterial = nullptr;

    static void Describe(engine::Describer<FishStructureData>& d);
  };

  static constexpr const char* LavaEffectSE = "SE_069";
  static constexpr float DefaultAlpha = 1;
  static constexpr float FrostAlpha = 200.0f / 255.0f;

  engine::Ref<engine::SceneObject> rootParent;
  engine::Ref<engine::SpriteRenderer> fishRenderer;
  engine::Ref<ParticleSpawnerFromPool> fishParticleSpawner;
  engine::Ref<ParticleSpawnerFromPool> harvestableParticleSpawner;
  engine::Ref<ParticleSpawnerFromPool> warningParticleSpawner;
  engine::Ref<ParticleSpawnerFromPool> hitParticleSpawner;
  engine::Ref<engine::SpriteRenderer> fishShadowRenderer;
  engine::Ref<FieldFishPanelHolder> fishPanelHolder;
  // A component of the template that implements IHitEffects; may be absent.
  engine::Ref<engine::Component> hitEffectSpawner;
  // Made under the object on sky stages only.
  Prefab frozenPanelPrefab;

  bool IsHarvestable() const { return isHarvestable; }
  bool IsWarning() const { return isWarning; }
  bool IsOnHit() const { return isOnHit; }
  bool IsEmpty() const { return isEmpty; }
  bool IsThrowed() const { return isThrowed; }
  bool HasFrozenPanel() const { return frozenPanel != nullptr; }
  bool IsShadowShown() const;

  void SetPools(FieldFishObjectFactory* factory, const std::shared_ptr<ParticleEffectPool>& fishParticles,
                const std::shared_ptr<ParticleEffectPool>& hitParticles, GameEffectPoolHolder* effects,
                FieldThrowObjectPoolHolder* icons);

  // At every rent.
  void SetUpFish(const FishStructureData& data);
  void SetUpEmpty();
  void SetHarvestable(bool harvestable);
  void SetWarning(bool warning);
  void SetHit(bool hit);

  void Initialize() override;
  void ShowAnimation() override;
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
  void ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i affectOffset, engine::Vec3 affecterPos) override;

  void OnUpdate() override;
  void OnDestroy() override { disposable.Clear(); }

  static void Describe(engine::Describer<FieldFishObjectHarvestable>& d);

 private:
  bool IsFrozen() const { return freezeState != FreezeCondition::State::Default; }
  void ResetObject();
  void SetUpPen();
  void SetShadowShown(bool shown);

  engine::rx::Disposables disposable{this};
  IFrozenPanel* frozenPanel = nullptr;
  FieldFishObjectFactory* fishFactory = nullptr;
  std::weak_ptr<ParticleEffectPool> fishParticlePool;
  std::weak_ptr<ParticleEffectPool> hitParticlePool;
  engine::Ref<GameEffectPoolHolder> effectPoolHolder;
  engine::Ref<FieldThrowObjectPoolHolder> throwObjPoolHolder;
  const engine::Sprite* fishParticleMaterial = nullptr;
  bool isHarvestable = false;
  bool isWarning = false;
  bool isOnHit = false;
  bool isEmpty = false;
  bool isThrowed = false;
  // Back in the pool: the per-frame shadow logic rests.
  bool isParked = false;
  FreezeCondition::State freezeState = FreezeCondition::State::Default;
};

class FieldFishObjectPool : public ParkedObjectPool<FieldFishObjectHarvestable> {
 public:
  FieldFishObjectPool(Prefab objectTemplate, engine::SceneObject* parent, engine::Vec3 parkPoint,
                      FieldFishObjectFactory& factory)
      : ParkedObjectPool(objectTemplate, parent, parkPoint), factory(&factory) {}

 protected:
  void SetUpInstance(FieldFishObjectHarvestable& instance) override;

 private:
  FieldFishObjectFactory* factory;
};

class FieldFishObjectFactory : public FieldGameObjectFactory {
 public:
  static constexpr int PreloadCount = 50;
  static constexpr int PreloadThreshold = 1;

  std::vector<FieldFishObjectHarvestable::FishStructureData> fishDataList;
  engine::Vec3 fishPoolPoint{0, 200, 0};
  engine::Ref<GameEffectPoolHolder> effectPoolHolder;
  Prefab prefab;
  Prefab fishParticlePrefab;
  engine::Ref<engine::SceneObject> fishParticleParent;
  Prefab hitParticlePrefab;
  engine::Ref<engine::SceneObject> hitParticleParent;
  engine::Ref<FieldThrowObjectPoolHolder> throwObjPool;

  // Once per stage scene, from the fish creator.
  void Initialize() override;
  FieldGameObject* Create(const FieldItemData* item, int rank) override;
  void Return(FieldGameObject& fieldObj) override;

  const std::shared_ptr<ParticleEffectPool>& FishParticlePool() const { return fishParticlePool; }
  const std::shared_ptr<ParticleEffectPool>& HitParticlePool() const { return hitParticlePool; }
  GameEffectPoolHolder* EffectPoolHolder() const;

  void OnDestroy() override { preloads.Clear(); }
  static void Describe(engine::Describer<FieldFishObjectFactory>& d);

 private:
  std::unique_ptr<FieldFishObjectPool> fishPool;
  std::shared_ptr<ParticleEffectPool> fishParticlePool;
  std::shared_ptr<ParticleEffectPool> hitParticlePool;
  engine::rx::Disposables preloads{this};
};

}  // namespace CorvatApp::Harvest
