/*
 * Draws a cell's ice from its freeze state and plays a particle effect with each change. SetState
 * goes through SetUp first, which drops the previous state's subscriptions and hides the ice, then
 * switches on what the new state needs. Initialize makes the effects; until it has run the ice
 * still changes, but no effect plays. The pool at the end makes panels from a template and resets
 * returned ones through the same SetUp.
 */
#include "framework/gimmicks/frost/field_frozen_panel.h"

#include <functional>
#include <stdexcept>
#include <string_view>

#include "engine/scene/world.h"
#include "framework/stage/effects/game_effect_pool_holder.h"

namespace CorvatApp::Harvest {

using State = FreezeCondition::State;

void FieldFrozenPanel::Describe(engine::Describer<FieldFrozenPanel>& d) {
  d.Field("frostEffectAnimator", &FieldFrozenPanel::frostEffectAnimator).Required();
  d.Field("iceRenderer", &FieldFrozenPanel::iceRenderer).Required();
  d.Field("iconFully", &FieldFrozenPanel::iconFully).Required();
  d.Field("iconCrack", &FieldFrozenPanel::iconCrack).Required();
  d.Field("freezeEffectPrefab", &FieldFrozenPanel::freezeEffectPrefab).Required();
  d.Field("crackEffectPrefab", &FieldFrozenPanel::crackEffectPrefab).Required();
  d.Field("breakEffectPrefab", &FieldFrozenPanel::breakEffectPrefab).Required();
  d.Operation("Initialize", &FieldFrozenPanel::Initialize);
  d.Operation("SetUp", &FieldFrozenPanel::SetUp);
}

void FieldFrozenPanel::Initialize() {
  // The mask keeps the hash non-negative, so it can never equal the -1 that IsInitialized takes as
  // not yet initialised.
  freezePanelAnimationHash_ = static_cast<int>(std::hash<std::string_view>{}(FreezePanelAnimation)&0x7fffffff);
  GameEffectPoolHolder* holder = GameEffectPoolHolder::Instance();
  engine::SceneObject* layer = holder ? holder->FrostEffectLayer() : nullptr;
  // A missing template leaves its effect null, which PlayEffect skips. Without a pool holder the
  // effects are made with a null parent.
  auto make = [layer](const Prefab& prefab) -> ParticleSyncSimulater* {
    if (!prefab) return nullptr;
    engine::SceneObject& o = prefab.Instantiate(layer);
    o.SetActive(false);
    return o.GetComponent<ParticleSyncSimulater>();
  };
  freezeEffect_ = make(freezeEffectPrefab);
  crackEffect_ = make(crackEffectPrefab);
  breakEffect_ = make(breakEffectPrefab);
}

void FieldFrozenPanel::DisableIce() {
  if (engine::anim::Animator* a = frostEffectAnimator.Get()) a->SetEnabled(false);
  if (engine::SpriteRenderer* r = iceRenderer.Get()) r->SetEnabled(false);
}

void FieldFrozenPanel::SetUp() {
  disposables.Clear();
  DisableIce();
}

void FieldFrozenPanel::PlayEffect(ParticleSyncSimulater* effect) {
  if (!effect) return;
  effect->Object().SetPosition(Object().Position());
  effect->Object().SetActive(true);
  // The callback holds a reference rather than the bare pointer, because the effect may be gone by
  // the time its playback ends.
  effect->PlayUnSyncAsObservable().Subscribe(disposables, [e = engine::Ref<ParticleSyncSimulater>(effect)] {
    if (ParticleSyncSimulater* live = e.Get()) live->Object().SetActive(false);
  });
}

void FieldFrozenPanel::SetState(State state) {
  SetUp();
  engine::SpriteRenderer* ice = iceRenderer.Get();
  switch (state) {
    // SetUp has already hidden the ice, so a thawed cell needs nothing but the break effect.
    case State::Default: PlayEffect(breakEffect_.Get()); break;
    case State::Frozen_Crack:
      PlayEffect(crackEffect_.Get());
      if (ice) {
        ice->SetSprite(iconCrack);
        ice->SetEnabled(true);
      }
      break;
    case State::Frozen_Fully: {
      PlayEffect(freezeEffect_.Get());
      if (ice) ice->SetEnabled(true);
      engine::anim::Animator* animator = frostEffectAnimator.Get();
      // With no animation to wait for, the full-ice picture is set at once.
      if (!animator) {
        if (ice) ice->SetSprite(iconFully);
        break;
      }
      animator->SetEnabled(true);
      animator->Play(FreezePanelAnimation, 0);
      // The picture changes only when the animation ends. Because the subscription sits in
      // disposables, a new state in mid-animation cancels it, and the full-ice picture cannot
      // replace a crack set meanwhile.
      animationWaiter_.WaitAnimation(*animator).Subscribe(disposables, [this] {
        if (engine::SpriteRenderer* r = iceRenderer.Get()) r->SetSprite(iconFully);
      });
      break;
    }
  }
}

void FieldFrozenPanel::OnDestroy() {
  disposables.Clear();
  // The effects are not made under the panel, so they have to be destroyed here by hand.
  for (engine::Ref<ParticleSyncSimulater>* e : {&freezeEffect_, &crackEffect_, &breakEffect_}) {
    if (ParticleSyncSimulater* live = e->Get()) engine::Destroy(live->Object());
  }
}

// ---- the pool ----

void FieldFrozenPanelPool::SetInfo(engine::SceneObject* parent, Prefab prefab) {
  parent_ = parent;
  prefab_ = prefab;
}

FieldFrozenPanel& FieldFrozenPanelPool::CreateInstance() {
  engine::SceneObject& o = prefab_.Instantiate(parent_.Get());
  auto* panel = o.GetComponent<FieldFrozenPanel>();
  if (!panel) throw std::logic_error("the frozen panel template has no FieldFrozenPanel");
  return *panel;
}

void FieldFrozenPanelPool::ReturnObj(FieldFrozenPanel& obj) {
  obj.Object().SetParent(parent_.Get(), true);
  obj.SetUp();
  Return(obj);
}

void FieldFrozenPanelPoolHolder::Describe(engine::Describer<FieldFrozenPanelPoolHolder>& d) {
  d.Field("parent", &FieldFrozenPanelPoolHolder::parent).Required();
  d.Field("prefab", &FieldFrozenPanelPoolHolder::prefab).Required();
  d.Operation("Initialize", &FieldFrozenPanelPoolHolder::Initialize);
}

void FieldFrozenPanelPoolHolder::Initialize() {
  pool_ = std::make_unique<FieldFrozenPanelPool>();
  pool_->SetInfo(parent.Get(), prefab);
}

void FieldFrozenPanelPoolHolder::OnDestroy() {
  if (pool_) pool_->Dispose();
}

}  // namespace CorvatApp::Harvest
