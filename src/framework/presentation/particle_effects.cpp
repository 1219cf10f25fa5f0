/*
 * Plays groups of particle systems, waits for them to die out and manages the instances. A
 * simulator either lets the engine play its systems or steps them itself through a frame
 * subscription, and starting one way first ends the stepping of the other. Controllers drive a
 * simulator that was assigned, instantiated or rented. Pools have to be initialized before they
 * are looked up or preloaded, and a rented effect goes back through ReturnObj, which resets what
 * the spawner changed.
 */
#include "framework/presentation/particle_effects.h"

#include "engine/core/time.h"
#include "engine/rx/frame.h"
#include "engine/rx/routine.h"
#include "engine/ui/rect_transform.h"

namespace CorvatApp {

namespace rx = engine::rx;
using engine::anim::ParticleSystem;

namespace {

rx::Routine WaitDeath(std::vector<engine::Ref<ParticleSystem>> list) {
  for (;;) {
    bool alive = false;
    for (const auto& r : list) {
      // A system that has been destroyed counts as dead, so an empty list or one whose systems are
      // all gone completes at the first check.
      if (const ParticleSystem* p = r.Get(); p && p->IsAlive(true)) alive = true;
    }
    if (!alive) co_return;
    co_await rx::NextFrame();
  }
}

}  // namespace

rx::Observable<rx::Unit> ParticleAnimationWaiter::WaitAnimation(ParticleSystem& system) {
  return WaitAnimation(std::vector<engine::Ref<ParticleSystem>>{&system});
}

rx::Observable<rx::Unit> ParticleAnimationWaiter::WaitAnimation(std::vector<engine::Ref<ParticleSystem>> systems) {
  particleList = std::move(systems);
  // The routine works on its own copy of the list; a later call that replaces particleList does
  // not change a wait already running.
  return rx::FromRoutine([list = particleList] { return WaitDeath(list); });
}

// ---- simulator ----

void ParticleSyncSimulater::SetTime(float time, bool isRestart) {
  for (const auto& r : particles) {
    if (ParticleSystem* p = r.Get()) p->Simulate(time, true, isRestart);
  }
}

void ParticleSyncSimulater::Pause() {
  for (const auto& r : particles) {
    if (ParticleSystem* p = r.Get()) p->Pause(true);
  }
}

bool ParticleSyncSimulater::IsExsists() const {
  for (const auto& r : particles) {
    const ParticleSystem* p = r.Get();
    if (!p) continue;
    // Systems below a listed one are counted too: a parent without particles of its own still
    // gives true while a child has some.
    for (const ParticleSystem* s : p->Object().GetComponentsInChildren<ParticleSystem>(true)) {
      if (s->ParticleCount() > 0) return true;
    }
  }
  return false;
}

void ParticleSyncSimulater::StepFrom(float start) {
  // A previous step has to go first, or two subscriptions would each add the frame time and the
  // effect would run at double speed.
  disposables.Clear();
  SetTime(start, true);
  // The first SetTime restarts at `start`, the later ones add to it: from 1.5 with frames of 0.02
  // the effect stands at 1.5, 1.52, 1.54.
  rx::EveryUpdate().Subscribe(disposables, [this] { SetTime(engine::Time::Delta(), false); });
}

void ParticleSyncSimulater::PlaySync() {
  // An effect started at clock 10 has been stepped to 12 when a second one starts at 12, so both
  // show the same moment.
  StepFrom(static_cast<float>(engine::Time::Elapsed()));
}

void ParticleSyncSimulater::PlayUnsync() {
  // Ends any stepping from here, so that the engine and the frame step do not both move the
  // systems.
  disposables.Clear();
  for (const auto& r : particles) {
    if (ParticleSystem* p = r.Get(); p && !p->IsPlaying()) p->Play(true);
  }
}

rx::Observable<rx::Unit> ParticleSyncSimulater::PlayUnSyncAsObservable() {
  // Playing comes first because the wait completes at once when nothing is alive.
  PlayUnsync();
  return waiter.WaitAnimation(particles);
}

void ParticleSyncSimulater::PlayUnsyncAsDestroySelf() {
  PlayUnSyncAsObservable().Subscribe(Lifetime(), [this] { engine::Destroy(Object()); });
}

void ParticleSyncSimulater::PlayUnsyncSimulate() {
  StepFrom(unsyncSimulateStartTime);
}

rx::Observable<rx::Unit> ParticleSyncSimulater::PlayUnSyncSimulateAsObservable() {
  PlayUnsyncSimulate();
  // Completion does not end the stepping; that lasts until the next StepFrom or PlayUnsync, or
  // until the component is destroyed.
  return waiter.WaitAnimation(particles);
}

void PlayOnceAndDestroy(engine::SceneObject& effect) {
  if (auto* particles = effect.GetComponent<ParticleSyncSimulater>()) {
    particles->PlayUnsyncAsDestroySelf();
  } else {
    engine::Destroy(effect);
  }
}

void PlayOnceOver(const Prefab& prefab, engine::SceneObject* parent, const engine::SceneObject& over) {
  engine::Vec3 at = over.Position();
  if (const auto* rect = over.GetComponent<engine::ui::RectTransform>()) {
    const engine::ui::UiRect& r = rect->Rect();
    // An empty rect is treated as not laid out and leaves the object's position in use. A 100 by
    // 40 rect starting at (0, 0) has its centre at (50, 20), which is then turned from local to
    // world space.
    if (r.width > 0 && r.height > 0) at = over.TransformPoint(engine::Vec3(r.Center(), 0));
  }
  engine::SceneObject& effect = prefab.Instantiate(parent);
  // Placed before it is played, so no particle starts at the spot where the template was
  // instantiated.
  effect.SetPosition(at);
  PlayOnceAndDestroy(effect);
}

void ParticleSyncSimulater::Describe(engine::Describer<ParticleSyncSimulater>& d) {
  d.Field("particles", &ParticleSyncSimulater::particles);
  d.Field("unsyncSimulateStartTime", &ParticleSyncSimulater::unsyncSimulateStartTime);
  d.Operation("PlaySync", &ParticleSyncSimulater::PlaySync);
  d.Operation("PlayUnsync", &ParticleSyncSimulater::PlayUnsync);
  d.Operation("PlayUnsyncAsDestroySelf", &ParticleSyncSimulater::PlayUnsyncAsDestroySelf);
  d.Operation("PlayUnsyncSimulate", &ParticleSyncSimulater::PlayUnsyncSimulate);
  d.Operation("Pause", &ParticleSyncSimulater::Pause);
}

// ---- controllers ----

void ParticleSimulaterController::Play() {
  ParticleSyncSimulater* s = Simulater.Get();
  if (!s) return;
  // IsPlaying records that Play was called, not that particles remain: it stays true after the
  // effect has died out. Use IsExsists to ask about live particles.
  if (!IsPlaying) s->Object().SetActive(true);
  s->PlayUnsync();
  IsPlaying = true;
}

void ParticleSimulaterController::Hide() {
  ParticleSyncSimulater* s = Simulater.Get();
  if (!s) return;
  s->Pause();
  s->Object().SetActive(false);
  IsPlaying = false;
}

void ParticleSimulaterController::Stop() {
  ParticleSyncSimulater* s = Simulater.Get();
  if (!s) return;
  s->Object().SetActive(false);
  IsPlaying = false;
}

bool ParticleSimulaterController::IsExsists() const {
  const ParticleSyncSimulater* s = Simulater.Get();
  return s && s->IsExsists();
}

void ParticleSpawner::Play() {
  // Spawn may leave Simulater empty, for instance without a template; the base Play then returns
  // without doing anything.
  if (!Simulater) Spawn();
  ParticleSimulaterController::Play();
}

void ParticleSpawner::Spawn() {
  if (!particlePrefab) return;
  engine::SceneObject& o = particlePrefab.Instantiate(parent.Get());
  if (isKeepLocalScale) {
    if (const engine::SceneObject* source = particlePrefab.Source()) o.SetLocalScale(source->LocalScale());
  }
  Simulater = o.GetComponent<ParticleSyncSimulater>();
}

void ParticleSpawnerFromPool::Spawn() {
  // The pool is held weakly, so a spawner does not keep it alive. Once the pool is gone nothing is
  // rented and Simulater stays empty.
  auto p = pool.lock();
  if (!p) return;
  ParticleSyncSimulater& s = p->Rent();
  engine::SceneObject* at = parent.Get();
  s.Object().SetParent(at, true);
  if (at) s.Object().SetPosition(at->Position());
  // Local scale is relative to the parent, so it is written after SetParent. The template serves
  // only for the scale here; the instance comes from the pool.
  if (isKeepLocalScale) {
    if (const engine::SceneObject* source = particlePrefab.Source()) s.Object().SetLocalScale(source->LocalScale());
  }
  Simulater = &s;
}

void ParticleSpawnerFromPool::Stop() {
  ParticleSyncSimulater* s = Simulater.Get();
  if (!s) return;
  if (auto p = pool.lock()) {
    p->ReturnObj(*s);
  } else {
    // With the pool gone there is nowhere to return the instance, so it is just hidden.
    s->Object().SetActive(false);
  }
  // Dropped because the pool may rent the instance to another spawner, which this one must not go
  // on driving.
  Simulater = nullptr;
}

// ---- pools ----

void ParticleEffectPool::SetInfo(engine::SceneObject* parentObject, Prefab p) {
  parent = parentObject;
  prefab = p;
}

ParticleSyncSimulater& ParticleEffectPool::CreateInstance() {
  engine::SceneObject& o = prefab.Instantiate(parent.Get());
  auto* s = o.GetComponent<ParticleSyncSimulater>();
  // The pool hands out references, so there is no null to return; a template without a simulator
  // fails when its first instance is made.
  if (!s) throw std::logic_error("the pooled effect template has no ParticleSyncSimulater");
  return *s;
}

void ParticleEffectPool::ReturnObj(ParticleSyncSimulater& obj) {
  obj.Pause();
  obj.Object().SetParent(parent.Get(), true);
  // Follows the change of parent, since both values are local to it. Position is not restored
  // here; a spawner with a parent sets it on the next rent.
  if (const engine::SceneObject* source = prefab.Source()) {
    obj.Object().SetLocalScale(source->LocalScale());
    obj.Object().SetLocalRotation(source->LocalRotation());
  }
  Return(obj);
}

void ParticleEffectHolder::Initialize() {
  // A repeated call replaces the pool. Spawners hold the old one weakly, so they lose it unless
  // something else still owns it.
  EffectPool = std::make_shared<ParticleEffectPool>();
  EffectPool->SetInfo(layer.Get(), prefab);
}

void ParticleEffectHolder::Clear() {
  if (EffectPool) EffectPool->Clear();
}

void ParticleEffectHolder::Describe(engine::Describer<ParticleEffectHolder>& d) {
  d.Field("layer", &ParticleEffectHolder::layer);
  d.Field("prefab", &ParticleEffectHolder::prefab);
}

void PreloadParticleEffectPoolHolder::Initialize() {
  // Has to run before GetPool and SetUp, which both skip a holder without a pool.
  for (ParticleEffectHolder& h : commonEffectList)
    h.Initialize();
}

std::shared_ptr<ParticleEffectPool> PreloadParticleEffectPoolHolder::GetPool(const Prefab& prefab) const {
  for (const ParticleEffectHolder& h : commonEffectList) {
    // List order decides: if two holders name the same template, the pool of the later one is not
    // handed out.
    if (h.EffectPool && h.EffectPool->IsMatch(prefab)) return h.EffectPool;
  }
  return nullptr;
}

void PreloadParticleEffectPoolHolder::SetUp(const Harvest::StageData& stageData, int threshold) {
  for (ParticleEffectHolder& h : commonEffectList) {
    if (!h.EffectPool) continue;
    // The threshold applies to each pool separately: with 60 cells and a threshold of 5, an empty
    // pool fills over about 12 frames, and three such pools make up to 15 effects a frame. Nothing
    // has to happen on completion, hence the empty callback.
    h.EffectPool->PreloadAsync(stageData.filedTileCount, threshold).Subscribe(preloads, [] {});
  }
}

void PreloadParticleEffectPoolHolder::OnDestroy() {
  // Stops preloads that are still running, so no more effects are made for a holder that is going
  // away.
  preloads.Clear();
}

void PreloadParticleEffectPoolHolder::Describe(engine::Describer<PreloadParticleEffectPoolHolder>& d) {
  d.Field("commonEffectList", &PreloadParticleEffectPoolHolder::commonEffectList);
  d.Operation("Initialize", &PreloadParticleEffectPoolHolder::Initialize);
}

}  // namespace CorvatApp
