#pragma once
// The stage scene's store of pooled particle effects and of the two parents
// under which loose effects are placed. Item layers and hazards reach it
// through Instance() to rent their effects; every play tops the pools up,
// spread over frames, so that nothing is made while the stage runs.

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/particle_effects.h"
#include "framework/stage/tuning/game_data_gimmick_data.h"

namespace CorvatApp::Harvest {

class StageData;
class HitEffectParticlePoolHolder;

class GameEffectPoolHolder : public engine::Component {
 public:
  // Effects made per frame while the pools fill.
  int threshold = 1;
  engine::Ref<PreloadParticleEffectPoolHolder> preloadParticlePool;
  ParticleEffectHolder lavaSmokeEffectPool;
  engine::Ref<HitEffectParticlePoolHolder> hitEffectPool;
  engine::Ref<engine::SceneObject> effectLayerParent;
  engine::Ref<engine::SceneObject> frostEffectLayer;

  // The holder of the current stage scene; null before its Initialize and
  // after it went.
  static GameEffectPoolHolder* Instance() { return instance.Get(); }

  PreloadParticleEffectPoolHolder* ParticlePool() const { return preloadParticlePool.Get(); }
  const ParticleEffectHolder& LavaSmokeEffectPool() const { return lavaSmokeEffectPool; }
  HitEffectParticlePoolHolder* HitEffectPool() const;
  engine::SceneObject* EffectLayerParent() const { return effectLayerParent.Get(); }
  engine::SceneObject* FrostEffectLayer() const { return frostEffectLayer.Get(); }

  // Once per scene: becomes the instance and makes the pools.
  void Initialize();
  // Every play: removes the loose effects of the last play (pooled effects
  // there, waiting or still playing, stay with their pool), then fills every
  // common pool to the stage's field tile count and, on stages whose hazards
  // smoke, the lava-smoke pool too.
  void SetUp(const StageData& stageData);
  void SetUpGimmickEffects(const StageData& stageData);
  void SetUpUndergroundGimmickEffects(int preloadCount);

  void OnDestroy() override;
  static void Describe(engine::Describer<GameEffectPoolHolder>& d);

 private:
  void RemoveLooseEffects();
  // Whether one of the holder's pools made the effect.
  bool IsPooled(const engine::SceneObject& effect) const;

  static inline engine::Ref<GameEffectPoolHolder> instance;
  engine::rx::Disposables preloads{this};
};

// A group of presentation objects of which the result screens show one at a time.
class DirectorHolder : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> bindObjList;

  // Hides every object.
  void SetUp();
  // Shows the object at index; nothing for an index outside the list. The
  // others keep their state.
  void Play(int index);

  static void Describe(engine::Describer<DirectorHolder>& d);
};

}  // namespace CorvatApp::Harvest
