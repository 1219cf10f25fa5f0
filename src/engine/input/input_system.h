#pragma once
// The input system: it takes the platform's events at the start of every
// frame, before anything else runs, and turns them into the frame's touches,
// keys and pads, then into the actions of the input players. When a window
// exists, its events are passed on to it.
//
// Losing focus or being minimised cancels every touch and lets go of every
// key and pad button.

#include <memory>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/input/devices.h"
#include "engine/input/input_mapping.h"
#include "engine/input/touches.h"

union SDL_Event;

namespace engine::input {

class InputSystem final : public EngineSystem {
 public:
  // Where the authored configuration lives.
  static constexpr const char* kConfigPath = "Input/InputConfig";

  InputSystem();
  ~InputSystem() override;

  // The running engine's input system, made and added on first use; it
  // configures the mapping from the content when there is content.
  static InputSystem& Current();

  void Run(EnginePhase phase) override;

  Touches& GetTouches() { return touches_; }
  Keyboard& GetKeyboard() { return keyboard_; }
  Pads& GetPads() { return pads_; }
  InputMapping& Mapping() { return mapping_; }
  // The mouse wheel's turn this frame (y up), and where the mouse is, in pixels.
  Vec2 GetMouseWheel() const { return wheel_; }
  Vec2 MousePosition() const { return mouse_; }

  // The screen in pixels when no window reports one (tests, playtest).
  void SetScreenSize(int width, int height);
  int ScreenWidth() const;
  int ScreenHeight() const;

  void HandleEvent(const SDL_Event& e);

 private:
  void Pump();
  Vec2 MousePixels(int x, int y, unsigned windowId) const;
  void MouseFingers(Vec2 at);

  Touches touches_;
  Keyboard keyboard_;
  Pads pads_;
  InputMapping mapping_;
  rx::Subscription padOn_, padOff_;
  int width_ = 1280;
  int height_ = 720;
  Vec2 wheel_{0};
  Vec2 mouse_{0};
  bool sdlReady_ = false;
  bool leftDown_ = false;
  bool secondFinger_ = false;
};

// Events put into the platform's queue as a device would, taken at the start
// of the next frame: for tests and playtest. Positions are fractions of the
// screen from the bottom left.
namespace inject {
void FingerDown(int finger, Vec2 at);
void FingerMove(int finger, Vec2 at);
void FingerUp(int finger);
// button 1 is the left, 3 the right.
void MouseButton(int button, bool down, Vec2 at);
void MouseMove(Vec2 at);
// False for a name the platform does not know.
bool Key(std::string_view name, bool down);
void FocusLost();
void Minimised();
void Restored();
}  // namespace inject

}  // namespace engine::input
