/*
 * Plays one challenge from start to end, driven by the current order's events. The conductor fills
 * both balloons when an order is updated, then brings in the creature and the balloon, and lets
 * the order take harvests once the effect balloon has played. Changes of the left time drive the
 * gauge, and the finish event starts the reactions and a delayed exit that ends in FinishCool. The
 * steps of one challenge share baloonDisposables, so clearing it cancels whatever is still
 * pending. The box view listens to harvests on its own.
 */
#include "framework/stage/display/challenge/challenge_views.h"

#include <algorithm>

#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "framework/stage/display/orders/order_list_view.h"
#include "framework/stage/game_data.h"
#include "framework/stage/stage_records.h"

namespace CorvatApp::Harvest {

using engine::rx::Observable;
using engine::rx::Unit;

namespace {

// Emits at once on subscribing. It takes the place of an animation whose part is not set, so that
// a chain waiting on it still goes on.
Observable<Unit> Done() {
  return Observable<Unit>::Return(Unit{});
}

void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
  if (engine::SceneObject* s = o.Get()) s->SetActive(active);
}

void PlaySE(const std::string& clip) {
  StageRecorder::Current().PlayOneShotSE(clip.c_str());
}

}  // namespace

// ---- balloon ----

std::string OrderBaloon::SizeText(int size) {
  // Both slots take the same number because a block is square: size 3 gives 3×3. The 3 in replace
  // is the length of a slot such as {0}, not a size.
  std::string out = SizeTextFormat;
  const std::string n = std::to_string(size);
  for (const char* slot : {"{0}", "{1}"}) {
    const std::size_t at = out.find(slot);
    if (at != std::string::npos) out.replace(at, 3, n);
  }
  return out;
}

// Fills the four parts independently, so an unset part does not stop the others. A kind without
// colour data leaves the previous colour in place, while a missing icon or size sprite clears the
// image.
void OrderBaloon::SetOrder(const GameChallengeOrderData& order) {
  const FieldItemTypeData* kind = order.OrderItem;
  if (engine::ui::Image* icon = iconFlame.Get()) icon->sprite = itemIcons ? itemIcons->GetIcon(kind) : nullptr;
  if (engine::ui::Image* colour = colorFlame.Get()) {
    if (kind && kind->colorData) colour->color = kind->colorData->ItemColor();
  }
  if (engine::ui::Image* sizeImage = sizeFlame.Get()) {
    // The sprite list starts at the smallest challenge size, so ChallengeSizeMin maps to index 0
    // and one size above it to index 1. A size outside the list gives a null sprite instead of
    // reading past the array.
    const int index = order.Size - SproutlingChallengeData::ChallengeSizeMin;
    const engine::Sprite* sprite = nullptr;
    if (sizeIconData && index >= 0 && index < static_cast<int>(sizeIconData->spriteArray.size()))
      sprite = sizeIconData->spriteArray[static_cast<std::size_t>(index)];
    sizeImage->sprite = sprite;
  }
  if (engine::ui::Text* text = sizeText.Get()) text->text = SizeText(order.Size);
}

void ChallengeOrderBaloon::Describe(engine::Describer<ChallengeOrderBaloon>& d) {
  DescribeFields(d);
  d.Field("timerGauge", &ChallengeOrderBaloon::timerGauge).Required();
  d.Field("canvasGroup", &ChallengeOrderBaloon::canvasGroup).Required();
  d.Field("gaugeColorDataList", &ChallengeOrderBaloon::gaugeColorDataList);
  d.Field("fadeDuration", &ChallengeOrderBaloon::fadeDuration);
  d.Field("fadeEaseType", &ChallengeOrderBaloon::fadeEaseType);
  d.Field("showDuration", &ChallengeOrderBaloon::showDuration);
  d.Field("showEaseType", &ChallengeOrderBaloon::showEaseType);
  d.Field("hideDuration", &ChallengeOrderBaloon::hideDuration);
  d.Field("hideEaseType", &ChallengeOrderBaloon::hideEaseType);
  d.Field("checkAnimator", &ChallengeOrderBaloon::checkAnimator).Required();
  d.Field("finishBaloonDelay", &ChallengeOrderBaloon::finishBaloonDelay);
}

void ChallengeOrderBaloon::SetIconAlpha(float a) {
  if (engine::ui::Image* icon = iconFlame.Get()) icon->color.a = a;
}

// Builds the endless fade of the icon between its current alpha and 0, and leaves it paused until
// StartBlink plays it. While a fade is active a further call does nothing, so StartBlink has to
// drop the old one before it can get a new one.
void ChallengeOrderBaloon::Initialize() {
  if (fadeSequence.IsActive()) return;
  engine::Ref<engine::ui::Image> icon = iconFlame;
  // The getter and setter hold a Ref to the image and test it, since the tween keeps looping and
  // may run after the image is gone.
  fadeSequence = engine::tween::To(
                     this, [icon] { return icon ? icon.Get()->color.a : 0.0f; },
                     [icon](float a) {
                       if (icon) icon.Get()->color.a = a;
                     },
                     0.0f, fadeDuration)
                     .SetEase(fadeEaseType)
                     .SetLoops(-1, engine::tween::LoopType::Yoyo);
  fadeSequence.Pause();
}

// The fade loops without end, so it has to be killed here together with the pending hide and the
// scale tween.
void ChallengeOrderBaloon::OnDestroy() {
  disposables.Clear();
  KillScale();
  fadeSequence.Kill(false);
}

void ChallengeOrderBaloon::KillScale() {
  scaleTween.Kill(false);
  scaleTween = {};
}

// Takes the balloon away without animation. The pending hide and the scale tween are cancelled
// first, so neither can act on a balloon that is shown again later. The scale stays as it was, as
// ShowAnimation sets it anew.
void ChallengeOrderBaloon::HideImmediate() {
  disposables.Clear();
  KillScale();
  StopBlink();
  Object().SetActive(false);
}

// Prepares the balloon for a new challenge but does not activate it; ShowAnimation does that once
// the creature has come in.
void ChallengeOrderBaloon::SetOrder(const GameChallengeOrderData& order) {
  // A hide still due from the last challenge must not take the new balloon.
  disposables.Clear();
  OrderBaloon::SetOrder(order);
  // A challenge that ended in success left the group at FinishAlpha and the check mark on, so both
  // are put back before the balloon is used again.
  if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->alpha = DefaultAlpha;
  if (TweenAnimator* check = checkAnimator.Get()) {
    check->StopTween();
    check->Object().SetActive(false);
  }
  StartBlink();
}

void ChallengeOrderBaloon::StartBlink() {
  // The fade starts from the alpha its getter reads, so the icon has to be opaque before the new
  // tween is made. Otherwise it would blink between 0 and whatever alpha the last fade stopped at.
  SetIconAlpha(1);
  if (!fadeSequence.IsActive()) Initialize();
  // From its beginning: the icon is fully shown again.
  fadeSequence.Kill(false);
  // The handle is emptied so that Initialize finds no active fade and builds a fresh one.
  fadeSequence = {};
  Initialize();
  fadeSequence.Play();
}

// Pauses the fade where it is, so the icon keeps its momentary alpha until StartBlink sets it to 1
// again.
void ChallengeOrderBaloon::StopBlink() {
  if (fadeSequence.IsActive()) fadeSequence.Pause();
}

// The first match wins, so the list has to run from the highest rate to the lowest. With rates
// 0.5, 0.2 and 0, a fill of 0.3 skips the first entry and takes the second. Were the 0 entry
// first, it would match every fill. An empty list gives a default Color.
engine::Color ChallengeOrderBaloon::GetGaugeColor(float t) const {
  for (const GaugeColorData& entry : gaugeColorDataList) {
    if (entry.rate <= t) return entry.color;
  }
  return gaugeColorDataList.empty() ? engine::Color{} : gaugeColorDataList.back().color;
}

void ChallengeOrderBaloon::UpdateGauge(float current, float max) {
  // A limit of zero or less counts as an empty gauge, which avoids a division by zero. With 15
  // left of 20 the fill is 0.75, and the same value picks the colour.
  const float fill = max > 0 ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f;
  if (engine::ui::Image* gauge = timerGauge.Get()) {
    gauge->fillAmount = fill;
    gauge->color = GetGaugeColor(fill);
  }
}

// Grows the balloon from nothing. An earlier scale tween is killed first, as a hide still running
// would pull the scale back and switch the object off at its end. The scale is zeroed before
// activation so the balloon is not seen at full size.
Observable<Unit> ChallengeOrderBaloon::ShowAnimation() {
  KillScale();
  Object().SetLocalScale(engine::Vec3(0, 0, 0));
  Object().SetActive(true);
  scaleTween = engine::tween::Scale(Object(), engine::Vec3(1, 1, 1), showDuration).SetEase(showEaseType);
  return scaleTween.CompletedAsObservable();
}

// Shrinks the balloon from full size, whatever scale an interrupted show had reached, and
// deactivates it at the end. The completion holds a Ref to the object, so it does nothing if the
// object is gone by then.
Observable<Unit> ChallengeOrderBaloon::HideAnimation() {
  KillScale();
  Object().SetLocalScale(engine::Vec3(1, 1, 1));
  engine::Ref<engine::SceneObject> self = &Object();
  scaleTween =
      engine::tween::Scale(Object(), engine::Vec3(0, 0, 0), hideDuration).SetEase(hideEaseType).OnComplete([self] {
        if (engine::SceneObject* o = self.Get()) o->SetActive(false);
      });
  return scaleTween.CompletedAsObservable();
}

// On success the returned observable fires after finishBaloonDelay, when the shrinking starts;
// otherwise it fires when the shrinking is complete.
Observable<Unit> ChallengeOrderBaloon::Finish(GameChallengeOrderData::Result result) {
  if (result != GameChallengeOrderData::Result::Success) return HideAnimation();
  StopBlink();
  if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->alpha = FinishAlpha;
  if (TweenAnimator* check = checkAnimator.Get()) {
    check->Object().SetActive(true);
    check->PlayTween("Show");
  }
  Observable<Unit> timer = engine::rx::Timer(finishBaloonDelay);
  // Kept in disposables so that SetOrder, HideImmediate and OnDestroy can each cancel the hide
  // while it is due.
  timer.Subscribe(disposables, [this](const Unit&) { HideAnimation(); });
  return timer;
}

void ChallengeOrderBaloonEffect::Describe(engine::Describer<ChallengeOrderBaloonEffect>& d) {
  DescribeFields(d);
  d.Field("animator", &ChallengeOrderBaloonEffect::animator).Required();
  d.Field("visibleDelay", &ChallengeOrderBaloonEffect::visibleDelay);
}

// ---- creature ----

void ChallengeSproutlingContorller::Describe(engine::Describer<ChallengeSproutlingContorller>& d) {
  d.Field("sproutling", &ChallengeSproutlingContorller::sproutling).Required();
  d.Field("sproutlingTweener", &ChallengeSproutlingContorller::sproutlingTweener).Required();
  d.Field("successEffect", &ChallengeSproutlingContorller::successEffect);
  d.Field("failedEffect", &ChallengeSproutlingContorller::failedEffect);
  d.Field("defaultAnimation", &ChallengeSproutlingContorller::defaultAnimation);
  d.Field("successAnimation", &ChallengeSproutlingContorller::successAnimation);
  d.Field("successTexture", &ChallengeSproutlingContorller::successTexture);
  d.Field("failedAnimation", &ChallengeSproutlingContorller::failedAnimation);
  d.Field("failedTexture", &ChallengeSproutlingContorller::failedTexture);
}

void ChallengeSproutlingContorller::Initialize() {
  if (SproutlingAnimation* s = sproutling.Get()) s->Initialize();
}

// Cancels the return to the default animation left by an earlier Finish and stops the movement
// tweens, so a new entrance starts without leftovers.
void ChallengeSproutlingContorller::SetUp() {
  disposables.Clear();
  if (TweenAnimator* tweens = sproutlingTweener.Get()) tweens->StopTween();
}

void ChallengeSproutlingContorller::HideImmediate() {
  SetActive(successEffect, false);
  SetActive(failedEffect, false);
  if (SproutlingAnimation* s = sproutling.Get()) s->Object().SetActive(false);
}

Observable<Unit> ChallengeSproutlingContorller::ShowAnimation() {
  SproutlingAnimation* s = sproutling.Get();
  if (!s) return Done();
  // Finish swaps the face for the success or failure texture, so the default one is restored
  // before the creature is seen again.
  if (MeshTextureChanger* face = s->FaceChanger()) face->ChangeDefaultTexture();
  s->Object().SetActive(true);
  s->Play(defaultAnimation, 0);
  TweenAnimator* tweens = sproutlingTweener.Get();
  return tweens ? tweens->PlayTweenAsObservable("Show") : Done();
}

// The creature and its effects are switched off as the Hide tween's event passes through Do, so
// the caller has to subscribe for that to happen. Without a tweener they go at once, and the
// caller still gets its event.
Observable<Unit> ChallengeSproutlingContorller::HideAnimation() {
  TweenAnimator* tweens = sproutlingTweener.Get();
  if (!tweens) {
    HideImmediate();
    return Done();
  }
  return tweens->PlayTweenAsObservable("Hide").Do([this](const Unit&) { HideImmediate(); });
}

Observable<Unit> ChallengeSproutlingContorller::Finish(GameChallengeOrderData::Result result) {
  // Drops the return to the default animation of an earlier reaction, which would otherwise cut
  // this one short.
  disposables.Clear();
  SproutlingAnimation* s = sproutling.Get();
  if (!s) return Done();
  s->Object().SetLocalPosition(engine::Vec3(0, 0, 0));
  const bool success = result == GameChallengeOrderData::Result::Success;
  if (MeshTextureChanger* face = s->FaceChanger()) face->ChangeTexture(success ? successTexture : failedTexture);
  // Both effects are set each time, so just one of them shows, even if the other was left on by
  // the last challenge.
  SetActive(successEffect, success);
  SetActive(failedEffect, !success);
  Observable<Unit> played = s->PlayAsObservable(success ? successAnimation : failedAnimation, 0);
  engine::Ref<SproutlingAnimation> ref = s;
  // Once the reaction has played, the creature goes back to its default animation for the rest of
  // the wait before it leaves.
  played.Subscribe(disposables, [this, ref](const Unit&) {
    if (SproutlingAnimation* c = ref.Get()) c->Play(defaultAnimation, 0);
  });
  return played;
}

// ---- conductor ----

void SproutlingChallengeView::Describe(engine::Describer<SproutlingChallengeView>& d) {
  d.Field("sproutlingController", &SproutlingChallengeView::sproutlingController).Required();
  d.Field("orderBaloon", &SproutlingChallengeView::orderBaloon).Required();
  d.Field("orderBaloonEffect", &SproutlingChallengeView::orderBaloonEffect).Required();
  d.Field("backGroundAnimator", &SproutlingChallengeView::backGroundAnimator);
  d.Field("successWaitDuration", &SproutlingChallengeView::successWaitDuration);
  d.Field("failedWaitDuration", &SproutlingChallengeView::failedWaitDuration);
}

void SproutlingChallengeView::OnDestroy() {
  baloonDisposables.Clear();
  disposables.Clear();
}

void SproutlingChallengeView::Initialize() {
  if (ChallengeSproutlingContorller* c = sproutlingController.Get()) c->Initialize();
  if (ChallengeOrderBaloon* b = orderBaloon.Get()) b->Initialize();
}

void SproutlingChallengeView::HideAll() {
  if (ChallengeSproutlingContorller* c = sproutlingController.Get()) c->HideImmediate();
  if (ChallengeOrderBaloon* b = orderBaloon.Get()) b->HideImmediate();
  if (TweenAnimator* bg = backGroundAnimator.Get()) bg->Object().SetActive(false);
  if (ChallengeOrderBaloonEffect* e = orderBaloonEffect.Get()) e->Object().SetActive(false);
}

// Old subscriptions are cleared first, so setting up again does not make the view react twice to
// one event. The lambdas keep a pointer to the order inside gameData, which therefore has to
// outlive them.
void SproutlingChallengeView::SetUp(GameData& gameData) {
  baloonDisposables.Clear();
  disposables.Clear();
  if (ChallengeSproutlingContorller* c = sproutlingController.Get()) c->SetUp();
  HideAll();
  Object().SetActive(gameData.IsChallengeMode());
  GameChallengeOrderData& order = gameData.Order().ChallengeOrder().CurrentOrder;
  order.OnOrderUpdated().Subscribe(disposables, [this](GameChallengeOrderData* o) {
    if (!o) return;
    // Both balloons get their contents before Show starts any animation, so the old order is not
    // seen. The balloon's SetOrder also cancels a hide that is still due.
    if (ChallengeOrderBaloon* b = orderBaloon.Get()) b->SetOrder(*o);
    if (ChallengeOrderBaloonEffect* e = orderBaloonEffect.Get()) e->SetOrder(*o);
    Show(*o);
  });
  GameChallengeOrderData* current = &order;
  order.LeftTime().Changes().Subscribe(disposables, [this, current](const float& left) {
    if (ChallengeOrderBaloon* b = orderBaloon.Get()) b->UpdateGauge(left, current->LimitTime);
  });
  order.OnOrderFinished().Subscribe(disposables, [this](GameChallengeOrderData* o) {
    if (o) FinishChallengeOrder(*o);
  });
}

// Runs two chains side by side. The balloon grows once the creature has come in, while the effect
// plays Show, waits its visible delay, opens the order for harvests and then plays Hide. Every
// step is held in baloonDisposables, so a challenge that finishes early stops both chains where
// they are.
void SproutlingChallengeView::Show(GameChallengeOrderData& order) {
  baloonDisposables.Clear();
  ChallengeSproutlingContorller* creature = sproutlingController.Get();
  if (creature) {
    creature->SetUp();
    creature->ShowAnimation().Subscribe(baloonDisposables, [this](const Unit&) {
      if (ChallengeOrderBaloon* b = orderBaloon.Get()) b->ShowAnimation();
    });
  }
  GameChallengeOrderData* o = &order;
  if (ChallengeOrderBaloonEffect* effect = orderBaloonEffect.Get()) {
    effect->Object().SetActive(true);
    TweenAnimator* tweens = effect->Animator();
    Observable<Unit> shown = tweens ? tweens->PlayTweenAsObservable("Show") : Done();
    engine::Ref<ChallengeOrderBaloonEffect> ref = effect;
    shown.Subscribe(baloonDisposables, [this, ref, o](const Unit&) {
      ChallengeOrderBaloonEffect* e = ref.Get();
      const float delay = e ? e->VisibleDelay() : 0;
      engine::rx::Timer(delay).Subscribe(baloonDisposables, [this, ref, o](const Unit&) {
        // The order opens before the effect's Hide, so a missing animator or a cut-off Hide cannot
        // keep it closed.
        o->SetAcceptHarvest(true);
        ChallengeOrderBaloonEffect* e = ref.Get();
        TweenAnimator* tweens = e ? e->Animator() : nullptr;
        if (!tweens) {
          if (e) e->Object().SetActive(false);
          return;
        }
        tweens->PlayTweenAsObservable("Hide").Subscribe(baloonDisposables, [ref](const Unit&) {
          if (ChallengeOrderBaloonEffect* e = ref.Get()) e->Object().SetActive(false);
        });
      });
    });
  } else {
    // Without the effect there is nothing to wait for, so the order takes harvests at once.
    order.SetAcceptHarvest(true);
  }
  if (TweenAnimator* bg = backGroundAnimator.Get()) {
    bg->Object().SetActive(true);
    bg->PlayTween("Show");
  }
  PlaySE(StartChallengeSE);
}

void SproutlingChallengeView::FinishChallengeOrder(GameChallengeOrderData& order) {
  // This has to come before HideAnimation below, which puts its timer into the same container. It
  // also stops an entrance still running from opening the finished order for harvests.
  baloonDisposables.Clear();
  if (ChallengeOrderBaloonEffect* e = orderBaloonEffect.Get()) e->Object().SetActive(false);
  const GameChallengeOrderData::Result result = order.ChallengeResult;
  const bool success = result == GameChallengeOrderData::Result::Success;
  if (ChallengeSproutlingContorller* c = sproutlingController.Get()) c->Finish(result);
  // The wait starts together with the reactions. With the default values, a successful balloon
  // starts to shrink after 1 second and is gone at about 1.3, while the creature stays until 3.
  HideAnimation(order, success ? successWaitDuration : failedWaitDuration);
  if (ChallengeOrderBaloon* b = orderBaloon.Get()) b->Finish(result);
  PlaySE(success ? SuccessChallengeSE : FailedChallengeSE);
}

// After the delay the creature and the background leave independently, and only the creature's
// exit decides when FinishCool is called. Without a creature controller it is called right after
// the delay, so the order is not left waiting.
void SproutlingChallengeView::HideAnimation(GameChallengeOrderData& order, float delay) {
  GameChallengeOrderData* o = &order;
  engine::rx::Timer(delay).Subscribe(baloonDisposables, [this, o](const Unit&) {
    if (ChallengeSproutlingContorller* c = sproutlingController.Get()) {
      c->HideAnimation().Subscribe(baloonDisposables, [o](const Unit&) { o->FinishCool(); });
    } else {
      o->FinishCool();
    }
    if (TweenAnimator* bg = backGroundAnimator.Get()) {
      engine::Ref<TweenAnimator> ref = bg;
      bg->PlayTweenAsObservable("Hide").Subscribe(baloonDisposables, [ref](const Unit&) {
        if (TweenAnimator* b = ref.Get()) b->Object().SetActive(false);
      });
    }
  });
}

// ---- delivery box ----

void ChallengeBoxView::Describe(engine::Describer<ChallengeBoxView>& d) {
  d.Field("shaker", &ChallengeBoxView::shaker).Required();
  d.Field("challengeBox", &ChallengeBoxView::challengeBox);
}

// Safe to call for each play only because the old subscription is dropped first; outside challenge
// mode the box is hidden and listens to nothing.
void ChallengeBoxView::SetUp(GameData& gameData) {
  disposables.Clear();
  if (!gameData.IsChallengeMode()) {
    Object().SetActive(false);
    return;
  }
  Object().SetActive(true);
  if (FieldObjectShaker* s = shaker.Get()) s->SetUp();
  GameData* data = &gameData;
  gameData.Order()
      .OnHarvest()
      .Where([data](const HarvestItemPtr& item) {
        // The null test has to come first, as the rest reads the item. Deliveries during fever
        // mode or outside play do not move the box.
        return item && item->isThrowed && data->Mode().Value() == GameMode::Playing &&
               !data->FeverData().IsOnFeverMode();
      })
      .Subscribe(disposables, [this, data](const HarvestItemPtr& item) {
        const GameChallengeOrderData& order = data->Order().ChallengeOrder().CurrentOrder;
        // The order is read at each delivery, so the kind is the one asked for at that moment.
        // Size is not compared, so a block of the right kind moves the box however small it is.
        if (!order.OrderItem || item->TypeData() != order.OrderItem) return;
        engine::anim::TimelinePlayer* box = challengeBox.Get();
        if (!box) return;
        // Rewinding and evaluating first restarts the bounce from its first pose when a second
        // delivery lands during the previous one.
        box->SetTime(0);
        box->Evaluate();
        box->Play();
      });
}

// The box expands only when both flags hold; losing either one contracts it again.
void ChallengeBoxView::UpdateHarvestableOrderBoardAnim(bool isPickUpHarvestable, bool isOnHarvestableArea) {
  FieldObjectShaker* s = shaker.Get();
  if (!s) return;
  if (isPickUpHarvestable && isOnHarvestableArea)
    s->Expand();
  else
    s->Contract();
}

}  // namespace CorvatApp::Harvest
