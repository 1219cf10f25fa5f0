#pragma once
// The goddess blessing over the field: when the GoddessBless helper's badge
// lands, a burst of light spreads over the ground, and a second later the
// lasting glow settles over the field until the next play.

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tween.h"
#include "framework/presentation/particle_effects.h"
#include "framework/stage/helpers/helper_sproutling_effect_set.h"

namespace CorvatApp::Harvest {

class FieldBlessEffectView : public engine::Component, public IHelperEffectView {
 public:
  static constexpr const char* BlessSE = "SE_REACTION02";

  engine::Ref<ParticleSyncSimulater> goddessGroundEffect;
  engine::Ref<ParticleSyncSimulater> goddessGroundEndEffect;
  float goddessGroundEndDelay = 1;
  // Kept with the view's tuning; the glow appears and goes without a fade.
  float fadeDuration = 1;
  engine::tween::Ease fadeEaseType = engine::tween::Ease::Linear;

  // Each play: both effects hidden.
  void SetUp();
  engine::rx::Routine ApplyEffect(GameData& gameData, engine::SceneObject* uiEffectParent) override;

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<FieldBlessEffectView>& d);

 private:
  engine::rx::Disposables disposables{this};
};

// How the helper intro finds the stage's blessing view. The stage's gimmick
// bridge holds it and installs a lookup for it; with no lookup installed, or
// when the lookup finds nothing, the stage has no blessing view.
using BlessEffectViewLookup = FieldBlessEffectView* (*)();
void SetBlessEffectViewLookup(BlessEffectViewLookup lookup);
FieldBlessEffectView* FindStageBlessEffectView();

}  // namespace CorvatApp::Harvest
