/*
 * Ties the component classes of the on-screen controls to the names they are registered under.
 * Each name is a string of its own, so renaming a class leaves the registered name as it was, and
 * whatever looks a component up by name depends on that string.
 */
#include "framework/players/onscreen/register_onscreen_types.h"

#include "engine/content/types.h"
#include "framework/players/onscreen/input_action_monitor.h"
#include "framework/players/onscreen/touch_controller_button.h"
#include "framework/players/onscreen/touch_controller_joystick.h"
#include "framework/players/onscreen/touch_controller_look.h"
#include "framework/players/onscreen/touch_custom_controller.h"

namespace CorvatApp::Harvest {

void RegisterOnScreenTypes() {
  using engine::Types;
  Types::AddComponent<TouchControllerButton>("TouchControllerButton");
  Types::AddComponent<TouchControllerJoystick>("TouchControllerJoystick");
  Types::AddComponent<TouchControllerJoystickArea>("TouchControllerJoystickArea");
  Types::AddComponent<TouchCustomController>("TouchCustomController");
  Types::AddComponent<TouchControllerLook>("TouchControllerLook");
  Types::AddComponent<InputActionMonitor>("InputActionMonitor");
}

}  // namespace CorvatApp::Harvest
