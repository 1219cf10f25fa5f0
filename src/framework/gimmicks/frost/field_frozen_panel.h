#pragma once
// The ice over a freezable field object, showing its cell's freeze state:
// nothing, cracked ice, or ice that freezes over (an animation, then the
// full-ice picture). Each change plays a short effect that lives under the
// stage's frost-effect parent, so it keeps playing where the cell was while
// the object moves on. The objects make their own panels; the pool is there
// for a stage that wants to share them.

#include <memory>

#include "engine/anim/animator.h"
#include "engine/content/describe.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/disposable.h"
#include "engine/rx/object_pool.h"
#include "engine/scene/component.h"
#include "framework/field/cells/field_cell_data.h"
#include "framework/layers/crop/crop_object_hooks.h"
#include "framework/presentation/animation_helpers.h"
#include "framework/presentation/particle_effects.h"
#include "framework/presentation/prefab.h"

namespace CorvatApp::Harvest {

class FieldFrozenPanel : public engine::Component, public IFrozenPanel {
 public:
  static constexpr const char* FreezePanelAnimation = "FreezePanel";

  engine::Ref<engine::anim::Animator> frostEffectAnimator;
  engine::Ref<engine::SpriteRenderer> iceRenderer;
  const engine::Sprite* iconFully = nullptr;
  const engine::Sprite* iconCrack = nullptr;
  Prefab freezeEffectPrefab;
  Prefab crackEffectPrefab;
  Prefab breakEffectPrefab;

  // Once, by the owning object: the three effects are made under the
  // stage's frost-effect parent, hidden.
  void Initialize() override;
  // No ice, and nothing pending from an earlier state.
  void SetUp() override;
  // Replays the state's effect even when it is the present one: the owners
  // skip equal states themselves.
  void SetState(FreezeCondition::State state) override;

  ParticleSyncSimulater* FreezeEffect() const { return freezeEffect_.Get(); }
  ParticleSyncSimulater* CrackEffect() const { return crackEffect_.Get(); }
  ParticleSyncSimulater* BreakEffect() const { return breakEffect_.Get(); }
  bool IsInitialized() const { return freezePanelAnimationHash_ != -1; }

  void OnDestroy() override;
  static void Describe(engine::Describer<FieldFrozenPanel>& d);

 private:
  void DisableIce();
  void PlayEffect(ParticleSyncSimulater* effect);

  engine::Ref<ParticleSyncSimulater> freezeEffect_;
  engine::Ref<ParticleSyncSimulater> crackEffect_;
  engine::Ref<ParticleSyncSimulater> breakEffect_;
  AnimatorAnimationWaiter animationWaiter_;
  engine::rx::Disposables disposables{this};
  int freezePanelAnimationHash_ = -1;
};

class FieldFrozenPanelPool : public engine::rx::ObjectPool<FieldFrozenPanel> {
 public:
  void SetInfo(engine::SceneObject* parent, Prefab prefab);
  // Back under the pool's parent, with no ice.
  void ReturnObj(FieldFrozenPanel& obj);

 protected:
  FieldFrozenPanel& CreateInstance() override;

 private:
  Prefab prefab_;
  engine::Ref<engine::SceneObject> parent_;
};

class FieldFrozenPanelPoolHolder : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> parent;
  Prefab prefab;

  void Initialize();
  FieldFrozenPanelPool* Pool() const { return pool_.get(); }

  void OnDestroy() override;
  static void Describe(engine::Describer<FieldFrozenPanelPoolHolder>& d);

 private:
  std::unique_ptr<FieldFrozenPanelPool> pool_;
};

}  // namespace CorvatApp::Harvest
