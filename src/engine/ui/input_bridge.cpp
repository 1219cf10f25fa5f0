/*
 * Turns the current input state into pointer and navigation samples, and wires the two layers
 * together. InstallUi gives the system callbacks for screen size and dpi, hands it the bridge as
 * its source, and gives the touch layer a raycast test in return.
 */
#include "engine/ui/input_bridge.h"

#include "engine/input/input_system.h"

namespace engine::ui {

void InputBridge::Pointers(std::vector<PointerSample>& out) {
  input::InputSystem& in = input::InputSystem::Current();
  for (const input::Touch& t : in.GetTouches().All()) {
    PointerSample s;
    s.id = t.fingerId;
    s.position = t.position;
    s.pressed = t.phase == input::TouchPhase::Began;
    s.released = t.phase == input::TouchPhase::Ended || t.phase == input::TouchPhase::Canceled;
    // A touch that has just begun is both pressed and held; an ended or cancelled one is released
    // and no longer held.
    s.held = !s.released;
    out.push_back(s);
  }
  Vec2 wheel = in.GetMouseWheel();
  if (wheel != Vec2(0)) {
    PointerSample s;
    s.id = -1;  // the mouse's hover pointer
    s.position = in.MousePosition();
    s.scroll = wheel;
    out.push_back(s);
  }
}

NavigationSample InputBridge::Navigation() {
  NavigationSample n;
  input::InputPlayer* p = input::InputSystem::Current().Mapping().GetPlayer(kMenuPlayer);
  if (!p) return n;
  if (p->GetButtonDown("Menu Move Up")) n.move = MoveDirection::Up;
  // Read after Up, so Down wins when both start in one frame.
  if (p->GetButtonDown("Menu Move Down")) n.move = MoveDirection::Down;
  n.other = p->GetButtonDown("Menu Move Left") || p->GetButtonDown("Menu Move Right") ||
            p->GetButtonDown("Menu Decision") || p->GetButtonDown("Menu Back");
  return n;
}

UiSystem& InstallUi() {
  input::InputSystem& in = input::InputSystem::Current();
  auto& ui = Engine::Get().AddSystem(std::make_unique<UiSystem>(
      [] {
        input::InputSystem& i = input::InputSystem::Current();
        return Vec2(static_cast<float>(i.ScreenWidth()), static_cast<float>(i.ScreenHeight()));
      },
      [] { return input::InputSystem::Current().GetTouches().Dpi(); }));
  // Static, so the pointer given to the system outlives this call.
  static InputBridge bridge;
  ui.SetInput(&bridge);
  in.GetTouches().SetOverUiTest([](Vec2 p) { return RaycastUi(p) != nullptr; });
  return ui;
}

}  // namespace engine::ui
