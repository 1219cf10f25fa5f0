#pragma once
// A development readout of the gameplay actions as one input player reads
// them through the input mapping: a dot shows the two movement axes inside
// its ring and a lamp lights for each button action held. So it shows what
// reached the actions, not what the on-screen pieces hold. No stage has
// joined the player in a development scene, so the readout switches the
// player's gameplay maps on while it is enabled and back off after.

#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine::input {
class InputPlayer;
}
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace CorvatApp::Harvest {

class InputActionMonitor : public engine::Component {
 public:
  std::string playerName = "Player0";
  std::string category = "GamePlaying";
  std::string horizontalAction = "Move Horizontal";
  std::string verticalAction = "Move Vertical";
  // Moved by the axes, up to `stickRange` canvas units from where it was authored.
  engine::Ref<engine::ui::RectTransform> stickDot;
  float stickRange = 60;
  // One lamp per button action, in the same order.
  std::vector<std::string> buttonActions;
  std::vector<engine::Ref<engine::ui::Image>> buttonLamps;
  engine::Color litColor{1, 1, 1, 1};
  engine::Color unlitColor{0.55f, 0.5f, 0.45f, 0.45f};

  engine::Vec2 Stick() const { return stick; }
  // The button actions held in the last frame, in authored order.
  const std::vector<std::string>& Held() const { return held; }

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnLateUpdate() override;
  static void Describe(engine::Describer<InputActionMonitor>& d);

 private:
  engine::input::InputPlayer* Player() const;

  engine::Vec2 dotHome{0, 0};
  engine::Vec2 stick{0, 0};
  std::vector<std::string> held;
  bool switchedOn = false;
};

}  // namespace CorvatApp::Harvest
