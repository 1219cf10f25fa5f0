/*
 * Shows and hides the lava pool pictures and keeps them in step with the spawn-effect map.
 * SpawnEffectArea makes a picture, starts its fade-in and adds the area to the map; the map's
 * removal event later leads through DestroyEffectObj to a fade-out that ends with the picture
 * destroying itself. Both fades of the picture's sprites go through FadeAlpha and share one tween,
 * while subscriptions kept in disposables tie sound and destruction to the end of a fade.
 * Initialize has to run before areas are spawned, or neither the map nor the removal event is
 * connected.
 */
#include "framework/gimmicks/lava/field_gimmick_lava_effect.h"

#include <algorithm>

#include "engine/content/describe.h"
#include "engine/scene/scene_object.h"
#include "framework/extenstions.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/gimmicks/spawn_effect/field_spawn_effect_map.h"
#include "framework/presentation/renderer_helpers.h"

namespace CorvatApp::Harvest {

// ---- picture ----

void FieldGimmickLavaEffect::Describe(engine::Describer<FieldGimmickLavaEffect>& d) {
  d.Field("faders", &FieldGimmickLavaEffect::faders);
  d.Field("alphaController", &FieldGimmickLavaEffect::alphaController).Required();
  d.Field("fadeInDuration", &FieldGimmickLavaEffect::fadeInDuration);
  d.Field("fadeInEaseType", &FieldGimmickLavaEffect::fadeInEaseType);
  d.Field("fadeOutDuration", &FieldGimmickLavaEffect::fadeOutDuration);
  d.Field("fadeOutEaseType", &FieldGimmickLavaEffect::fadeOutEaseType);
}

engine::rx::Observable<engine::rx::Unit> FieldGimmickLavaEffect::FadeAlpha(float to, float duration,
                                                                           engine::tween::Ease ease) {
  // Only one tween may drive the alpha. A fade-out that starts during the fade-in would otherwise
  // compete with it for the same value.
  if (alphaTween.IsActive()) alphaTween.Kill(false);
  // The tween's callbacks hold this reference instead of reading the member, and check it on each
  // call because the controller may be gone while the tween runs.
  engine::Ref<SpriteAlphaController> sprites = alphaController;
  alphaTween = engine::tween::To(
                   this, [sprites] { return sprites ? sprites->CurrentAlpha() : 0.0f; },
                   [sprites](float a) {
                     if (SpriteAlphaController* s = sprites.Get()) s->SetAlpha(a);
                   },
                   to, duration)
                   .SetEase(ease);
  return TweenObservableExtensions::OnCompleteAsObservable(alphaTween).AsUnit();
}

engine::rx::Observable<engine::rx::Unit> FieldGimmickLavaEffect::FadeInAsObservable() {
  // The fade-in is forced to start at 0. FadeOutAsObservable sets no start value, so a pool that
  // is only 0.4 opaque fades from 0.4 down to 0.
  if (alphaController) alphaController->SetAlpha(0);
  return FadeAlpha(1, fadeInDuration, fadeInEaseType);
}

engine::rx::Observable<engine::rx::Unit> FieldGimmickLavaEffect::FadeOutAsObservable() {
  return FadeAlpha(0, fadeOutDuration, fadeOutEaseType);
}

void FieldGimmickLavaEffect::FadeIn() {
  disposables.Clear();
  for (const auto& f : faders) {
    if (MeshFader* fader = f.Get()) {
      fader->SetAlpha(0);
      fader->FadeToAsObservable(1, fadeInDuration, fadeInEaseType).Subscribe(disposables, [] {});
    }
  }
  FadeInAsObservable().Subscribe(disposables, [this] {
    // A holder that is still kept means the sound was already started, so a repeated fade-in adds
    // no second one.
    if (lavaEffectSEAudioSource) return;
    SEPlayer* se = SEPlayer::Instance();
    if (!se) return;
    se->PlayClipSet(LavaEffectSE, false,
                    [this](const SEPlayer::HolderPtr& holder) { lavaEffectSEAudioSource = holder; }, {});
  });
}

void FieldGimmickLavaEffect::FadeOutAsDestroySelf() {
  // Also drops the fade-in's completion handler, so a pool that ends early cannot start its sound
  // while it is fading away.
  disposables.Clear();
  for (const auto& f : faders) {
    if (MeshFader* fader = f.Get())
      fader->FadeToAsObservable(0, fadeOutDuration, fadeOutEaseType).Subscribe(disposables, [] {});
  }
  FadeOutAsObservable().Subscribe(disposables, [this] {
    DisposeAudioSource();
    engine::Destroy(Object());
  });
}

void FieldGimmickLavaEffect::DisposeAudioSource() {
  // Runs both at the end of the fade-out and from OnDestroy. The reset below makes the second call
  // return here.
  if (!lavaEffectSEAudioSource) return;
  if (SEPlayer* se = SEPlayer::Instance()) se->StopPlay(lavaEffectSEAudioSource, true);
  lavaEffectSEAudioSource.reset();
}

void FieldGimmickLavaEffect::OnDestroy() {
  disposables.Clear();
  if (alphaTween.IsActive()) alphaTween.Kill(false);
  DisposeAudioSource();
}

// ---- spawner ----

void FieldGimmickLavaEffectSpawner::Describe(engine::Describer<FieldGimmickLavaEffectSpawner>& d) {
  d.Field("effectPrefab_3", &FieldGimmickLavaEffectSpawner::effectPrefab_3).Required();
  d.Field("effectPrefab_5", &FieldGimmickLavaEffectSpawner::effectPrefab_5).Required();
}

void FieldGimmickLavaEffectSpawner::Initialize(StageMapInfo& info, FieldSpawnEffectMap& map) {
  mapInfo = &info;
  spawnEffectMap = &map;
  // Keeps a repeated Initialize from handling each removal twice.
  disposables.Clear();
  map.OnEffectRemoved().Subscribe(disposables, [this](engine::Vec2i center) { DestroyEffectObj(center); });
}

void FieldGimmickLavaEffectSpawner::SetUp() {
  // Destroys the pictures without a fade. A reference may already be empty if its picture went by
  // another way.
  for (const EffectData& e : effectDataList) {
    if (FieldGimmickLavaEffect* effect = e.effectObj.Get()) engine::Destroy(effect->Object());
  }
  effectDataList.clear();
}

void FieldGimmickLavaEffectSpawner::SpawnEffectArea(engine::Vec2i center, engine::Vec3 pos, int size, float duration) {
  // Older pools go before the new one is listed. DestroyEffectObj matches by centre alone, so a
  // removal announced for the same centre after the push_back would also hit the new picture.
  if (spawnEffectMap) spawnEffectMap->RemoveEffect(center, size);
  // Size 3 takes effectPrefab_3; sizes 4 and 5 take effectPrefab_5.
  const Prefab& prefab = size < 4 ? effectPrefab_3 : effectPrefab_5;
  engine::SceneObject& obj = prefab.Instantiate(&Object());
  obj.SetPosition(pos);
  engine::Vec3 local = obj.LocalPosition();
  // The height comes from the spawner's own object, not from pos: only the other two axes of pos
  // survive.
  local.y = 0;
  obj.SetLocalPosition(local);
  auto* effect = obj.GetComponent<FieldGimmickLavaEffect>();
  if (!effect) {
    engine::Destroy(obj);
    return;
  }
  effect->FadeIn();
  effectDataList.push_back({center, effect});
  if (spawnEffectMap) spawnEffectMap->AddEffect(center, size, duration, effect->FadeOutDuration());
}

void FieldGimmickLavaEffectSpawner::DestroyEffectObj(engine::Vec2i offset) {
  auto it = std::find_if(effectDataList.begin(), effectDataList.end(),
                         [&](const EffectData& e) { return e.offset == offset; });
  if (it == effectDataList.end()) return;
  if (FieldGimmickLavaEffect* effect = it->effectObj.Get()) effect->FadeOutAsDestroySelf();
  // The entry leaves the list as soon as the fade starts; from then on the picture is responsible
  // for its own end.
  std::erase_if(effectDataList, [&](const EffectData& e) { return e.offset == offset; });
}

}  // namespace CorvatApp::Harvest
