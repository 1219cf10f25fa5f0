/*
 * Runs a coconut's visible and audible side, while the cells belong to the layer. The dropping
 * flag, the trigger and the ground shadow change together in StartDrop and FinishDrop, and
 * OnTriggerEnter heeds the flag, so a resting coconut strikes nobody. Effects go through
 * SpawnEffect, which ties each instance's end to its particles. For a harvest, GetThrowObject
 * copies the look onto a pooled icon and OnThrow hides the original.
 */
#include "framework/layers/coconut/field_coconut_object.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/layers/harvest/field_throw_object.h"
#include "framework/layers/hiteffect/hit_effect_particle.h"
#include "framework/presentation/particle_effects.h"
#include "framework/stage/effects/game_effect_pool_holder.h"
#include "framework/stage/stage_records.h"

namespace CorvatApp::Harvest {

namespace {

using GimmickKind = GameDataGimmickDataBase::GimmickType;

void Play(const char* se) {
  StageRecorder::Current().PlayOneShotSE(se);
}

}  // namespace

void FieldCoconutObject::Describe(engine::Describer<FieldCoconutObject>& d) {
  DescribePickupable(d);
  d.Field("coconutRenderer", &FieldCoconutObject::coconutRenderer).Required();
  d.Field("ground", &FieldCoconutObject::ground);
  d.Field("boxCollider", &FieldCoconutObject::boxCollider);
  d.Field("dustSmokePoint", &FieldCoconutObject::dustSmokePoint);
  d.Field("dustSmokeEffect", &FieldCoconutObject::dustSmokeEffect);
  d.Field("hitCoconutsEffect", &FieldCoconutObject::hitCoconutsEffect);
  d.Field("effectSpawner", &FieldCoconutObject::effectSpawner);
}

void FieldCoconutObject::SetThrowObjPool(FieldThrowObjectPoolHolder* pool) {
  throwObjPool = pool;
}

void FieldCoconutObject::Initialize() {
  // A coconut made by the creator lies still: no trigger, its shadow shown.
  FinishDrop();
}

void FieldCoconutObject::StartDrop() {
  dropping = true;
  if (boxCollider) boxCollider->SetEnabled(true);
  if (ground) ground->SetActive(false);
  Play(coconutStartDropSE);
}

// May be called on a coconut that is not falling; Initialize does so, and Burst does so without
// asking.
void FieldCoconutObject::FinishDrop() {
  dropping = false;
  if (boxCollider) boxCollider->SetEnabled(false);
  if (ground) ground->SetActive(true);
}

void FieldCoconutObject::PlayDropAudio(bool isHit) {
  Play(isHit ? coconutDropHitSE : coconutDropSE);
}

// Does nothing for an unset prefab, and spawns without a parent when there is no effect holder.
// The scale is multiplied by the rank: a prefab of scale 1 on a block of rank 3 appears at 3.
void FieldCoconutObject::SpawnEffect(const Prefab& effect) {
  if (!effect) return;
  GameEffectPoolHolder* holder = GameEffectPoolHolder::Instance();
  engine::SceneObject* parent = holder ? holder->EffectLayerParent() : nullptr;
  engine::SceneObject& instance = effect.Instantiate(parent);
  const engine::SceneObject& point = dustSmokePoint ? *dustSmokePoint : Object();
  instance.SetPosition(point.Position());
  instance.SetLocalScale(instance.LocalScale() * static_cast<float>(Rank()));
  auto* simulater = instance.GetComponent<ParticleSyncSimulater>();
  // Without this component nothing would report the end of the effect, so the instance is removed
  // at once instead of staying in the scene.
  if (!simulater) {
    engine::World::Get().Destroy(instance);
    return;
  }
  engine::SceneObject* self = &instance;
  simulater->PlayUnSyncSimulateAsObservable().Subscribe(
      simulater->Lifetime(), [self](engine::rx::Unit) { engine::World::Get().Destroy(*self); });
}

void FieldCoconutObject::SpawnDustSmoke() {
  SpawnEffect(dustSmokeEffect);
}

// The effect is spawned before the object is destroyed, because it takes its position and rank
// from it.
void FieldCoconutObject::Burst() {
  FinishDrop();
  SpawnEffect(hitCoconutsEffect);
  engine::World::Get().Destroy(Object());
}

// Shows the hit and nothing more; turning to juice or breaking the block is done by the layer's
// ApplyGimmick on the cell data.
void FieldCoconutObject::ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i, engine::Vec3) {
  switch (affecter.GimmickType()) {
    case GimmickKind::Coconut:
      if (effectSpawner) effectSpawner->SpawnHitEffect(Object().Position(), Rank());
      SpawnEffect(hitCoconutsEffect);
      Play(coconutDropHitSE);
      break;
    case GimmickKind::Boar:
      if (effectSpawner) effectSpawner->SpawnHitEffect(Object().Position(), Rank());
      break;
    default: break;
  }
}

// Colliders whose object has no ICollisionGimmickApplyer are passed through in silence. The
// coconut hands itself over as the affecter, which is how the target learns the gimmick and effect
// type.
void FieldCoconutObject::OnTriggerEnter(engine::Collider& other) {
  if (!dropping) return;
  auto* target = other.Object().GetComponent<ICollisionGimmickApplyer>();
  if (!target) return;
  target->ApplyGimmick(*this, Object().Position());
  Play(coconutDropHitSE);
}

// Needs SetThrowObjPool to have been called with a pool. Position and rotation come from the
// sprite's object, but the scale from the coconut itself.
FieldThrowObject& FieldCoconutObject::GetThrowObject() {
  FieldThrowObject& icon = throwObjPool->Rent();
  icon.SetIcon(coconutRenderer->GetSprite());
  const engine::SceneObject& sprite = coconutRenderer->Object();
  icon.Object().SetPosition(sprite.Position());
  icon.Object().SetLocalRotation(sprite.LocalRotation());
  icon.Object().SetLocalScale(Object().LocalScale());
  return icon;
}

void FieldCoconutObject::OnThrow() {
  coconutRenderer->SetEnabled(false);
  if (ground) ground->SetActive(false);
}

}  // namespace CorvatApp::Harvest
