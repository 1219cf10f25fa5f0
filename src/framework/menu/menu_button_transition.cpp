/*
 * Shows the state of a button or slider by switching two canvas groups and tweening a scale. The
 * plain look redraws when the pressed state or the highlight flag changes. The scroll look redraws
 * every frame and splits the two signals: its toggle flag picks the canvas group, the press picks
 * the scale.
 */
#include "framework/menu/menu_button_transition.h"

#include "engine/rx/frame.h"

namespace CorvatApp {

namespace {

// The authored fields of a button's look, for it and for the looks built on it.
template <class T>
void DescribeLook(engine::Describer<T>& d) {
  // The members belong to the base look while the describer is for T, so a look built on it can
  // reuse this list.
  d.Field("onCanvasGroup", &MenuButtonTransition::onCanvasGroup);
  d.Field("offCanvasGroup", &MenuButtonTransition::offCanvasGroup);
  d.Field("selectScale", &MenuButtonTransition::selectScale);
  d.Field("unSelectScale", &MenuButtonTransition::unSelectScale);
  d.Field("scalingTarget", &MenuButtonTransition::scalingTarget);
  d.Field("isPressedStateAtEvent", &MenuButtonTransition::isPressedStateAtEvent);
}

}  // namespace

void MenuButtonTransition::Initialize() {
  // UpdateFrame may come before OnStart, so both call this. The scales are read once; later edits
  // to selectScale or unSelectScale have no effect.
  if (isInitialized) return;
  isInitialized = true;
  button = GetComponent<MenuItemSingleButton>();
  slider = GetComponent<MenuSlider>();
  selectScaleVector = engine::Vec3(selectScale);
  unSelectScaleVector = engine::Vec3(unSelectScale);
}

bool MenuButtonTransition::PressedState() const {
  // A button takes precedence over a slider, and a control that is not interactable counts as
  // released even while held.
  if (auto* b = button.Get()) {
    if (!b->IsInteractable()) return false;
    return isPressedStateAtEvent ? b->IsButtonPressedAtEvent() : b->IsButtonPressed();
  }
  if (auto* s = slider.Get()) {
    if (!s->IsInteractable()) return false;
    return isPressedStateAtEvent ? s->IsButtonPressedAtEvent() : s->IsButtonPressed();
  }
  return false;
}

void MenuButtonTransition::UpdateFrame(bool isSelect, bool isEnebleHighlight) {
  Initialize();
  // The highlight flag governs only the canvas groups: pressed with highlight off shows the off
  // group, yet still scales to selectScale.
  const bool on = isSelect && isEnebleHighlight;
  if (auto* g = onCanvasGroup.Get()) g->alpha = on ? 1.0f : 0.0f;
  if (auto* g = offCanvasGroup.Get()) g->alpha = on ? 0.0f : 1.0f;
  ScaleTo(isSelect ? selectScaleVector : unSelectScaleVector);
}

void MenuButtonTransition::ScaleTo(engine::Vec3 end) {
  engine::SceneObject* target = scalingTarget.Get();
  // Compared with the last goal, not the current scale, so repeated calls, as the scroll look
  // makes each frame, do not restart a running tween.
  if (!target || end == targetScale) return;
  // The old tween jumps to its end first, so the new one starts from a settled scale.
  if (scaleTweener.IsPlaying()) scaleTweener.Complete();
  scaleTweener =
      engine::tween::Scale(*target, end, ScaleTweenDuration).SetEase(engine::tween::Ease::OutQuart).SetUnscaled();
  targetScale = end;
}

void MenuButtonTransition::OnStart() {
  Initialize();
  UpdateFrame(false, rpIsEnebleHighlight.Value());
  // Skip(1) drops the state found on subscribing, since the released look was just drawn; redraws
  // begin with the next change.
  engine::rx::ObserveEveryValueChanged([this] { return PressedState(); })
      .Skip(1)
      .Subscribe(disposables, [this](bool pressed) { UpdateFrame(pressed, rpIsEnebleHighlight.Value()); });
  rpIsEnebleHighlight.Changes().Subscribe(disposables, [this](bool on) { UpdateFrame(PressedState(), on); });
}

void MenuButtonTransition::OnDestroy() {
  // The subscriptions capture this, so they must end with the component.
  disposables.Clear();
}

void MenuButtonTransition::Describe(engine::Describer<MenuButtonTransition>& d) {
  DescribeLook(d);
}

// The second argument is the press here, not the highlight flag, which this look does not consult.
void MenuScrollButtonTransition::UpdateFrame(bool isSelect, bool isPress) {
  Initialize();
  if (auto* g = onCanvasGroup.Get()) g->alpha = isSelect ? 1.0f : 0.0f;
  if (auto* g = offCanvasGroup.Get()) g->alpha = isSelect ? 0.0f : 1.0f;
  ScaleTo(isPress ? selectScaleVector : unSelectScaleVector);
}

void MenuScrollButtonTransition::OnStart() {
  Initialize();
  UpdateFrame(false, false);
  engine::rx::EveryUpdate().Subscribe(disposables, [this] { UpdateFrame(IsToggleButtonSelect, PressedState()); });
}

void MenuScrollButtonTransition::Describe(engine::Describer<MenuScrollButtonTransition>& d) {
  DescribeLook(d);
  d.Field("IsToggleButtonSelect", &MenuScrollButtonTransition::IsToggleButtonSelect);
}

}  // namespace CorvatApp
