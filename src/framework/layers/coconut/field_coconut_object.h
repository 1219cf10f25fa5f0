#pragma once
// A coconut: while it falls it is a hazard whose trigger stuns the players
// and animals it touches; once it has landed it is a field item like any
// other, carried, turned and put down, and thrown to the cage when its block
// has turned to juice. Landed coconuts are never pooled: a re-creation or a
// strike destroys them.

#include "engine/content/describe.h"
#include "engine/physics/collider.h"
#include "engine/scene/ref.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/layers/harvest/field_throw_object.h"
#include "framework/layers/harvest/throwable_object.h"
#include "framework/layers/hiteffect/gimmick_affecter.h"
#include "framework/layers/hiteffect/hit_effect_particle.h"
#include "framework/presentation/prefab.h"

namespace engine {
class SpriteRenderer;
}

namespace CorvatApp::Harvest {

class FieldCoconutObject : public FieldGameObjectPickupable,
                           public IThrowableObject,
                           public IGimmickAffecter,
                           public ICellGimmickApplyer,
                           public engine::ITriggerListener {
 public:
  static constexpr const char* coconutStartDropSE = "SE_038";
  static constexpr const char* coconutDropSE = "SE_039";
  static constexpr const char* coconutDropHitSE = "SE_040";

  engine::Ref<engine::SpriteRenderer> coconutRenderer;
  // Shown while the coconut rests: its shadow on the ground.
  engine::Ref<engine::SceneObject> ground;
  // On only while the coconut falls.
  engine::Ref<engine::Collider> boxCollider;
  engine::Ref<engine::SceneObject> dustSmokePoint;
  Prefab dustSmokeEffect;
  Prefab hitCoconutsEffect;
  engine::Ref<HitEffectSpawner> effectSpawner;

  FieldThrowObjectPoolHolder* ThrowObjPool() const { return throwObjPool.Get(); }
  void SetThrowObjPool(FieldThrowObjectPoolHolder* pool);

  void StartDrop();
  void FinishDrop();
  bool IsDropping() const { return dropping; }
  void PlayDropAudio(bool isHit);
  void SpawnDustSmoke();
  // The coconut hit something it cannot move: it splits, splashes and goes.
  void Burst();

  void Initialize() override;
  FieldThrowObject& GetThrowObject() override;
  void OnThrow() override;
  GameDataGimmickDataBase::GimmickType GimmickType() const override {
    return GameDataGimmickDataBase::GimmickType::Coconut;
  }
  GimmickEffectType EffectType() const override { return GimmickEffectType::Stun; }
  void ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i affectOffset, engine::Vec3 affecterPos) override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::Describer<FieldCoconutObject>& d);

 private:
  // An effect instance at the smoke point under the stage's effect layer,
  // scaled by the rank, gone when its particles have died out.
  void SpawnEffect(const Prefab& effect);

  engine::Ref<FieldThrowObjectPoolHolder> throwObjPool;
  bool dropping = false;
};

}  // namespace CorvatApp::Harvest
