/*
 * Runs the two-stage ground effect of the blessing and lets other code reach the view through a
 * replaceable lookup function. SetUp puts both effects back to hidden. ApplyEffect then starts the
 * burst, waits goddessGroundEndDelay seconds and turns on the glow, so an awaiting caller resumes
 * once the glow has started, not when it ends.
 */
#include "framework/stage/display/helpers/field_bless_effect_view.h"

#include "framework/presentation/tween_enum_names.h"
#include "framework/sound/se_player.h"

namespace CorvatApp::Harvest {

namespace rx = engine::rx;

namespace {
BlessEffectViewLookup& Lookup() {
  // Being local to the function, the pointer is initialised on first use, whatever order static
  // objects are built in.
  static BlessEffectViewLookup lookup = nullptr;
  return lookup;
}

void Show(const engine::Ref<ParticleSyncSimulater>& effect, bool shown) {
  if (ParticleSyncSimulater* e = effect.Get()) e->Object().SetActive(shown);
}
}  // namespace

void SetBlessEffectViewLookup(BlessEffectViewLookup lookup) {
  Lookup() = lookup;
}

FieldBlessEffectView* FindStageBlessEffectView() {
  BlessEffectViewLookup lookup = Lookup();
  return lookup ? lookup() : nullptr;
}

void FieldBlessEffectView::Describe(engine::Describer<FieldBlessEffectView>& d) {
  d.Field("goddessGroundEffect", &FieldBlessEffectView::goddessGroundEffect).Required();
  d.Field("goddessGroundEndEffect", &FieldBlessEffectView::goddessGroundEndEffect).Required();
  d.Field("goddessGroundEndDelay", &FieldBlessEffectView::goddessGroundEndDelay);
  d.Field("fadeDuration", &FieldBlessEffectView::fadeDuration);
  d.Field("fadeEaseType", &FieldBlessEffectView::fadeEaseType);
}

void FieldBlessEffectView::SetUp() {
  disposables.Clear();
  Show(goddessGroundEffect, false);
  Show(goddessGroundEndEffect, false);
}

rx::Routine FieldBlessEffectView::ApplyEffect(GameData&, engine::SceneObject*) {
  if (ParticleSyncSimulater* burst = goddessGroundEffect.Get()) {
    burst->Object().SetActive(true);
    SEPlayer::Play(BlessSE);
    engine::Ref<ParticleSyncSimulater> ref = burst;
    // The burst hides itself on its first emission, apart from the wait below; the Ref tolerates
    // its destruction meanwhile.
    burst->PlayUnSyncAsObservable().First().Subscribe(disposables, [ref] { Show(ref, false); });
  }
  // The intro owns this routine; the view may go with its scene during the wait.
  engine::Ref<FieldBlessEffectView> self = this;
  co_await rx::WaitSeconds(goddessGroundEndDelay);
  if (!self) co_return;
  if (ParticleSyncSimulater* glow = goddessGroundEndEffect.Get()) {
    glow->Object().SetActive(true);
    // Nothing subscribes here, so the glow stays active until SetUp hides it.
    glow->PlayUnsync();
  }
}

}  // namespace CorvatApp::Harvest
