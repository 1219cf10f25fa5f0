/*
 * The area takes hold of one pointer and hands its moves to the knob, which turns them into an
 * output and a place for its picture. The knob works in three spaces: screen pixels, the parent's
 * pivot-relative units and its own anchored position. Dragging, resetting and screen changes all
 * rely on one stored centre, kept both as an anchored position and as a screen point. The two must
 * be stored together, or the picture and the output would be measured from different places.
 */
#include "framework/players/onscreen/touch_controller_joystick.h"

#include <glm/geometric.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/presentation/screen_point.h"

namespace CorvatApp::Harvest {

// ---- the knob ----

void TouchControllerJoystick::Describe(engine::Describer<TouchControllerJoystick>& d) {
  d.Field("radius", &TouchControllerJoystick::radius);
}

engine::ui::RectTransform* TouchControllerJoystick::Rect() const {
  return GetComponent<engine::ui::RectTransform>();
}

engine::ui::RectTransform* TouchControllerJoystick::ParentRect() const {
  engine::SceneObject* parent = Object().Parent();
  return parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
}

engine::Vec2 TouchControllerJoystick::ParentLocalOf(engine::Vec2 anchoredPosition) const {
  const engine::ui::RectTransform* rect = Rect();
  const engine::ui::RectTransform* parent = ParentRect();
  // Without both rects there is no layout to work from, and the anchored position passes through
  // unchanged.
  if (!rect || !parent) return anchoredPosition;
  // As the layout places it: the anchors' reference point plus the anchored position.
  const engine::Vec2 size = parent->Size();
  // The knob's pivot picks the point between its two anchors. With both anchors at (0, 0), a 200
  // by 100 parent and the parent's pivot at (0.5, 0.5), this is (-100, -50), so an anchored
  // position of (30, 20) stands at (-70, -30).
  const engine::Vec2 anchorRef =
      (rect->anchorMin + (rect->anchorMax - rect->anchorMin) * rect->pivot) * size - parent->pivot * size;
  return anchorRef + anchoredPosition;
}

std::optional<engine::Vec2> TouchControllerJoystick::ParentLocalOfScreen(engine::Vec2 screen) const {
  const engine::ui::RectTransform* parent = ParentRect();
  if (!parent) return std::nullopt;
  return ScreenToLocalPoint(*parent, screen);
}

engine::Vec2 TouchControllerJoystick::ScreenOfParentLocal(engine::Vec2 local) const {
  const engine::ui::RectTransform* parent = ParentRect();
  if (!parent) return local;
  const engine::ui::UiRect& s = parent->ScreenRect();
  const engine::ui::UiRect& r = parent->Rect();
  // An empty rect has no scale and would divide by zero, so the corner of its screen rect stands
  // in.
  if (r.width <= 0 || r.height <= 0) return {s.x, s.y};
  // With a rect starting at x -100, 200 wide, shown from pixel 300 over 400 pixels, a local x of
  // -70 gives 300 + 30 * 2 = 360.
  return {s.x + (local.x - r.x) * (s.width / r.width), s.y + (local.y - r.y) * (s.height / r.height)};
}

void TouchControllerJoystick::StoreOrigValues() {
  if (const engine::ui::RectTransform* rect = Rect()) origAnchoredPosition = rect->anchoredPosition;
  // This is in screen pixels, so a drag can subtract it from the pointer's position directly.
  origWorldPosition = ScreenOfParentLocal(ParentLocalOf(origAnchoredPosition));
  origScreenResolution = {engine::Screen::Width(), engine::Screen::Height()};
  origScreenOrientation = engine::Screen::Orientation();
}

void TouchControllerJoystick::Restart() {
  if (engine::ui::RectTransform* rect = Rect()) rect->anchoredPosition = origAnchoredPosition;
  position = {0, 0};
}

void TouchControllerJoystick::MoveToScreenPoint(engine::Vec2 screen) {
  engine::ui::RectTransform* rect = Rect();
  const std::optional<engine::Vec2> local = ParentLocalOfScreen(screen);
  if (!rect || !local) return;
  // Adding the difference cancels the anchors' reference point. A knob at anchored x 30 that
  // stands at -70 moves by 30 for a target of -40, and ends at anchored x 60.
  rect->anchoredPosition += *local - ParentLocalOf(rect->anchoredPosition);
}

void TouchControllerJoystick::OnStart() {
  StoreOrigValues();
}

void TouchControllerJoystick::OnUpdate() {
  // A turned or resized screen lays the canvas out anew: the stored centre belongs to the old one.
  const engine::Vec2i resolution{engine::Screen::Width(), engine::Screen::Height()};
  if (resolution != origScreenResolution || engine::Screen::Orientation() != origScreenOrientation) {
    // Restart has to come first: it takes a dragged knob back to its centre, which is then
    // measured again on the new screen. The other way round, the dragged place would become the
    // centre.
    Restart();
    StoreOrigValues();
  }
}

void TouchControllerJoystick::OnPointerDownArea(const engine::ui::PointerEventData&) {
  StoreOrigValues();
  Restart();
}

void TouchControllerJoystick::OnPointerUpArea(const engine::ui::PointerEventData&) {
  Restart();
}

void TouchControllerJoystick::OnDragArea(const engine::ui::PointerEventData& e) {
  engine::ui::RectTransform* rect = Rect();
  // UpdateValue divides by the radius, so zero must not get past here.
  if (!rect || radius <= 0) return;
  // Measured on the screen, in pixels from the stored centre, whatever the
  // canvas's scale.
  engine::Vec2 offset = e.position - origWorldPosition;
  const float length = glm::length(offset);
  const float limit = static_cast<float>(radius);
  // Shortens the offset but keeps its direction. With radius 50, an offset of (60, 80) is 100 long
  // and becomes (30, 40), which gives an output of (0.6, 0.8).
  if (length > limit) offset *= limit / length;
  // The knob stands that far from the centre on the screen.
  const std::optional<engine::Vec2> centre = ParentLocalOfScreen(origWorldPosition);
  // Both points go through the same conversion, so their difference holds only the canvas's scale:
  // at two pixels per unit, 30 pixels move the knob 15 units.
  const std::optional<engine::Vec2> at = ParentLocalOfScreen(origWorldPosition + offset);
  if (!centre || !at) return;
  rect->anchoredPosition = origAnchoredPosition + (*at - *centre);
  UpdateValue(offset);
}

void TouchControllerJoystick::UpdateValue(engine::Vec2 offset) {
  position = offset / static_cast<float>(radius);
}

// ---- the area ----

void TouchControllerJoystickArea::Describe(engine::Describer<TouchControllerJoystickArea>& d) {
  d.Field("touchControllerJoystick", &TouchControllerJoystickArea::touchControllerJoystick).Required();
  d.Field("allowMouseControl", &TouchControllerJoystickArea::allowMouseControl);
}

void TouchControllerJoystickArea::OnStart() {
  if (engine::Screen::DeviceType() == engine::DeviceType::Handheld) allowMouseControl = false;
}

void TouchControllerJoystickArea::OnPointerDown(engine::ui::PointerEventData& e) {
  if (hasFinger) return;
  if (!allowMouseControl && IsMousePointerId(e.pointerId)) return;
  hasFinger = true;
  lastFingerId = e.pointerId;
  if (TouchControllerJoystick* knob = touchControllerJoystick.Get()) {
    // The landing point must be stored before Restart, which would otherwise send the knob back to
    // the previous centre.
    knob->MoveToScreenPoint(e.position);
    knob->StoreOrigValues();
    knob->Restart();
  }
}

void TouchControllerJoystickArea::OnPointerUp(engine::ui::PointerEventData& e) {
  // Another finger lifting must not end the hold of the one that drives the knob.
  if (!hasFinger || e.pointerId != lastFingerId) return;
  if (!allowMouseControl && IsMousePointerId(e.pointerId)) return;
  hasFinger = false;
  if (TouchControllerJoystick* knob = touchControllerJoystick.Get()) knob->OnPointerUpArea(e);
}

void TouchControllerJoystickArea::OnDrag(engine::ui::PointerEventData& e) {
  if (!hasFinger || e.pointerId != lastFingerId) return;
  if (TouchControllerJoystick* knob = touchControllerJoystick.Get()) knob->OnDragArea(e);
}

void TouchControllerJoystickArea::OnDisable() {
  if (!hasFinger) return;
  hasFinger = false;
  if (TouchControllerJoystick* knob = touchControllerJoystick.Get()) knob->Restart();
}

}  // namespace CorvatApp::Harvest
