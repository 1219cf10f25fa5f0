/*
 * Keeps one held flag, set by an accepted pointer-down and cleared by an accepted pointer-up or by
 * Restart.
 */
#include "framework/players/onscreen/touch_controller_button.h"

#include "engine/render/screen.h"

namespace CorvatApp::Harvest {

void TouchControllerButton::Describe(engine::Describer<TouchControllerButton>& d) {
  d.Field("allowMouseControl", &TouchControllerButton::allowMouseControl);
}

void TouchControllerButton::OnCreate() {
  // This can only turn the mouse off: a false set beforehand stays false on other devices.
  if (engine::Screen::DeviceType() == engine::DeviceType::Handheld) allowMouseControl = false;
}

void TouchControllerButton::OnPointerDown(engine::ui::PointerEventData& e) {
  if (Accepts(e.pointerId)) isPressed = true;
}

void TouchControllerButton::OnPointerUp(engine::ui::PointerEventData& e) {
  if (Accepts(e.pointerId)) isPressed = false;
}

}  // namespace CorvatApp::Harvest
