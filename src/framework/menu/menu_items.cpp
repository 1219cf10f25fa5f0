/*
 * Turns presses, drags and pad steps into events raised through EventInvoker components. A
 * button's pointer down starts a timer that may become a per-frame repeat, and its release decides
 * between the normal run and the end of a long press. Selector and slider steps store the new
 * value first and raise an event if it changed, while their setters change the value silently. A
 * flag set by an accepted press lets the later drag and release handlers pass over a press refused
 * for a second finger.
 */
#include "framework/menu/menu_items.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/rx/frame.h"
#include "engine/ui/text.h"
#include "framework/menu/menu_services.h"
#include "framework/text/localized_setters.h"

namespace CorvatApp {

// ---- single button ----

void MenuItemSingleButton::Run() {
  // Shared by the pad's decision and the pointer's release, so both stop here when the button is
  // not interactable.
  if (!IsInteractable()) return;
  if (auto* invoker = eventInvoker.Get()) invoker->InvokeEvent();
}

void MenuItemSingleButton::StopPress() {
  // Ends both the timer and the repeat, whichever is running. Release, pointer exit and
  // destruction all come through here.
  longPressCheckDisposable.Dispose();
  longPressEventDisposable.Dispose();
}

void MenuItemSingleButton::OnPointerDown(engine::ui::PointerEventData& e) {
  if (MenuServices::TouchCount() >= 2) return;
  MenuItemBase::OnPointerDown(e);
  // Set before the interactable test, so the release of a press on a disabled button is still
  // handled and clears the flag.
  isButtonPressedAtEvent = true;
  if (!IsInteractable()) return;
  if (isPlaySelectSE) MenuServices::PlaySound(MenuSoundCue::Select);
  isLongPress = false;
  elapsedTime = 0;
  longPressCheckDisposable = engine::rx::EveryUpdate().Subscribe(
      [this] {
        // A press also counts while the game is paused.
        float dt = engine::Time::Delta();
        elapsedTime += dt > 0 ? dt : engine::Time::UnscaledDelta();
        // The hold must exceed the limit, not just reach it: with 0.5 and frames of 0.25 seconds,
        // the third frame starts the long press.
        if (elapsedTime <= longPressTime) return;
        isLongPress = true;
        longPressEventDisposable = engine::rx::EveryUpdate().Subscribe(
            [this] {
              if (auto* invoker = longPressEventInvoker.Get()) invoker->InvokeEvent();
            },
            {}, this);
        onLongPressed.OnNext(0);
        // The timer must end here; otherwise each later frame would start a new repeat and
        // announce the long press again.
        longPressCheckDisposable.Dispose();
      },
      {}, this);
}

void MenuItemSingleButton::OnPointerUp(engine::ui::PointerEventData& e) {
  if (!isButtonPressedAtEvent) return;
  // Taken before the base handler runs, so the test below sees the state from before the release.
  bool wasPressed = pressed_;
  MenuItemBase::OnPointerUp(e);
  isButtonPressedAtEvent = false;
  if (!wasPressed) return;
  bool endRaised = false;
  if (isLongPress) {
    if (auto* end = longPressEndEventInvoker.Get()) {
      end->InvokeEvent();
      endRaised = true;
    }
  }
  isLongPress = false;
  StopPress();
  // An end event replaces the normal run. After a long press with no end invoker set, a release
  // over the button still runs it.
  if (!e.dragging && !endRaised && isOnPointerEnter) Run();
}

void MenuItemSingleButton::OnPointerEnter(engine::ui::PointerEventData& e) {
  MenuItemBase::OnPointerEnter(e);
  if (!e.dragging) isOnPointerEnter = true;
}

void MenuItemSingleButton::OnPointerExit(engine::ui::PointerEventData& e) {
  MenuItemBase::OnPointerExit(e);
  isOnPointerEnter = false;
  // Leaving stops the repeat for good, since a new one needs a new press. isLongPress stays set,
  // so a release outside can still raise the end event.
  StopPress();
}

// ---- draggable button ----

void MenuItemDraggableButton::OnBeginDrag(engine::ui::PointerEventData&) {
  if (!IsButtonPressedAtEvent()) return;
  // Observers are told before isDrag changes, here and in OnEndDrag: IsDrag() reads false during
  // the begin event and true during the end event.
  onBeginDrag.OnNext(0);
  isDrag = true;
}

void MenuItemDraggableButton::OnDrag(engine::ui::PointerEventData& e) {
  if (isDrag) onDrag.OnNext(e.position);
}

void MenuItemDraggableButton::OnEndDrag(engine::ui::PointerEventData&) {
  if (!isDrag) return;
  onEndDrag.OnNext(0);
  isDrag = false;
}

// ---- selector ----

void MenuItemSelector::SetSelector(int value) {
  // Stored as given. A position outside the list leaves the shown text as it was, and the next
  // step that runs brings it back into range.
  selector = value;
  RefreshText();
}

void MenuItemSelector::Step(int direction) {
  if (!IsInteractable() || texts.empty()) return;
  const int last = GetSelectItemMax() - 1;
  const int old = selector;
  int pos = old + direction;
  // With three texts, a step right from 2 gives 3, which becomes 0 when looping and stays 2
  // otherwise. Staying put raises no event.
  if (pos > last) pos = isLoop ? 0 : last;
  if (pos < 0) pos = isLoop ? last : 0;
  selector = pos;
  RefreshText();
  if (pos == old) return;
  auto* invoker = eventInvoker.Get();
  if (!invoker) return;
  // Positions beyond the value list raise themselves: with values 10 and 20, position 1 raises 20
  // and position 2 raises 2.
  const bool listed = static_cast<std::size_t>(pos) < SelectorValueList.size();
  invoker->InvokeIntValueEvent(listed ? SelectorValueList[static_cast<std::size_t>(pos)] : pos);
}

void MenuItemSelector::RefreshText() {
  engine::SceneObject* target = selectorTarget.Get();
  if (!target || selector < 0 || selector >= GetSelectItemMax()) return;
  const std::string& text = texts[static_cast<std::size_t>(selector)];
  if (selectorTransitionType == SelectorTransitionType::DirectText) {
    // A text id set beside it would write over the entry at the next change of language.
    if (auto* localized = target->GetComponent<LocalizedTextSetter>()) localized->SetEnabled(false);
    if (auto* t = target->GetComponent<engine::ui::Text>()) t->text = text;
    return;
  }
  // The text is used as an id here, and the first component able to take one gets it.
  for (const auto& c : target->Components()) {
    if (auto* t = dynamic_cast<ITextIdTarget*>(c.get())) {
      t->ReplaceTextId(text);
      return;
    }
  }
}

constexpr auto EnumNames(MenuItemSelector::SelectorTransitionType) {
  using T = MenuItemSelector::SelectorTransitionType;
  using N = engine::EnumName<T>;
  return std::array{N{"LocalizedText", T::LocalizedText}, N{"DirectText", T::DirectText}};
}

void MenuItemSelector::Describe(engine::Describer<MenuItemSelector>& d) {
  MenuItemBase::Describe(d);
  d.Field("selectorTransitionType", &MenuItemSelector::selectorTransitionType);
  d.Field("selectorTarget", &MenuItemSelector::selectorTarget);
  d.Field("texts", &MenuItemSelector::texts);
  d.Field("eventInvoker", &MenuItemSelector::eventInvoker);
  d.Field("isLoop", &MenuItemSelector::isLoop);
  d.Field("selector", &MenuItemSelector::selector);
  d.Field("SelectorValueList", &MenuItemSelector::SelectorValueList);
  d.Operation("Next", &MenuItemSelector::Next);
  d.Operation("Prev", &MenuItemSelector::Prev);
}

// ---- slider item ----

float MenuItemSlider::SliderValue() const {
  auto* s = slider.Get();
  return s ? s->Value() : 0;
}

void MenuItemSlider::SetSliderValue(float v) {
  if (auto* s = slider.Get()) s->SetValueWithoutNotify(v);
}

void MenuItemSlider::Run(float value) {
  if (auto* invoker = eventInvoker.Get()) invoker->InvokeFloatValueEvent(value);
}

void MenuItemSlider::MoveTo(float value) {
  auto* s = slider.Get();
  if (!s) return;
  const float old = s->Value();
  s->SetValue(value);
  // Compared with what the slider holds after the change, not with the value asked for, so holding
  // right at the top raises nothing more.
  if (s->Value() != old) Run(s->Value());
}

void MenuItemSlider::ContinuousNext(float val) {
  // Held steps work within 0 to 1: from 0.995 a step of 0.01 stops at 1.
  if (IsInteractable()) MoveTo(std::min(SliderValue() + val, 1.0f));
}

void MenuItemSlider::ContinuousPrev(float val) {
  if (IsInteractable()) MoveTo(std::max(SliderValue() - val, 0.0f));
}

void MenuItemSlider::RaiseUp() {
  auto* s = slider.Get();
  if (!s) return;
  // Lets a pad release raise the same up event that listeners of the relay, such as the screen's
  // sound, wait for.
  if (auto* relay = s->GetComponent<SliderDownUpEvent>()) relay->OnPointerUpEvent();
}

void MenuItemSlider::Describe(engine::Describer<MenuItemSlider>& d) {
  MenuItemBase::Describe(d);
  d.Field("slider", &MenuItemSlider::slider);
  d.Field("eventInvoker", &MenuItemSlider::eventInvoker);
}

// ---- slider ----

void MenuSlider::OnPointerDown(engine::ui::PointerEventData& e) {
  if (MenuServices::TouchCount() >= 2) return;
  Slider::OnPointerDown(e);
  // A refused press never gets here, so the drags that follow it are ignored too.
  isButtonPressedAtEvent = true;
}

void MenuSlider::OnBeginDrag(engine::ui::PointerEventData& e) {
  if (isButtonPressedAtEvent) Slider::OnBeginDrag(e);
}

void MenuSlider::OnDrag(engine::ui::PointerEventData& e) {
  if (isButtonPressedAtEvent) Slider::OnDrag(e);
}

void MenuSlider::OnPointerUp(engine::ui::PointerEventData& e) {
  Slider::OnPointerUp(e);
  isButtonPressedAtEvent = false;
}

void MenuSlider::Describe(engine::Describer<MenuSlider>& d) {
  // Starts from Selectable's description and lists the slider's fields itself, so a field added to
  // Slider has to be added here as well.
  Selectable::Describe(d);
  d.Field("minValue", &MenuSlider::minValue);
  d.Field("maxValue", &MenuSlider::maxValue);
  d.Field("wholeNumbers", &MenuSlider::wholeNumbers);
  d.Field("direction", &MenuSlider::direction);
  d.Field("fillRect", &MenuSlider::fillRect);
  d.Field("handleRect", &MenuSlider::handleRect);
  d.Field("onValueChanged", &MenuSlider::onValueChanged);
}

}  // namespace CorvatApp
