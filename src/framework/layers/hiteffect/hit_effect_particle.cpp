/*
 * Rents, places, plays and returns the puffs that mark a hazard's strike. A spawner takes an
 * effect from a pool reached through the stage's GameEffectPoolHolder, moves and scales it,
 * rewinds its particles and subscribes to their end, which puts it back. The pools are looked up
 * again at each step, and a missing one means that nothing is shown. Scaling on rent multiplies
 * the current scale, so it relies on the return having restored the template's.
 */
#include "framework/layers/hiteffect/hit_effect_particle.h"

#include <cmath>
#include <stdexcept>

#include "framework/camera/camera_helpers.h"
#include "framework/stage/effects/game_effect_pool_holder.h"

namespace CorvatApp::Harvest {

namespace {

// A returned effect was paused where its particles ran out; resuming it would
// show nothing, so each rent starts its systems over.
void Restart(ParticleSyncSimulater& s) {
  s.SetTime(0, true);
}

// The scale is multiplied, not set, which keeps the template's own proportions. A template scale
// of 0.5 struck at rank 3 becomes 1.5; if that were still there at the next rent, a rank 2 strike
// would give 3 instead of 1.
void PlaceUnder(engine::SceneObject& o, engine::Vec3 pos, int size) {
  GameEffectPoolHolder* holder = GameEffectPoolHolder::Instance();
  o.SetParent(holder ? holder->EffectLayerParent() : nullptr, true);
  o.SetPosition(pos);
  o.SetLocalScale(o.LocalScale() * static_cast<float>(size));
}

}  // namespace

// ---- the effect ----

void HitEffectParticle::Describe(engine::Describer<HitEffectParticle>& d) {
  d.Field("simulater", &HitEffectParticle::simulater).Required();
  d.Field("billboard", &HitEffectParticle::billboard).Required();
}

void HitEffectParticle::Look() {
  if (BillBoard* b = billboard.Get()) b->Look(engine::Vec3{0}, false);
}

void HitEffectParticle::Rotate(float rotationZ) {
  BillBoard* b = billboard.Get();
  if (!b) return;
  b->Look(b->AdditionalRotate() + engine::Vec3{0, 0, rotationZ}, true);
}

// ---- the pool ----

void HitEffectParticlePool::SetInfo(engine::SceneObject* parent, Prefab prefab) {
  parent_ = parent;
  prefab_ = prefab;
}

// The component is looked up on the instantiated object itself, and a template without it throws
// at the first rent that needs a new instance.
HitEffectParticle& HitEffectParticlePool::CreateInstance() {
  engine::SceneObject& o = prefab_.Instantiate(parent_.Get());
  auto* effect = o.GetComponent<HitEffectParticle>();
  if (!effect) throw std::logic_error("the hit effect template has no HitEffectParticle");
  return *effect;
}

// Scale and rotation are reset after the change of parent, so the template's local values are the
// ones that remain. Return comes last because from then on the effect can be rented again.
void HitEffectParticlePool::ReturnObj(HitEffectParticle& obj) {
  if (ParticleSyncSimulater* s = obj.Simulater()) s->Pause();
  obj.Object().SetParent(parent_.Get(), true);
  if (const engine::SceneObject* source = prefab_.Source()) {
    obj.Object().SetLocalScale(source->LocalScale());
    obj.Object().SetLocalRotation(source->LocalRotation());
  }
  Return(obj);
}

// ---- the holder ----

void HitEffectParticlePoolHolder::Describe(engine::Describer<HitEffectParticlePoolHolder>& d) {
  d.Field("layer", &HitEffectParticlePoolHolder::layer).Required();
  d.Field("effectPrefab", &HitEffectParticlePoolHolder::effectPrefab).Required();
  d.Operation("Initialize", &HitEffectParticlePoolHolder::Initialize);
}

// Until this has run EffectPool() is null, and the spawners show no hits.
void HitEffectParticlePoolHolder::Initialize() {
  effectPool_ = std::make_unique<HitEffectParticlePool>();
  effectPool_->SetInfo(layer.Get(), effectPrefab);
}

// The pool is disposed but the pointer is kept, so EffectPool() stays non-null afterwards. Code
// that may run late has to ask IsDisposed() as well.
void HitEffectParticlePoolHolder::OnDestroy() {
  if (effectPool_) effectPool_->Dispose();
}

// ---- the spawner ----

HitEffectParticle* HitEffectSpawner::GetHitParticle(engine::Vec3 pos, int size) {
  GameEffectPoolHolder* holder = GameEffectPoolHolder::Instance();
  HitEffectParticlePoolHolder* hits = holder ? holder->HitEffectPool() : nullptr;
  HitEffectParticlePool* pool = hits ? hits->EffectPool() : nullptr;
  if (!pool) return nullptr;
  HitEffectParticle& effect = pool->Rent();
  PlaceUnder(effect.Object(), pos, size);
  return &effect;
}

ParticleSyncSimulater* HitEffectSpawner::GetLavaHitParticle(engine::Vec3 pos, int size) {
  GameEffectPoolHolder* holder = GameEffectPoolHolder::Instance();
  if (!holder || !holder->LavaSmokeEffectPool().EffectPool) return nullptr;
  ParticleSyncSimulater& smoke = holder->LavaSmokeEffectPool().EffectPool->Rent();
  PlaceUnder(smoke.Object(), pos, size);
  return &smoke;
}

void HitEffectSpawner::PlayAndReturn(HitEffectParticle& effect) {
  ParticleSyncSimulater* s = effect.Simulater();
  if (!s) return;
  // Rewound before playing, since a rented effect may still stand at the end of its last run.
  Restart(*s);
  // Ends with the effect's own object; the pool is reached again at the end,
  // since the stage may have gone meanwhile.
  s->PlayUnSyncAsObservable().Subscribe(effect.Lifetime(), [e = engine::Ref<HitEffectParticle>(&effect)] {
    // The callback holds a Ref and not a plain pointer, so an effect destroyed meanwhile reads as
    // null and is not returned.
    HitEffectParticle* live = e.Get();
    GameEffectPoolHolder* holder = GameEffectPoolHolder::Instance();
    HitEffectParticlePoolHolder* hits = holder ? holder->HitEffectPool() : nullptr;
    if (live && hits && hits->EffectPool() && !hits->EffectPool()->IsDisposed()) hits->EffectPool()->ReturnObj(*live);
  });
}

void HitEffectSpawner::SpawnHitEffect(engine::Vec3 pos, int size) {
  HitEffectParticle* effect = GetHitParticle(pos, size);
  if (!effect) return;
  effect->Look();
  PlayAndReturn(*effect);
}

// Measures the turn from +z towards +x, ignoring height. With the hazard at (0, 0, 0) and the
// object at (3, 0, 3), d normalizes to about (0.707, 0.707), acos gives 45 degrees, and the
// positive x keeps it +45. An object at (-3, 0, 3) gives -45.
float HitEffectSpawner::StrikeAngle(engine::Vec3 pos, engine::Vec3 affecterPos) {
  engine::Vec2 d{pos.x - affecterPos.x, pos.z - affecterPos.z};
  // Positions that coincide on the ground have no direction, and normalizing a zero vector would
  // divide by zero.
  if (glm::length(d) < 1e-6f) return 0;
  d = glm::normalize(d);
  // Rounding can leave d.y slightly beyond 1, where acos returns NaN, hence the clamp. acos covers
  // only 0 to 180 degrees, so the sign is taken from d.x below.
  const float angle = std::acos(std::clamp(d.y, -1.0f, 1.0f)) * 57.29578f;
  return d.x < 0 ? -angle : angle;
}

void HitEffectSpawner::SpawnHitEffectWithRotate(engine::Vec3 pos, engine::Vec3 affecterPos, int size) {
  HitEffectParticle* effect = GetHitParticle(pos, size);
  if (!effect) return;
  effect->Rotate(StrikeAngle(pos, affecterPos));
  PlayAndReturn(*effect);
}

// Smoke is neither turned to the camera nor angled here; only its place and size depend on the
// strike.
void HitEffectSpawner::SpawnLavaHitEffect(engine::Vec3 pos, int size) {
  ParticleSyncSimulater* smoke = GetLavaHitParticle(pos, size);
  if (!smoke) return;
  Restart(*smoke);
  smoke->PlayUnSyncAsObservable().Subscribe(smoke->Lifetime(), [s = engine::Ref<ParticleSyncSimulater>(smoke)] {
    ParticleSyncSimulater* live = s.Get();
    GameEffectPoolHolder* holder = GameEffectPoolHolder::Instance();
    if (live && holder && holder->LavaSmokeEffectPool().EffectPool)
      holder->LavaSmokeEffectPool().EffectPool->ReturnObj(*live);
  });
}

}  // namespace CorvatApp::Harvest
