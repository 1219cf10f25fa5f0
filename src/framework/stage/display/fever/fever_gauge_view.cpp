/*
 * Initialize subscribes to the points, the time left and the mode of the fever data, and the fill
 * changes only through those subscriptions. Points write it in Normal mode and the time left in
 * Fever mode, so the two sources do not overwrite each other; FeverGaugeRules turns either into a
 * fraction. SetUp has to come before ApplyEffect in a play, since it puts back the base frame that
 * ApplyEffect replaces.
 */
#include "framework/stage/display/fever/fever_gauge_view.h"

#include <algorithm>

#include "engine/rx/routine.h"
#include "framework/presentation/particle_effects.h"
#include "framework/sound/se_player.h"
#include "framework/stage/game_data.h"
#include "framework/stage/tuning/game_data_fever_data.h"

namespace CorvatApp::Harvest {

namespace {
// Used when no tuning is assigned. The subscriptions keep a reference to it, so it has to live
// longer than a local in Initialize would.
const GameDataFeverData defaultFever;
}

float FeverGaugeRules::PointFill(float point, float pointMax) {
  const float span = pointMax - FeverModeData::FeverPointMin;
  // An empty or reversed range would divide by zero or flip the sign, so the gauge is then simply
  // full from pointMax on and empty below it. In the normal case, with a minimum of 0 and a
  // pointMax of 50, 20 points fill 0.4.
  if (!(span > 0)) return point >= pointMax ? 1.0f : 0.0f;
  return std::clamp((point - FeverModeData::FeverPointMin) / span, 0.0f, 1.0f);
}

float FeverGaugeRules::TimeFill(float leftTime, float duration) {
  // A fever of no length has nothing to drain.
  if (!(duration > 0)) return 0;
  // With 3 seconds left of 12 the fill is 0.25; a time left above the duration still shows a full
  // gauge.
  return std::clamp(leftTime / duration, 0.0f, 1.0f);
}

void FeverGaugeView::Describe(engine::Describer<FeverGaugeView>& d) {
  d.Field("frame", &FeverGaugeView::frame).Required();
  d.Field("gauge", &FeverGaugeView::gauge).Required();
  d.Field("feverData", &FeverGaugeView::feverData).Required();
  d.Field("animationChanger", &FeverGaugeView::animationChanger).Required();
  d.Field("shakePunch", &FeverGaugeView::shakePunch);
  d.Field("shakeDuration", &FeverGaugeView::shakeDuration);
  d.Field("shakeVibrato", &FeverGaugeView::shakeVibrato);
  d.Field("helperEffectAnimator", &FeverGaugeView::helperEffectAnimator);
  d.Field("applyEffectPrefab", &FeverGaugeView::applyEffectPrefab);
  d.Field("baseGaugeIcon", &FeverGaugeView::baseGaugeIcon).Required();
  d.Field("helperGaugeIcon", &FeverGaugeView::helperGaugeIcon).Required();
}

void FeverGaugeView::Initialize(GameData& gameData) {
  if (SimpleAnimationChanger* changer = animationChanger.Get())
    stateCache.Cache(changer->SimpleAnim(), BlinkOneShotAnim);
  const GameDataFeverData& tuning = feverData ? *feverData : defaultFever;
  // A repeated Initialize replaces the subscriptions; without this each gain would be handled
  // twice.
  disposables.Clear();
  FeverModeData* fever = &gameData.FeverData();
  using Mode = FeverModeData::Mode;
  fever->FeverPoint()
      .Changes()
      .Where([fever](float) { return fever->FeverMode().Value() == Mode::Normal; })
      .Subscribe(disposables, [this, &tuning](float point) {
        SetFill(FeverGaugeRules::PointFill(point, tuning.FeverPointMax()));
        OneShotBlink();
        Shake();
      });
  fever->LeftTime()
      .Changes()
      .Where([fever](float) { return fever->FeverMode().Value() == Mode::Fever; })
      .Subscribe(disposables,
                 [this, &tuning](float left) { SetFill(FeverGaugeRules::TimeFill(left, tuning.FeverModeDuration())); });
  fever->FeverMode().Changes().Subscribe(disposables, [this, fever, &tuning](Mode mode) {
    // The fever time is set while the mode is still Normal, and the emptied
    // gauge announced after it: fever shows its full time from its first frame.
    if (mode == Mode::Fever) SetFill(FeverGaugeRules::TimeFill(fever->LeftTime().Value(), tuning.FeverModeDuration()));
    LoopBlink(mode);
  });
}

void FeverGaugeView::SetUp() {
  // The tween goes before the scale is reset below, because a punch still running would write the
  // scale again. The fill is left as it is.
  KillTween();
  if (SimpleAnimationChanger* changer = animationChanger.Get()) changer->StopAll();
  if (engine::ui::Image* f = frame.Get()) f->sprite = baseGaugeIcon;
  Object().SetLocalScale(engine::Vec3(1));
}

float FeverGaugeView::Fill() const {
  const engine::ui::Image* g = gauge.Get();
  return g ? g->fillAmount : 0;
}

void FeverGaugeView::SetFill(float fill) {
  if (engine::ui::Image* g = gauge.Get()) g->fillAmount = fill;
}

void FeverGaugeView::OneShotBlink() {
  // Gains that arrive during a blink let it run to its end, whereas Shake starts over at each of
  // them.
  if (stateCache.IsPlaying()) return;
  SimpleAnimationChanger* changer = animationChanger.Get();
  if (!changer) return;
  changer->Stop(BlinkOneShotAnim);
  changer->Play(BlinkOneShotAnim);
}

void FeverGaugeView::Shake() {
  // The punch starts again from its beginning at every gain, from the natural size.
  KillTween();
  Object().SetLocalScale(engine::Vec3(1));
  tweener = engine::tween::PunchScale(Object(), shakePunch, shakeDuration, shakeVibrato, 1);
}

void FeverGaugeView::LoopBlink(FeverModeData::Mode mode) {
  SimpleAnimationChanger* changer = animationChanger.Get();
  if (!changer) return;
  if (mode == FeverModeData::Mode::Normal) {
    changer->Stop(BlinkLoopAnim);
  } else {
    changer->Play(BlinkLoopAnim);
  }
}

void FeverGaugeView::KillTween() {
  if (tweener.IsActive()) tweener.Kill(false);
  tweener = engine::tween::Tween();
}

// There is no await in the body, so the routine finishes in one step while the tween, sound and
// particles carry on by themselves. The helper frame stays until the next SetUp.
engine::rx::Routine FeverGaugeView::ApplyEffect(GameData&, engine::SceneObject* uiEffectParent) {
  if (TweenAnimator* animator = helperEffectAnimator.Get()) animator->PlayTween(ShakeTween);
  if (engine::ui::Image* f = frame.Get()) f->sprite = helperGaugeIcon;
  SEPlayer::Play(BlessSE);
  if (applyEffectPrefab) PlayOnceOver(applyEffectPrefab, uiEffectParent, Object());
  co_return;
}

void FeverGaugeView::OnDestroy() {
  KillTween();
  disposables.Clear();
}

}  // namespace CorvatApp::Harvest
