#pragma once

namespace CorvatApp::Harvest {

// The on-screen joystick and buttons, the touch controller that feeds them
// to the input mapping, and their development readout.
void RegisterOnScreenTypes();

}  // namespace CorvatApp::Harvest
