#pragma once
// Particle effects played as a unit. A ParticleSyncSimulater holds the systems
// of one effect: the engine can play them, or the simulator steps them itself
// from a start time or in phase with the game clock, and it reports when all
// of them have died out. Controllers attach an effect to an object, made from
// its template or rented from a pool; pools are preloaded over frames before
// play so that no effect is made during a stage.

#include <memory>
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/rx/object_pool.h"
#include "framework/field/data/stage_data.h"
#include "framework/presentation/prefab.h"

namespace CorvatApp {

// Completes once none of the systems it watches is alive.
class ParticleAnimationWaiter {
 public:
  engine::rx::Observable<engine::rx::Unit> WaitAnimation(engine::anim::ParticleSystem& system);
  engine::rx::Observable<engine::rx::Unit> WaitAnimation(
      std::vector<engine::Ref<engine::anim::ParticleSystem>> systems);

 private:
  std::vector<engine::Ref<engine::anim::ParticleSystem>> particleList;
};

class ParticleSyncSimulater : public engine::Component {
 public:
  std::vector<engine::Ref<engine::anim::ParticleSystem>> particles;
  float unsyncSimulateStartTime = 0;

  // Moves every system (children included) on by `time`, from the start with isRestart.
  void SetTime(float time, bool isRestart);
  void Pause();
  // Whether any system has a live particle.
  bool IsExsists() const;
  // Stepped in phase with the game clock: effects started at different
  // moments show the same phase.
  void PlaySync();
  // Played by the engine; systems already playing go on undisturbed.
  void PlayUnsync();
  engine::rx::Observable<engine::rx::Unit> PlayUnSyncAsObservable();
  // Destroys its own object once every system has died out.
  void PlayUnsyncAsDestroySelf();
  // Stepped from unsyncSimulateStartTime by the scaled frame time.
  void PlayUnsyncSimulate();
  engine::rx::Observable<engine::rx::Unit> PlayUnSyncSimulateAsObservable();

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<ParticleSyncSimulater>& d);

 private:
  void StepFrom(float start);

  ParticleAnimationWaiter waiter;
  engine::rx::Disposables disposables{this};
};

// Lets a spawned effect play its particles out and then destroys it; an effect
// without a simulator is destroyed at once.
void PlayOnceAndDestroy(engine::SceneObject& effect);

// Makes `prefab` under `parent` over the object `over` and plays it once (see
// PlayOnceAndDestroy): at the middle of its rect when it is laid out (a
// display element's pivot may sit on a corner), else at its position.
void PlayOnceOver(const Prefab& prefab, engine::SceneObject* parent, const engine::SceneObject& over);

class ParticleSimulaterController : public engine::Component {
 public:
  bool IsPlaying = false;
  engine::Ref<ParticleSyncSimulater> Simulater;

  virtual void Play();
  // Pauses the effect and hides it.
  virtual void Hide();
  // Hides the effect; its particles are not paused.
  virtual void Stop();
  bool IsExsists() const;
  void SetSimulater(ParticleSyncSimulater* simulater) { Simulater = simulater; }

  template <class T>
  static void Describe(engine::Describer<T>& d) {
    d.Field("Simulater", &ParticleSimulaterController::Simulater);
    d.Operation("Play", &ParticleSimulaterController::Play);
    d.Operation("Hide", &ParticleSimulaterController::Hide);
    d.Operation("Stop", &ParticleSimulaterController::Stop);
  }
};

class ParticleSpawner : public ParticleSimulaterController {
 public:
  engine::Ref<engine::SceneObject> parent;
  bool isKeepLocalScale = false;
  Prefab particlePrefab;

  const Prefab& GetPrefab() const { return particlePrefab; }
  // Spawns on the first play, then plays the same instance again.
  void Play() override;
  virtual void Spawn();

  template <class T>
  static void Describe(engine::Describer<T>& d) {
    ParticleSimulaterController::Describe(d);
    d.Field("parent", &ParticleSpawner::parent);
    d.Field("isKeepLocalScale", &ParticleSpawner::isKeepLocalScale);
    d.Field("particlePrefab", &ParticleSpawner::particlePrefab);
    d.Operation("Spawn", &ParticleSpawner::Spawn);
  }
};

class ParticleEffectPool : public engine::rx::ObjectPool<ParticleSyncSimulater> {
 public:
  void SetInfo(engine::SceneObject* parent, Prefab prefab);
  bool IsMatch(const Prefab& p) const { return prefab == p; }
  // Pauses the effect, puts it back under the pool's parent with the
  // template's local scale and rotation, and parks it.
  void ReturnObj(ParticleSyncSimulater& obj);

 protected:
  ParticleSyncSimulater& CreateInstance() override;

 private:
  Prefab prefab;
  engine::Ref<engine::SceneObject> parent;
};

class ParticleSpawnerFromPool : public ParticleSpawner {
 public:
  void SetPool(const std::shared_ptr<ParticleEffectPool>& p) { pool = p; }
  void Spawn() override;
  // Returns the instance to the pool; the next play rents again.
  void Stop() override;

  static void Describe(engine::Describer<ParticleSpawnerFromPool>& d) { ParticleSpawner::Describe(d); }

 private:
  std::weak_ptr<ParticleEffectPool> pool;
};

// One pooled effect of a list authored on a holder.
struct ParticleEffectHolder {
  engine::Ref<engine::SceneObject> layer;
  Prefab prefab;
  std::shared_ptr<ParticleEffectPool> EffectPool;

  void Initialize();
  void Clear();

  static void Describe(engine::Describer<ParticleEffectHolder>& d);
};

class PreloadParticleEffectPoolHolder : public engine::Component {
 public:
  std::vector<ParticleEffectHolder> commonEffectList;

  void Initialize();
  // The pool of the first holder that makes that template; null when none does.
  std::shared_ptr<ParticleEffectPool> GetPool(const Prefab& prefab) const;
  // Preloads every pool to the stage's field cell count, `threshold` a frame.
  void SetUp(const Harvest::StageData& stageData, int threshold);

  void OnDestroy() override;
  static void Describe(engine::Describer<PreloadParticleEffectPoolHolder>& d);

 private:
  engine::rx::Disposables preloads{this};
};

}  // namespace CorvatApp
