/*
 * Runs one group's part of the helper intro in steps that the caller chains through the returned
 * streams: show, somersault, throw. SetUp must come first, since it makes the icon and stores the
 * point it flies to. The icon is shared by the steps through a Ref that each one checks, so a
 * group without an icon still lets the show and throw steps finish.
 */
#include "framework/stage/helpers/helper_sproutling_effect_set.h"

#include "framework/presentation/tween_animator.h"
#include "framework/sound/se_player.h"

namespace CorvatApp::Harvest {

namespace rx = engine::rx;

namespace {
constexpr const char* ShowTween = "Show";

TweenAnimator* AnimatorOf(engine::SceneObject& o) {
  return o.GetComponent<TweenAnimator>();
}
}  // namespace

void HelperSproutlingEffectSet::Describe(engine::Describer<HelperSproutlingEffectSet>& d) {
  d.Field("sproutlings", &HelperSproutlingEffectSet::sproutlings);
  d.Field("defaultStateLabels", &HelperSproutlingEffectSet::defaultStateLabels);
  d.Field("iconPrefab", &HelperSproutlingEffectSet::iconPrefab).Required();
  d.Field("iconPoint", &HelperSproutlingEffectSet::iconPoint).Required();
  d.Field("throwPoint", &HelperSproutlingEffectSet::throwPoint);
}

void HelperSproutlingEffectSet::SetUp(engine::SceneObject* iconParent, engine::Vec2 iconPos, engine::Vec3 point) {
  disposables.Clear();
  // The flight is stopped before its icon is destroyed, and the old icon goes before a new one is
  // made, so repeated set-ups don't pile up icons.
  throwSequence.Kill();
  if (engine::SceneObject* old = iconObj.Get()) engine::Destroy(*old);
  iconObj = nullptr;
  if (iconPrefab) {
    engine::SceneObject& icon = iconPrefab.Instantiate(iconParent);
    if (const engine::SceneObject* start = iconPoint.Get()) icon.SetPosition(start->Position());
    icon.SetLocalPosition({iconPos.x, iconPos.y, 0});
    icon.SetActive(false);
    iconObj = &icon;
  }
  throwPoint = point;
  for (const auto& s : sproutlings) {
    if (SproutlingAnimationWithEvent* creature = s.Get()) creature->Initialize();
  }
  HideSproutlings();
}

rx::Observable<rx::Unit> HelperSproutlingEffectSet::ShowAsObservable() {
  for (std::size_t i = 0; i < sproutlings.size(); ++i) {
    SproutlingAnimationWithEvent* creature = sproutlings[i].Get();
    if (!creature) continue;
    creature->Object().SetActive(true);
    // The label list may be shorter than the creature list: with three creatures and two labels,
    // the third is shown without a state being played.
    if (i < defaultStateLabels.size()) creature->Play(defaultStateLabels[i], 0);
    if (TweenAnimator* animator = AnimatorOf(creature->Object())) animator->PlayTween(ShowTween);
  }
  engine::SceneObject* icon = iconObj.Get();
  // A missing icon or animator gives a stream that emits at once, so the caller's chain goes on.
  // The creatures' own tweens are never waited for.
  if (!icon) return rx::Observable<rx::Unit>::Return(rx::Unit{});
  icon->SetActive(true);
  TweenAnimator* animator = AnimatorOf(*icon);
  if (!animator) return rx::Observable<rx::Unit>::Return(rx::Unit{});
  return animator->PlayTweenAsObservable(ShowTween);
}

rx::Observable<std::string> HelperSproutlingEffectSet::Somersault() {
  for (const auto& s : sproutlings) {
    if (SproutlingAnimationWithEvent* creature = s.Get())
      creature->CrossFade(AnimationLabel, creature->GetClipData(AnimationLabel).fadeLength);
  }
  SEPlayer::Play(SomersaultSE);
  SproutlingAnimationWithEvent* first = sproutlings.empty() ? nullptr : sproutlings.front().Get();
  // Without a first creature there are no events to pass on, so this stream neither emits nor
  // completes.
  if (!first) return rx::Observable<std::string>::Never();
  // Kept in disposables, so a new SetUp or the component's end cancels a hide that is still
  // waiting.
  first->OnEventRecieved().First().Subscribe(disposables, [this] { HideSproutlings(); });
  return first->OnEventRecieved();
}

rx::Observable<rx::Unit> HelperSproutlingEffectSet::ThrowItem(float duration, float scaleTo,
                                                              engine::tween::Ease easeType) {
  // Shared by the tween's callback and the returned stream, both of which outlive this call. It
  // keeps its value, which is how a subscriber that comes after the landing still gets its
  // emission.
  auto landed = std::make_shared<rx::ReactiveProperty<bool>>(false);
  engine::SceneObject* icon = iconObj.Get();
  if (!icon) {
    // With no icon to fly, the throw counts as landed straight away.
    landed->SetValue(true);
  } else {
    throwSequence.Kill();
    throwSequence = engine::tween::Sequence(icon);
    throwSequence.Append(engine::tween::Move(*icon, throwPoint, duration).SetEase(easeType));
    // Join runs the scaling alongside the move instead of after it, so the whole flight lasts one
    // duration.
    throwSequence.Join(
        engine::tween::Scale(*icon, engine::Vec3(scaleTo), duration).SetEase(engine::tween::Ease::Linear));
    throwSequence.SetEase(engine::tween::Ease::Linear);
    engine::Ref<engine::SceneObject> ref = icon;
    throwSequence.OnComplete([ref, landed] {
      // The icon may be gone by now, hence the Ref. It is hidden before landed changes, so
      // subscribers find it already out of sight.
      if (engine::SceneObject* o = ref.Get()) o->SetActive(false);
      landed->SetValue(true);
    });
  }
  return rx::Observable<rx::Unit>([landed](const rx::ObserverPtr<rx::Unit>& o) {
    return landed->AsObservable().Where([](bool v) { return v; }).First().AsUnit().SubscribeObserver(o);
  });
}

void HelperSproutlingEffectSet::HideSproutlings() {
  for (const auto& s : sproutlings) {
    if (SproutlingAnimationWithEvent* creature = s.Get()) creature->Object().SetActive(false);
  }
}

}  // namespace CorvatApp::Harvest
