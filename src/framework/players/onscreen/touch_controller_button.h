#pragma once
// One on-screen button of the touch controller: held while a finger (or,
// away from handheld devices, the mouse) presses it. The touch controller
// copies its state into the custom controller of the input mapping.

#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "engine/ui/events.h"

namespace CorvatApp::Harvest {

class TouchControllerButton : public engine::Component,
                              public engine::ui::IPointerDownHandler,
                              public engine::ui::IPointerUpHandler {
 public:
  // Switched off when the button is created on a handheld device.
  bool allowMouseControl = true;

  bool IsPressed() const { return isPressed; }
  void Restart() { isPressed = false; }
  // The mouse's pointers; every other id is a finger.
  static bool IsMousePointerId(int id) { return id == -1 || id == -2 || id == -3; }

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnCreate() override;
  // A button hidden under a finger gets no pointer-up: it lets go here, or it would stay held.
  void OnDisable() override { Restart(); }

  static void Describe(engine::Describer<TouchControllerButton>& d);

 private:
  bool Accepts(int pointerId) const { return allowMouseControl || !IsMousePointerId(pointerId); }

  bool isPressed = false;
};

}  // namespace CorvatApp::Harvest
