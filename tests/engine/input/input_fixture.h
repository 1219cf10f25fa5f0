#pragma once
// An engine with its input system, fed through the platform's event queue as
// devices would feed it, and a small mapping configuration.

#include <memory>

#include "engine/input/input_system.h"
#include "support/engine_fixture.h"

namespace testing_support {

class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    input_ = &engine::input::InputSystem::Current();
    input_->SetScreenSize(1000, 500);
    input_->GetTouches().SetDpi(100);
    Frames(1);  // drain whatever the platform had queued
  }
  void TearDown() override {
    pads_.clear();
    EngineTest::TearDown();
  }

  engine::input::InputSystem& Input() { return *input_; }
  engine::input::Touches& Touches() { return input_->GetTouches(); }

  // Actions: Jump (button, long press 0.5 s), Move (axis), Menu Up and Menu
  // Down (buttons). Player "P0" has the keyboard and the first pad; "P1" the
  // keyboard under the second layout and the custom controller "Screen".
  void Configure() {
    using namespace engine::input;
    config_ = std::make_unique<InputConfig>();
    InputConfig& c = *config_;
    c.deadZone = 0.2f;
    c.longPressSeconds = 1.0f;
    c.actions = {{"Jump", ActionType::Button, 0.5f},
                 {"Move", ActionType::Axis, 0},
                 {"Menu Up", ActionType::Button, 0},
                 {"Menu Down", ActionType::Button, 0}};
    c.categories = {"Play", "Menu"};
    c.layouts = {"Default", "P2"};
    c.customControllers = {{"Screen", {"Jump"}, {"StickX"}}};
    InputPlayerDef p0;
    p0.name = "P0";
    p0.keyboard = true;
    p0.maxPads = 1;
    p0.enabledCategories = {"Play", "Menu"};
    p0.maps = {{ControllerType::Keyboard, "Play", "Default"},
               {ControllerType::Joystick, "Play", "Default"},
               {ControllerType::Joystick, "Menu", "Default"}};
    InputPlayerDef p1;
    p1.name = "P1";
    p1.keyboard = true;
    p1.customControllers = {"Screen"};
    p1.enabledCategories = {"Play"};
    p1.maps = {{ControllerType::Keyboard, "Play", "P2"}, {ControllerType::Custom, "Play", "Default"}};
    c.players = {p0, p1};
    auto bind = [](const char* action, const char* element, AxisRange range = AxisRange::Positive,
                   AxisRange elementRange = AxisRange::Full) {
      return InputBindingDef{action, element, range, elementRange, false};
    };
    c.maps = {
        {ControllerType::Keyboard,
         "Play",
         "Default",
         "",
         {bind("Jump", "Space"), bind("Move", "D"), bind("Move", "A", AxisRange::Negative)}},
        {ControllerType::Keyboard, "Play", "P2", "", {bind("Jump", "Return"), bind("Move", "Right")}},
        {ControllerType::Joystick, "Play", "Default", "", {bind("Jump", "a"), bind("Move", "leftx", AxisRange::Full)}},
        {ControllerType::Joystick,
         "Menu",
         "Default",
         "",
         {bind("Menu Up", "dpup"), bind("Menu Up", "lefty", AxisRange::Positive, AxisRange::Negative),
          bind("Menu Down", "lefty", AxisRange::Positive, AxisRange::Positive)}},
        {ControllerType::Custom,
         "Play",
         "Default",
         "Screen",
         {bind("Jump", "Jump"), bind("Move", "StickX", AxisRange::Full)}},
    };
    Input().Mapping().Configure(c);
  }
  engine::input::InputPlayer& Player(const char* name) { return *Input().Mapping().GetPlayer(name); }

  // A pad plugged in and seen by the game.
  engine::input::VirtualPad& PlugPad() {
    pads_.push_back(std::make_unique<engine::input::VirtualPad>("Test Pad"));
    Frames(1);
    return *pads_.back();
  }
  void Key(const char* name, bool down) { ASSERT_TRUE(engine::input::inject::Key(name, down)); }

  std::unique_ptr<engine::input::InputConfig> config_;
  std::vector<std::unique_ptr<engine::input::VirtualPad>> pads_;

 private:
  engine::input::InputSystem* input_ = nullptr;
};

}  // namespace testing_support
