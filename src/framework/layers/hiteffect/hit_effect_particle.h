#pragma once
// The short puffs shown where a hazard strikes a field object, an animal or a
// player: a hit that faces the camera (turned towards where a charging boar
// came from), or a cloud of lava smoke. They come from the stage's effect
// pools, are scaled by the struck block's rank and go back to their pool
// when their particles have died out.

#include <memory>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/rx/object_pool.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/layers/crop/crop_object_hooks.h"
#include "framework/presentation/particle_effects.h"
#include "framework/presentation/prefab.h"

namespace CorvatApp {
class BillBoard;
}

namespace CorvatApp::Harvest {

class HitEffectParticle : public engine::Component {
 public:
  engine::Ref<ParticleSyncSimulater> simulater;
  engine::Ref<BillBoard> billboard;

  ParticleSyncSimulater* Simulater() const { return simulater.Get(); }
  // Faces the camera.
  void Look();
  // Faces the camera, then turns by the billboard's own extra rotation plus
  // `rotationZ` degrees about z.
  void Rotate(float rotationZ);

  static void Describe(engine::Describer<HitEffectParticle>& d);
};

class HitEffectParticlePool : public engine::rx::ObjectPool<HitEffectParticle> {
 public:
  void SetInfo(engine::SceneObject* parent, Prefab prefab);
  // Pauses the effect, puts it back under the pool's parent at the
  // template's scale and rotation, and parks it: the next rent starts from
  // the template's size whatever the last strike's rank was.
  void ReturnObj(HitEffectParticle& obj);

 protected:
  HitEffectParticle& CreateInstance() override;

 private:
  Prefab prefab_;
  engine::Ref<engine::SceneObject> parent_;
};

class HitEffectParticlePoolHolder : public engine::Component {
 public:
  // The parent of new instances, and the authored effect.
  engine::Ref<engine::SceneObject> layer;
  Prefab effectPrefab;

  // Once per stage scene, from the stage's effect pool holder.
  void Initialize();
  HitEffectParticlePool* EffectPool() const { return effectPool_.get(); }

  void OnDestroy() override;
  static void Describe(engine::Describer<HitEffectParticlePoolHolder>& d);

 private:
  std::unique_ptr<HitEffectParticlePool> effectPool_;
};

// Carried by everything a hazard can strike. `size` is the struck block's
// rank (1 for players and animals). Without the stage's effect pools
// nothing is shown.
class HitEffectSpawner : public engine::Component, public IHitEffects {
 public:
  void SpawnHitEffect(engine::Vec3 pos, int size) override;
  // Turned so that the puff flies away from `affecterPos` on the ground plane:
  // 0 degrees for a hazard straight below (smaller z), +90 from the left, -90 from the right.
  void SpawnHitEffectWithRotate(engine::Vec3 pos, engine::Vec3 affecterPos, int size) override;
  void SpawnLavaHitEffect(engine::Vec3 pos, int size) override;

  // A rented effect placed under the effect layer at `pos`, scaled by `size`; null without the pools.
  HitEffectParticle* GetHitParticle(engine::Vec3 pos, int size);
  ParticleSyncSimulater* GetLavaHitParticle(engine::Vec3 pos, int size);

  // The turn, in degrees about z, of a hit coming from `affecterPos`.
  static float StrikeAngle(engine::Vec3 pos, engine::Vec3 affecterPos);

  static void Describe(engine::Describer<HitEffectSpawner>&) {}

 private:
  void PlayAndReturn(HitEffectParticle& effect);
};

}  // namespace CorvatApp::Harvest
