/*
 * Keeps the state of the game pads from the platform's events, translates key and pad element
 * names through SDL, and makes virtual pads for code to drive. BeginFrame is to run before a
 * frame's events, since it turns the current button state into the previous one that presses and
 * releases are measured against. Events find their pad by SDL's instance id, and those for an
 * unknown or unplugged pad are dropped. A virtual pad shares no state with Pads; it is attached to
 * SDL as a joystick of its own.
 */
#include "engine/input/devices.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/log.h"

namespace engine::input {

int KeyFromName(std::string_view name) {
  if (name.empty()) return 0;
  // SDL needs a terminated string, which a string_view does not promise, hence the copy here and
  // in the pad lookups below.
  return static_cast<int>(SDL_GetKeyFromName(std::string(name).c_str()));
}

std::string KeyName(int key) {
  if (key == 0) return {};
  return SDL_GetKeyName(static_cast<SDL_Keycode>(key));
}

int PadButtonFromName(std::string_view name) {
  if (name.empty()) return -1;
  SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
  return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
}

int PadAxisFromName(std::string_view name) {
  if (name.empty()) return -1;
  SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(std::string(name).c_str());
  return a == SDL_CONTROLLER_AXIS_INVALID ? -1 : static_cast<int>(a);
}

std::string PadButtonName(int button) {
  const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  // SDL gives null for an index it does not know, and a std::string must not be built from null.
  return n ? n : "";
}

std::string PadAxisName(int axis) {
  const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
  return n ? n : "";
}

// ---- Pad ------------------------------------------------------------------

void Pad::SetAxis(int axis, float value, float deadZone) {
  if (axis < 0 || axis >= kPadAxisCount) return;
  axes_[axis] = value;
  const bool centred = std::fabs(value) <= deadZone;
  // Only a value inside the dead zone lifts the block; merely changing sides does not.
  if (centred) blocked_[axis] = 0;
  // Releases first, so that a half let go in this step blocks the other one.
  for (int side : {1, -1}) {
    std::int64_t id = HalfId(axis, side > 0);
    // The gap between the two limits stops flicker: at 0.4 a held half stays held, while a free
    // one is not pressed.
    if (halves_.Held(id) && value * static_cast<float>(side) < kHalfRelease) {
      halves_.Release(id);
      // Example with a dead zone of 0.2: the stick goes from 0.8 to -0.6 in one step. The positive
      // half lets go and blocks side -1, so the loop below does not press the negative half
      // although 0.6 passes kHalfPress. A later value of 0.1 clears the block.
      if (!centred) blocked_[axis] = -side;
    }
  }
  for (int side : {1, -1}) {
    std::int64_t id = HalfId(axis, side > 0);
    if (!halves_.Held(id) && value * static_cast<float>(side) >= kHalfPress && blocked_[axis] != side)
      halves_.Press(id);
  }
}

// ---- Pads -----------------------------------------------------------------

Pads::Pads() = default;

Pads::~Pads() {
  CloseAll();
}

std::vector<const Pad*> Pads::All() const {
  std::vector<const Pad*> out;
  for (auto& p : pads_) {
    if (p->connected_) out.push_back(p.get());
  }
  return out;
}

// A pad unplugged in this frame is still stored but no longer found. The pointer survives other
// pads being added, as each pad has its own allocation, and dies in the BeginFrame after its
// unplugging.
const Pad* Pads::Find(int id) const {
  for (auto& p : pads_) {
    if (p->id_ == id && p->connected_) return p.get();
  }
  return nullptr;
}

Pad* Pads::FindMutable(int id) {
  for (auto& p : pads_) {
    if (p->id_ == id && p->connected_) return p.get();
  }
  return nullptr;
}

void Pads::BeginFrame() {
  // A pad unplugged last frame is forgotten now, after the frame in which the
  // game could see it go.
  std::erase_if(pads_, [](const std::unique_ptr<Pad>& p) { return !p->connected_; });
  for (auto& p : pads_) {
    p->buttons_.BeginFrame();
    p->halves_.BeginFrame();
  }
}

void Pads::DeviceAdded(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // The device index shifts as devices come and go, so the pad is kept under its instance id,
  // which later events carry.
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A second report of a pad that is already open changes nothing.
  if (FindMutable(id)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log::Warning("a pad could not be opened: {}", SDL_GetError());
    return;
  }
  auto pad = std::make_unique<Pad>();
  pad->id_ = id;
  const char* name = SDL_GameControllerName(c);
  pad->name_ = name ? name : "Pad";
  pad->handle_ = c;
  // Copied out before the pad is moved into the list, and sent after it, so a subscriber can
  // already find the pad by its id.
  PadEvent e{pad->id_, pad->name_};
  pads_.push_back(std::move(pad));
  connected_.OnNext(e);
}

void Pads::DeviceRemoved(int id) {
  Pad* p = FindMutable(id);
  if (!p) return;
  // Cleared before the event goes out, so subscribers no longer find the pad; the object itself
  // stays until the next BeginFrame.
  p->connected_ = false;
  if (p->handle_) SDL_GameControllerClose(static_cast<SDL_GameController*>(p->handle_));
  p->handle_ = nullptr;
  disconnected_.OnNext(PadEvent{p->id_, p->name_});
}

void Pads::ButtonEvent(int id, int button, bool down) {
  Pad* p = FindMutable(id);
  if (!p) return;
  if (down) {
    p->buttons_.Press(button);
  } else {
    p->buttons_.Release(button);
  }
}

void Pads::AxisEvent(int id, int axis, float value) {
  if (Pad* p = FindMutable(id)) p->SetAxis(axis, value, deadZone_);
}

void Pads::ReleaseAll() {
  for (auto& p : pads_) {
    p->buttons_.ReleaseAll();
    // Feeding zero through SetAxis lets held halves go and, being inside the dead zone, clears the
    // blocks too.
    for (int a = 0; a < kPadAxisCount; ++a)
      p->SetAxis(a, 0.0f, deadZone_);
  }
}

// Closes the handles without sending disconnect events. Handles are null once closed, so none is
// closed twice.
void Pads::CloseAll() {
  for (auto& p : pads_) {
    if (p->handle_) SDL_GameControllerClose(static_cast<SDL_GameController*>(p->handle_));
    p->handle_ = nullptr;
  }
  pads_.clear();
}

// ---- VirtualPad -----------------------------------------------------------

VirtualPad::VirtualPad(std::string name) : name_(std::move(name)) {
  Plug();
}

VirtualPad::~VirtualPad() {
  Unplug();
}

void VirtualPad::Plug() {
  if (plugged_) return;
  SDL_VirtualJoystickDesc d;
  SDL_zero(d);
  d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  d.naxes = SDL_CONTROLLER_AXIS_MAX;
  d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  d.name = name_.c_str();
  deviceIndex_ = SDL_JoystickAttachVirtualEx(&d);
  if (deviceIndex_ < 0) {
    Log::Error("a virtual pad could not be made: {}", SDL_GetError());
    return;
  }
  joystick_ = SDL_JoystickOpen(deviceIndex_);
  // Counts as plugged only once the joystick is open, which the setters and Unplug rely on.
  plugged_ = joystick_ != nullptr;
}

void VirtualPad::Unplug() {
  if (!plugged_) return;
  auto* j = static_cast<SDL_Joystick*>(joystick_);
  // Read before closing, because the handle is no use afterwards.
  SDL_JoystickID id = SDL_JoystickInstanceID(j);
  SDL_JoystickClose(j);
  joystick_ = nullptr;
  plugged_ = false;
  // Detaching takes a device index, and the one from Plug may have shifted since, so the current
  // index is looked up by instance id.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == id) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  }
}

bool VirtualPad::SetButton(std::string_view button, bool down) {
  int b = PadButtonFromName(button);
  if (b < 0 || !plugged_) return false;
  return SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), b, down ? 1 : 0) == 0;
}

bool VirtualPad::SetAxis(std::string_view axis, float value) {
  int a = PadAxisFromName(axis);
  if (a < 0 || !plugged_) return false;
  value = std::fmax(-1.0f, std::fmin(1.0f, value));
  // Sint16 reaches one step further down than up, so each side has its own factor: 1 gives 32767,
  // -1 gives -32768, and 0.5 gives 16383 after truncation.
  auto raw = static_cast<Sint16>(value >= 0 ? value * 32767.0f : value * 32768.0f);
  return SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick_), a, raw) == 0;
}

}  // namespace engine::input
