/*
 * Initialize collects the controls below this object, sizes the value arrays to them, subscribes
 * to the mapping's source updates and looks up the controller. From then on each update refills
 * the arrays, which are either pushed into the controller or read by its callbacks. A control's
 * index comes from its place in the search, so adding or reordering children shifts the indexes
 * that the controller sees. OnDestroy undoes the tie in both modes.
 */
#include "framework/players/onscreen/touch_custom_controller.h"

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_object.h"
#include "framework/players/onscreen/touch_controller_button.h"
#include "framework/players/onscreen/touch_controller_joystick.h"

namespace CorvatApp::Harvest {

void TouchCustomController::Describe(engine::Describer<TouchCustomController>& d) {
  d.Field("playerId", &TouchCustomController::playerId);
  d.Field("controllerTag", &TouchCustomController::controllerTag).Required();
  d.Field("useUpdateCallbacks", &TouchCustomController::useUpdateCallbacks);
}

void TouchCustomController::Initialize() {
  engine::input::InputMapping& mapping = engine::input::InputSystem::Current().Mapping();
  // Before the mapping is configured there are no controllers to look in; the next ready frame tries again.
  if (!mapping.IsReady()) return;

  // Drops an earlier subscription, so that calling Initialize again does not gather the values
  // twice per update.
  disposables.Clear();
  mapping.OnInputSourceUpdate().Subscribe(disposables, [this](engine::rx::Unit) { OnInputSourceUpdate(); });

  joysticks.clear();
  buttons.clear();
  for (TouchControllerJoystick* j : Object().GetComponentsInChildren<TouchControllerJoystick>(true))
    joysticks.emplace_back(j);
  for (TouchControllerButton* b : Object().GetComponentsInChildren<TouchControllerButton>(true))
    buttons.emplace_back(b);
  // Two joysticks and three buttons give four axes and three buttons, and the second joystick's y
  // is axis 3.
  axisCount = 2 * static_cast<int>(joysticks.size());
  buttonCount = static_cast<int>(buttons.size());
  axisValues.assign(static_cast<std::size_t>(axisCount), 0.0f);
  buttonValues.assign(static_cast<std::size_t>(buttonCount), false);

  engine::input::InputPlayer* player = mapping.GetPlayer(playerId);
  controller = player ? player->FindCustomController(controllerTag) : nullptr;
  if (!controller) {
    engine::Log::Error("A matching controller was not found for tag \"{}\"", controllerTag);
  } else {
    if (controller->ButtonCount() != buttonCount || controller->AxisCount() != axisCount)
      engine::Log::Error("Controller has wrong number of elements!");
    if (useUpdateCallbacks) {
      // The callbacks hold a bare pointer to this component, which is why OnDestroy has to take
      // them out of the controller.
      controller->SetAxisCallback([this](int index) { return GetAxisValueCallback(index); });
      controller->SetButtonCallback([this](int index) { return GetButtonValueCallback(index); });
    }
  }
  // Set even when no controller was found, so the error is logged once and not every frame. The
  // values are still gathered then, but the setters return early.
  initialized = true;
}

void TouchCustomController::OnUpdate() {
  if (!initialized) Initialize();
}

void TouchCustomController::OnDestroy() {
  // Ends the updates first, so that none can write a held value back after the reset below.
  disposables.Clear();
  if (controller) {
    // The controller outlives the on-screen pieces: it must not call back into
    // them, nor keep a button held or the stick pushed by a finger that was on them.
    controller->SetAxisCallback(nullptr);
    controller->SetButtonCallback(nullptr);
    // Runs over the controller's own count, so elements beyond those fed from here are reset as
    // well.
    for (int i = 0; i < controller->AxisCount(); ++i)
      controller->SetAxisValue(i, 0.0f);
    for (int i = 0; i < controller->ButtonCount(); ++i)
      controller->SetButtonValue(i, false);
  }
  controller = nullptr;
}

void TouchCustomController::OnInputSourceUpdate() {
  GetSourceAxisValues();
  GetSourceButtonValues();
  // The gathering above is needed in this mode too, since the callbacks read the arrays and not
  // the controls.
  if (useUpdateCallbacks) return;
  SetControllerAxisValues();
  SetControllerButtonValues();
}

void TouchCustomController::GetSourceAxisValues() {
  for (std::size_t k = 0; k < joysticks.size(); ++k) {
    const TouchControllerJoystick* j = joysticks[k].Get();
    // A joystick that is gone reads as centred, so its axes do not keep their last value.
    const engine::Vec2 p = j ? j->Position() : engine::Vec2(0, 0);
    axisValues[2 * k] = p.x;
    axisValues[2 * k + 1] = p.y;
  }
}

void TouchCustomController::GetSourceButtonValues() {
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    const TouchControllerButton* b = buttons[k].Get();
    // A button that is gone counts as released, and the buttons after it keep their indexes.
    buttonValues[k] = b && b->IsPressed();
  }
}

void TouchCustomController::SetControllerAxisValues() {
  if (!controller) return;
  for (int i = 0; i < axisCount; ++i)
    controller->SetAxisValue(i, axisValues[static_cast<std::size_t>(i)]);
}

void TouchCustomController::SetControllerButtonValues() {
  if (!controller) return;
  for (int i = 0; i < buttonCount; ++i)
    controller->SetButtonValue(i, buttonValues[static_cast<std::size_t>(i)]);
}

float TouchCustomController::GetAxisValueCallback(int index) const {
  // The controller chooses the index and may have more axes than there are joysticks for; those
  // read as at rest.
  if (index < 0 || index >= axisCount) return 0.0f;
  return axisValues[static_cast<std::size_t>(index)];
}

bool TouchCustomController::GetButtonValueCallback(int index) const {
  if (index < 0 || index >= buttonCount) return false;
  return buttonValues[static_cast<std::size_t>(index)];
}

}  // namespace CorvatApp::Harvest
