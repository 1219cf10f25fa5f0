#pragma once
// The keyboard and the game pads as the platform reports them: keys by the
// platform's key names, pads with buttons and axes by the platform's element
// names ("a", "dpup", "leftx", "righttrigger"), plugged and unplugged at any
// time. An axis can also be read as two half-axis buttons, which is how sticks
// drive menus.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/button_states.h"
#include "engine/rx/subject.h"

namespace engine::input {

// Key codes by name and back; 0 and "" stand for an unknown key.
int KeyFromName(std::string_view name);
std::string KeyName(int key);
// Pad element indexes by name and back; -1 and "" for an unknown element.
int PadButtonFromName(std::string_view name);
int PadAxisFromName(std::string_view name);
std::string PadButtonName(int button);
std::string PadAxisName(int axis);
constexpr int kPadButtonCount = 21;
constexpr int kPadAxisCount = 6;

class Keyboard {
 public:
  bool GetKey(std::string_view name) const { return keys_.Held(KeyFromName(name)); }
  bool GetKeyDown(std::string_view name) const { return keys_.Down(KeyFromName(name)); }
  bool GetKeyUp(std::string_view name) const { return keys_.Up(KeyFromName(name)); }
  const ButtonStates& Keys() const { return keys_; }

  void BeginFrame() { keys_.BeginFrame(); }
  void Press(int key) { keys_.Press(key); }
  void Release(int key) { keys_.Release(key); }
  // Focus lost: keys held then would otherwise never come up.
  void ReleaseAll() { keys_.ReleaseAll(); }

 private:
  ButtonStates keys_;
};

class Pad {
 public:
  // Half-axis buttons press beyond this and let go below kHalfRelease.
  static constexpr float kHalfPress = 0.5f;
  static constexpr float kHalfRelease = 0.35f;

  int Id() const { return id_; }
  const std::string& Name() const { return name_; }
  bool Connected() const { return connected_; }

  bool Button(int button) const { return buttons_.Held(button); }
  bool ButtonDown(int button) const { return buttons_.Down(button); }
  bool ButtonUp(int button) const { return buttons_.Up(button); }
  // -1 to 1; sticks as the platform reports them (y grows downwards).
  float Axis(int axis) const { return (axis >= 0 && axis < kPadAxisCount) ? axes_[axis] : 0.0f; }
  // The half-axis button of `axis` on the positive or negative side.
  bool Half(int axis, bool positive) const { return halves_.Held(HalfId(axis, positive)); }
  bool HalfDown(int axis, bool positive) const { return halves_.Down(HalfId(axis, positive)); }
  bool HalfUp(int axis, bool positive) const { return halves_.Up(HalfId(axis, positive)); }
  const ButtonStates& Buttons() const { return buttons_; }
  const ButtonStates& Halves() const { return halves_; }
  static std::int64_t HalfId(int axis, bool positive) { return axis * 2 + (positive ? 0 : 1); }

 private:
  friend class Pads;
  void SetAxis(int axis, float value, float deadZone);

  int id_ = -1;
  std::string name_;
  bool connected_ = true;
  void* handle_ = nullptr;
  ButtonStates buttons_;
  ButtonStates halves_;
  std::array<float, kPadAxisCount> axes_{};
  // A half that lets go blocks the opposite half until the stick has come
  // back inside the dead zone, so a stick springing back past the centre
  // presses nothing.
  std::array<int, kPadAxisCount> blocked_{};  // 0 none, +1 or -1 the blocked side
};

struct PadEvent {
  int id = -1;
  std::string name;
};

class Pads {
 public:
  Pads();
  ~Pads();
  Pads(const Pads&) = delete;
  Pads& operator=(const Pads&) = delete;

  // Connected pads in the order they were plugged in.
  std::vector<const Pad*> All() const;
  const Pad* Find(int id) const;
  rx::Observable<PadEvent> OnConnected() const { return connected_.AsObservable(); }
  rx::Observable<PadEvent> OnDisconnected() const { return disconnected_.AsObservable(); }
  float DeadZone() const { return deadZone_; }
  void SetDeadZone(float dz) { deadZone_ = dz; }

  // ---- the platform's side ----------------------------------------------
  void BeginFrame();
  void DeviceAdded(int deviceIndex);
  void DeviceRemoved(int id);
  void ButtonEvent(int id, int button, bool down);
  void AxisEvent(int id, int axis, float value);
  // Focus lost: held buttons come up.
  void ReleaseAll();
  void CloseAll();

 private:
  Pad* FindMutable(int id);
  std::vector<std::unique_ptr<Pad>> pads_;
  rx::Subject<PadEvent> connected_;
  rx::Subject<PadEvent> disconnected_;
  float deadZone_ = 0.2f;
};

// A pad made by code, seen by the platform as a real one: for tests and
// playtest. Plugged in on construction, unplugged when it goes.
class VirtualPad {
 public:
  explicit VirtualPad(std::string name = "Virtual Pad");
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool Plugged() const { return plugged_; }
  void Plug();
  void Unplug();
  // By the platform's element names; false for an unknown name.
  bool SetButton(std::string_view button, bool down);
  bool SetAxis(std::string_view axis, float value);

 private:
  std::string name_;
  int deviceIndex_ = -1;
  void* joystick_ = nullptr;
  bool plugged_ = false;
};

}  // namespace engine::input
