/*
 * Implements the interactive widgets on a base that tracks hover, press and selection. Events set
 * flags or values; in each late update State reduces the flags to one state, which tints the
 * target graphic and switches the focus marker. Enabled selectables sit in one static list that
 * both directional navigation and toggle groups search. Sliders and scrollbars turn pointer
 * positions into values and, in late update, values into anchors for the layout to use. An
 * override of OnEnable or OnLateUpdate has to call the base, or the widget drops out of the list
 * or loses its tint.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

// ---- Selectable ------------------------------------------------------------

std::vector<Selectable*>& Selectable::All() {
  static std::vector<Selectable*> all;
  return all;
}

void Selectable::OnEnable() {
  All().push_back(this);
}

void Selectable::OnDisable() {
  auto& all = All();
  // The list holds raw pointers, so an entry must go before its widget does.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  // ExecuteHierarchy passes over disabled components, so an exit or up event could be missed and
  // leave a flag stuck.
  hovered_ = pressed_ = false;
  // Compared first, so that disabling one widget leaves another's selection alone.
  if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelected() == &Object()) es->SetSelected(nullptr);
}

bool Selectable::IsInteractable() const {
  return interactable && GroupStateOf(Object()).interactable;
}

SelectionState Selectable::State() const {
  // The order of these tests is the priority. Selected shows only while navigation is active, so a
  // widget just clicked with a pointer falls through to Highlighted or Normal although it is
  // selected.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  EventSystem* es = EventSystem::Current();
  if (selected_ && es && es->NavigationActive()) return SelectionState::Selected;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnLateUpdate() {
  SelectionState s = State();
  if (Graphic* g = targetGraphic.Get()) {
    switch (s) {
      case SelectionState::Normal: g->tint = normalColor; break;
      case SelectionState::Highlighted: g->tint = highlightedColor; break;
      case SelectionState::Pressed: g->tint = pressedColor; break;
      case SelectionState::Selected: g->tint = selectedColor; break;
      case SelectionState::Disabled: g->tint = disabledColor; break;
    }
  }
  // Outside the graphic test, so a widget without a target graphic can still show its marker.
  if (SceneObject* marker = focusMarker.Get()) marker->SetActive(s == SelectionState::Selected);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  if (EventSystem* es = EventSystem::Current()) es->SetSelected(&Object());
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::Current()) es->SetSelected(&Object());
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
  if (navigation == NavigationMode::None) return nullptr;
  // Every direction returns here, so an unset neighbour ends the move instead of falling back to
  // the search below.
  if (navigation == NavigationMode::Explicit) {
    switch (direction) {
      case MoveDirection::Up: return selectOnUp.Get();
      case MoveDirection::Down: return selectOnDown.Get();
      case MoveDirection::Left: return selectOnLeft.Get();
      case MoveDirection::Right: return selectOnRight.Get();
      case MoveDirection::None: return nullptr;
    }
  }
  bool vertical = direction == MoveDirection::Up || direction == MoveDirection::Down;
  if ((navigation == NavigationMode::Horizontal && vertical) || (navigation == NavigationMode::Vertical && !vertical)) {
    return nullptr;
  }
  Vec2 dir = direction == MoveDirection::Up     ? Vec2(0, 1)
             : direction == MoveDirection::Down ? Vec2(0, -1)
             : direction == MoveDirection::Left ? Vec2(-1, 0)
                                                : Vec2(1, 0);
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return nullptr;
  // Edge of this rect in the direction, so that neighbours in a row are found.
  const UiRect& me = rt->ScreenRect();
  // For a rect centred at (100, 50) and 40 wide, moving right starts from (120, 50).
  Vec2 from = me.Center() + dir * Vec2(me.width / 2, me.height / 2);
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* s : All()) {
    // A widget with navigation None is not found by the search either, though an explicit link can
    // still lead to it.
    if (s == this || !s->IsInteractable() || s->navigation == NavigationMode::None) continue;
    auto* srt = s->GetComponent<RectTransform>();
    if (!srt) continue;
    Vec2 to = srt->ScreenRect().Center() - from;
    float dot = glm::dot(dir, to);
    // Drops what lies behind or exactly sideways, and keeps the divisor below above zero.
    if (dot <= 0) continue;
    // Nearer and more in line scores higher.
    float score = dot / glm::dot(to, to);
    // Moving right, a centre at offset (100, 0) scores 0.01 and one at (50, 50) scores 50 / 5000,
    // also 0.01. On a tie the one enabled earlier stays.
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

void Selectable::OnMove(MoveDirection direction) {
  if (Selectable* next = FindSelectable(direction)) next->Select();
}

// ---- Button ------------------------------------------------------------------

void Button::Describe(Describer<Button>& d) {
  Selectable::Describe(d);
  d.Field("onClick", &Button::onClick);
  d.Operation("Press", &Button::Press);
}

void Button::Press() {
  // Checked here and not in the click handler, because Press is also an authored operation and can
  // be called directly.
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // Code subscribers hear of the click before the authored event runs.
  clicked_.OnNext();
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

// ---- Toggle ------------------------------------------------------------------

void Toggle::Describe(Describer<Toggle>& d) {
  Selectable::Describe(d);
  d.Field("isOn", &Toggle::authoredOn_);
  d.Field("graphic", &Toggle::graphic);
  d.Field("group", &Toggle::group);
  d.Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // Applies the authored state without notifying, so merely enabling a toggle sets off no
  // reactions.
  if (!isOn_.Value() && authoredOn_) SetIsOnWithoutNotify(true);
  if (Graphic* g = graphic.Get()) g->Object().SetActive(isOn_.Value());
}

void Toggle::SetIsOnInternal(bool on) {
  isOn_.SetValue(on);
  if (Graphic* g = graphic.Get()) g->Object().SetActive(on);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_.Value()) return;
  if (!on && group && !group->allowSwitchOff) {
    // The last one on in a group that must keep one stays on.
    bool other = false;
    for (Toggle* t : group->Toggles())
      other = other || (t != this && t->IsOn());
    if (!other) return;
  }
  // This one goes on before the group turns the others off, so a change of choice passes through
  // two on, not none.
  SetIsOnInternal(on);
  if (on && group) group->NotifyOn(*this);
  onValueChanged.Invoke();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  // Kept in step, so that a toggle set off here is not turned on again by OnEnable.
  authoredOn_ = on;
  isOn_.SetValueWithoutNotify(on);
  if (Graphic* g = graphic.Get()) g->Object().SetActive(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!IsOn());
}
void Toggle::OnSubmit() {
  if (IsInteractable()) SetIsOn(!IsOn());
}

void ToggleGroup::Describe(Describer<ToggleGroup>& d) {
  d.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (Selectable* s : Selectable::All()) {
    // The list holds enabled widgets, so a disabled toggle counts neither as a group's last one on
    // nor as one to turn off.
    if (auto* t = dynamic_cast<Toggle*>(s); t && t->group.Get() == this) out.push_back(t);
  }
  return out;
}

void ToggleGroup::NotifyOn(Toggle& toggle) {
  for (Toggle* t : Toggles()) {
    if (t != &toggle && t->IsOn()) {
      // Skips the last-one-on test of SetIsOn; `toggle` is already on, so the group keeps one.
      t->SetIsOnInternal(false);
      t->onValueChanged.Invoke();
    }
  }
}

bool ToggleGroup::AnyOn() const {
  for (Toggle* t : Toggles()) {
    if (t->IsOn()) return true;
  }
  return false;
}

// ---- Slider ------------------------------------------------------------------

void Slider::Describe(Describer<Slider>& d) {
  Selectable::Describe(d);
  d.Field("minValue", &Slider::minValue);
  d.Field("maxValue", &Slider::maxValue);
  d.Field("wholeNumbers", &Slider::wholeNumbers);
  d.Field("value", &Slider::authoredValue_);
  d.Field("direction", &Slider::direction);
  d.Field("fillRect", &Slider::fillRect);
  d.Field("handleRect", &Slider::handleRect);
  d.Field("onValueChanged", &Slider::onValueChanged);
}

float Slider::Clamp(float v) const {
  // Takes the limits in either order, because std::clamp requires the low bound not to exceed the
  // high one.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  // Tells OnLateUpdate that a value was set, so the authored one does not replace it.
  valueRead_ = true;
  float c = Clamp(v);
  // Compared after clamping, so pushing further at either end notifies no one.
  if (c == value_.Value()) return;
  value_.SetValue(c);
  onValueChanged.Invoke();
}

void Slider::SetValueWithoutNotify(float v) {
  valueRead_ = true;
  value_.SetValueWithoutNotify(Clamp(v));
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero.
  if (maxValue == minValue) return 0;
  return (Value() - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float t) {
  // From 10 to 20, t = 0.25 gives 12.5, which wholeNumbers rounds to 13.
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FollowPointer(e);
}

void Slider::FollowPointer(const PointerEventData& e) {
  if (!IsInteractable()) return;
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const UiRect& r = rt->ScreenRect();
  float t = 0;
  switch (direction) {
    // With the rect starting at x = 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 from
    // right to left. Positions outside the rect are clamped by SetNormalizedValue.
    case SliderDirection::LeftToRight: t = r.width > 0 ? (e.position.x - r.x) / r.width : 0; break;
    case SliderDirection::RightToLeft: t = r.width > 0 ? 1 - (e.position.x - r.x) / r.width : 0; break;
    case SliderDirection::BottomToTop: t = r.height > 0 ? (e.position.y - r.y) / r.height : 0; break;
    case SliderDirection::TopToBottom: t = r.height > 0 ? 1 - (e.position.y - r.y) / r.height : 0; break;
  }
  SetNormalizedValue(t);
}

void Slider::OnMove(MoveDirection d) {
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
  if (horizontal && (d == MoveDirection::Left || d == MoveDirection::Right)) {
    // On a reversed slider the comparison flips, so Right lowers the value and the handle still
    // moves the way that was pressed.
    SetValue(Value() + ((d == MoveDirection::Right) != reversed ? step : -step));
  } else if (!horizontal && (d == MoveDirection::Up || d == MoveDirection::Down)) {
    SetValue(Value() + ((d == MoveDirection::Up) != reversed ? step : -step));
  } else {
    // Moves across the slider's axis go on to navigation; otherwise the selection could not leave
    // it that way.
    Selectable::OnMove(d);
  }
}

void Slider::OnLateUpdate() {
  // The authored value comes in at the first late update, unless code or input has set one before.
  if (!valueRead_) SetValueWithoutNotify(authoredValue_);
  Selectable::OnLateUpdate();
  float t = NormalizedValue();
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = horizontal ? 0 : 1;
  if (RectTransform* fill = fillRect.Get()) {
    // The fill grows from the starting end: reversed with t = 0.3, it covers 0.7 to 1.
    fill->anchorMin[axis] = reversed ? 1 - t : 0;
    fill->anchorMax[axis] = reversed ? 1 : t;
  }
  if (RectTransform* handle = handleRect.Get()) {
    float at = reversed ? 1 - t : t;
    handle->anchorMin[axis] = at;
    handle->anchorMax[axis] = at;
  }
}

// ---- Scrollbar ---------------------------------------------------------------

void Scrollbar::Describe(Describer<Scrollbar>& d) {
  Selectable::Describe(d);
  d.Field("handleRect", &Scrollbar::handleRect);
  d.Field("direction", &Scrollbar::direction);
  d.Field("size", &Scrollbar::size);
  d.Field("numberOfSteps", &Scrollbar::numberOfSteps);
}

void Scrollbar::SetValue(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  // Five steps allow 0, 0.25, 0.5, 0.75 and 1: 0.6 becomes 2.4, rounds to 2 and ends as 0.5.
  if (numberOfSteps > 1)
    v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  value_.SetValue(v);
}

void Scrollbar::FollowPointer(const PointerEventData& e) {
  if (!IsInteractable()) return;
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const UiRect& r = rt->ScreenRect();
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  // The handle can travel only over the part of the bar it does not fill; a handle as long as the
  // bar leaves nothing to follow.
  float span = (horizontal ? r.width : r.height) * (1 - size);
  if (span <= 0) return;
  float along = horizontal ? e.position.x - r.x : e.position.y - r.y;
  float handle = (horizontal ? r.width : r.height) * size;
  // Centres the handle on the pointer. On a bar of 200 with size 0.25 the span is 150 and the
  // handle 50, so a pointer at 100 gives 75 / 150 = 0.5.
  float t = (along - handle / 2) / span;
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
  SetValue(t);
}

void Scrollbar::OnLateUpdate() {
  Selectable::OnLateUpdate();
  RectTransform* handle = handleRect.Get();
  if (!handle) return;
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = horizontal ? 0 : 1;
  float s = std::clamp(size, 0.0f, 1.0f);
  float v = reversed ? 1 - Value() : Value();
  // The inverse of FollowPointer: value 0.5 and size 0.25 put the handle from 0.375 to 0.625, and
  // at value 1 it ends flush with the bar.
  handle->anchorMin[axis] = v * (1 - s);
  handle->anchorMax[axis] = v * (1 - s) + s;
}

}  // namespace engine::ui
