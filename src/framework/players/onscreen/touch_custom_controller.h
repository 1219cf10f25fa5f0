#pragma once
// Feeds the on-screen joysticks and buttons below it into one custom
// controller of the input mapping, so that an input player reads them as it
// reads a pad. Whenever the mapping updates its input sources, the values
// are gathered (two axes per joystick, x then y, and one button per button,
// in child order) and written into the controller by index, or, with
// `useUpdateCallbacks`, left for the controller to pull.

#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"

namespace engine::input {
class CustomController;
}

namespace CorvatApp::Harvest {

class TouchControllerButton;
class TouchControllerJoystick;

class TouchCustomController : public engine::Component {
 public:
  // The input player whose custom controller is fed, and that controller's tag.
  int playerId = 0;
  std::string controllerTag;
  bool useUpdateCallbacks = false;

  // Runs when the component is created, and again in the first frame in
  // which the input mapping is ready, if it was not at creation.
  void Initialize();
  bool IsInitialized() const { return initialized; }

  float GetAxisValueCallback(int index) const;
  bool GetButtonValueCallback(int index) const;
  int AxisCount() const { return axisCount; }
  int ButtonCount() const { return buttonCount; }

  void OnCreate() override { Initialize(); }
  void OnUpdate() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<TouchCustomController>& d);

 private:
  void OnInputSourceUpdate();
  void GetSourceAxisValues();
  void GetSourceButtonValues();
  void SetControllerAxisValues();
  void SetControllerButtonValues();

  int buttonCount = 0;
  int axisCount = 0;
  std::vector<float> axisValues;
  std::vector<bool> buttonValues;
  std::vector<engine::Ref<TouchControllerJoystick>> joysticks;
  std::vector<engine::Ref<TouchControllerButton>> buttons;
  engine::input::CustomController* controller = nullptr;
  bool initialized = false;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
