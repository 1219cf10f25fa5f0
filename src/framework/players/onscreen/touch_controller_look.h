#pragma once
// The pressed look of an on-screen control: its picture swaps to the pressed
// one while its button is held or its joystick area holds a finger.

#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
}

namespace CorvatApp::Harvest {

class TouchControllerButton;
class TouchControllerJoystickArea;

class TouchControllerLook : public engine::Component {
 public:
  // One of the two.
  engine::Ref<TouchControllerButton> button;
  engine::Ref<TouchControllerJoystickArea> area;
  engine::Ref<engine::ui::Image> image;
  const engine::Sprite* normalSprite = nullptr;
  const engine::Sprite* pressedSprite = nullptr;

  bool IsPressed() const;
  void OnLateUpdate() override;
  static void Describe(engine::Describer<TouchControllerLook>& d);
};

}  // namespace CorvatApp::Harvest
