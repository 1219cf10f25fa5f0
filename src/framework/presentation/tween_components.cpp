/*
 * Implements the tween components for fading, moving, rotating, scaling and punching. For each
 * kind, Build turns one authored entry into an engine tween, and Reset puts back the value
 * captured at initialisation. The base class captures that value once and lowers the animation
 * flag when a tween completes, which is what TweenAnimationWaiter watches. The Describe functions
 * bind the entries' fields to their authored names, so a field left out there cannot be authored.
 */
#include "framework/presentation/tween_components.h"

namespace CorvatApp {

using engine::tween::Tween;

void TweenBase::Initialize() {
  // Captures the defaults once only. If a group at alpha 1 is faded to 0 and played again, a
  // second capture would make 0 the default and Reset would leave it invisible.
  if (isInit) return;
  OnInitialize();
  isInit = true;
}

Tween& TweenBase::WatchCompletion(Tween& tween) {
  // The callback holds a Ref because the component may be destroyed before its tween ends.
  // Lowering the flag notifies its observers, so a whole run can be reported complete from inside
  // this call.
  tween.OnComplete([self = engine::Ref<TweenBase>(this)] {
    if (TweenBase* s = self.Get()) s->isOnAnimation.SetValue(false);
  });
  return tween;
}

namespace {

// A template because every entry type inherits tweenName from TweenInfo but has a Describer of its
// own. The name is what an animator's request is matched against, so each entry's Describe starts
// with it.
template <class Info>
void DescribeName(engine::Describer<Info>& d) {
  d.Field("tweenName", &TweenBase::TweenInfo::tweenName);
}

}  // namespace

// ---- fade ----

engine::ui::CanvasGroup* TweenFade::Group() {
  // A group named in content wins; otherwise the object's own is found on first use and kept in
  // the same field. The result can still be null, which the callers allow for.
  if (!canvasGroup) canvasGroup = GetComponent<engine::ui::CanvasGroup>();
  return canvasGroup.Get();
}

void TweenFade::OnInitialize() {
  if (auto* g = Group()) defaultAlpha = g->alpha;
}

void TweenFade::ApplyStart(const TweenFadeInfo& info) {
  if (auto* g = Group()) g->alpha = info.from;
}

void TweenFade::Reset() {
  // Before initialisation defaultAlpha has not been read from the group, and writing it would
  // replace the authored alpha with a value that was never there.
  if (!isInit) return;
  // The group it animates and captured the default of: the object's own
  // unless another is named, as in the bonus badges and challenge views.
  if (auto* g = Group()) g->alpha = defaultAlpha;
}

Tween TweenFade::Build(const TweenFadeInfo& info, float delay) {
  engine::ui::CanvasGroup* g = Group();
  // The callbacks follow the group, not the component. If the group is missing or goes away, the
  // getter gives 0 and the setter does nothing, while the tween still has its duration to run.
  engine::Ref<engine::ui::CanvasGroup> ref = g;
  Tween t = engine::tween::To(
      this, [ref] { return ref ? ref.Get()->alpha : 0.0f; },
      [ref](float a) {
        if (auto* group = ref.Get()) group->alpha = a;
      },
      info.to, info.duration);
  t.SetEase(info.easeType).SetDelay(delay).SetLoops(info.loopCount).SetUnscaled(info.isUnscaledTime);
  return t;
}

void TweenFadeInfo::Describe(engine::Describer<TweenFadeInfo>& d) {
  DescribeName(d);
  d.Field("duration", &TweenFadeInfo::duration);
  d.Field("from", &TweenFadeInfo::from);
  d.Field("to", &TweenFadeInfo::to);
  d.Field("easeType", &TweenFadeInfo::easeType);
  d.Field("loopCount", &TweenFadeInfo::loopCount);
  d.Field("isUnscaledTime", &TweenFadeInfo::isUnscaledTime);
}

void TweenFade::Describe(engine::Describer<TweenFade>& d) {
  d.Field("canvasGroup", &TweenFade::canvasGroup);
  d.Field("tweens", &TweenFade::tweens);
}

// ---- move ----

void TweenMove::ApplyStart(const TweenMoveInfo& info) {
  // A relative move starts from wherever the object is, so `from` is ignored for it.
  if (!info.isRelative) Object().SetLocalPosition(info.from);
}

void TweenMove::Reset() {
  if (isInit) Object().SetLocalPosition(defaultPosition);
}

Tween TweenMove::Build(const TweenMoveInfo& info, float delay) {
  // The relative end is fixed when the tween is built. From (10, 0, 0) with `to` (5, 0, 0) it ends
  // at (15, 0, 0), and building it again from there gives (20, 0, 0), so repeated plays add up
  // unless Reset comes between.
  engine::Vec3 end = info.isRelative ? Object().LocalPosition() + info.to : info.to;
  Tween t = engine::tween::LocalMove(Object(), end, info.duration);
  t.SetEase(info.easeType).SetDelay(delay).SetLoops(info.loopCount, info.loopType).SetUnscaled(info.isUnscaledTime);
  return t;
}

void TweenMoveInfo::Describe(engine::Describer<TweenMoveInfo>& d) {
  DescribeName(d);
  d.Field("isRelative", &TweenMoveInfo::isRelative);
  d.Field("duration", &TweenMoveInfo::duration);
  d.Field("from", &TweenMoveInfo::from);
  d.Field("to", &TweenMoveInfo::to);
  d.Field("easeType", &TweenMoveInfo::easeType);
  d.Field("loopCount", &TweenMoveInfo::loopCount);
  d.Field("loopType", &TweenMoveInfo::loopType);
  d.Field("isUnscaledTime", &TweenMoveInfo::isUnscaledTime);
}

void TweenMove::Describe(engine::Describer<TweenMove>& d) {
  d.Field("tweens", &TweenMove::tweens);
}

// ---- rotate ----

void TweenRotate::Reset() {
  if (isInit) Object().SetLocalRotation(defaultQuaternion);
}

Tween TweenRotate::Build(const TweenRotateInfo& info, float delay) {
  // The tween gets an end but no start, so it turns from the rotation the object has; rotateMode
  // decides how endValue is taken.
  Tween t = engine::tween::LocalRotate(Object(), info.endValue, info.duration, info.rotateMode);
  t.SetEase(info.easeType).SetDelay(delay).SetLoops(info.loopCount, info.loopType).SetUnscaled(info.isUnscaledTime);
  return t;
}

void TweenRotateInfo::Describe(engine::Describer<TweenRotateInfo>& d) {
  DescribeName(d);
  d.Field("duration", &TweenRotateInfo::duration);
  d.Field("endValue", &TweenRotateInfo::endValue);
  d.Field("rotateMode", &TweenRotateInfo::rotateMode);
  d.Field("easeType", &TweenRotateInfo::easeType);
  d.Field("loopCount", &TweenRotateInfo::loopCount);
  d.Field("loopType", &TweenRotateInfo::loopType);
  d.Field("isUnscaledTime", &TweenRotateInfo::isUnscaledTime);
}

void TweenRotate::Describe(engine::Describer<TweenRotate>& d) {
  d.Field("tweens", &TweenRotate::tweens);
}

// ---- scale ----

void TweenScale::Reset() {
  // As with the other kinds, an object that has not been initialised keeps its authored value,
  // since no default has been captured.
  if (isInit) Object().SetLocalScale(defaultScale);
}

Tween TweenScale::Build(const TweenScaleInfo& info, float delay) {
  Tween t = engine::tween::Scale(Object(), info.to, info.duration);
  // Sets no loop count, and the entry describes none, so a scale entry plays through once, unlike
  // fade, move and rotate.
  t.SetEase(info.easeType).SetDelay(delay).SetUnscaled(info.isUnscaledTime);
  return t;
}

void TweenScaleInfo::Describe(engine::Describer<TweenScaleInfo>& d) {
  DescribeName(d);
  d.Field("duration", &TweenScaleInfo::duration);
  d.Field("from", &TweenScaleInfo::from);
  d.Field("to", &TweenScaleInfo::to);
  d.Field("easeType", &TweenScaleInfo::easeType);
  d.Field("isUnscaledTime", &TweenScaleInfo::isUnscaledTime);
}

void TweenScale::Describe(engine::Describer<TweenScale>& d) {
  d.Field("tweens", &TweenScale::tweens);
}

// ---- punch scale ----

void TweenPunchScale::Reset() {
  // Matters for a punch stopped midway, which leaves the object at whatever scale the swing had
  // reached.
  if (isInit) Object().SetLocalScale(defaultScale);
}

// The delay is unnamed because it is not used: a punch begins as soon as it is played, even when
// the animator passes a delay to the components around it.
Tween TweenPunchScale::Build(const TweenPunchScaleInfo& info, float) {
  Tween t = engine::tween::PunchScale(Object(), info.shakePunch, info.shakeDuration, info.shakeVibrato, 1);
  t.SetUnscaled(info.isUnscaledTime);
  return t;
}

void TweenPunchScaleInfo::Describe(engine::Describer<TweenPunchScaleInfo>& d) {
  DescribeName(d);
  // A punch describes a strength, a duration and a vibrato in place of `from` and `to`, as it
  // swings around the current scale instead of travelling to a new one.
  d.Field("shakePunch", &TweenPunchScaleInfo::shakePunch);
  d.Field("shakeDuration", &TweenPunchScaleInfo::shakeDuration);
  d.Field("shakeVibrato", &TweenPunchScaleInfo::shakeVibrato);
  d.Field("isUnscaledTime", &TweenPunchScaleInfo::isUnscaledTime);
}

void TweenPunchScale::Describe(engine::Describer<TweenPunchScale>& d) {
  d.Field("tweens", &TweenPunchScale::tweens);
}

}  // namespace CorvatApp
