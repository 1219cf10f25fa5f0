/*
 * Feeds SDL events into the touch, keyboard and pad state that the input mapping reads. Run clears
 * the per-frame values, Pump drains the SDL queue through HandleEvent, and the mapping is updated
 * last. Mouse and finger positions are converted on the way in to pixels with y pointing up, so
 * both kinds of pointer share one Touches object. The inject functions build SDL events and push
 * them into the same queue, so injected input takes the same route through HandleEvent as a
 * device's.
 */
#include "engine/input/input_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/content/database.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/display.h"

namespace engine::input {
namespace {

// The mouse sources are negative, while FingerSource clears the sign bit of its result, so a
// finger can never be mistaken for a mouse button.
constexpr std::int64_t kMouseLeft = std::numeric_limits<std::int64_t>::min() + 1;
constexpr std::int64_t kMouseRight = std::numeric_limits<std::int64_t>::min() + 2;
// The touch device that injected fingers come from.
constexpr SDL_TouchID kInjectedTouch = 0x5350524f;
// The second mouse finger sits this far right of the first, in inches.
constexpr float kSecondFingerInches = 0.25f;

// Mixes both ids into one key, because a finger id alone could repeat on another touch device.
// Touch 1 with finger 2 gives 1000003 ^ 2 = 1000001. The final mask keeps the result at zero or
// above.
std::int64_t FingerSource(SDL_TouchID touch, SDL_FingerID finger) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(touch) * 1000003u) ^
                                   static_cast<std::uint64_t>(finger)) &
         std::numeric_limits<std::int64_t>::max();
}

}  // namespace

// mapping_ is built from keyboard_ and pads_, so those two must stay declared before it in the
// class. If the combined start fails, events alone are tried, which keeps touch, mouse and keys
// working without pads.
InputSystem::InputSystem() : mapping_(keyboard_, pads_) {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning("pads are not available: {}", SDL_GetError());
    sdlReady_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  } else {
    sdlReady_ = true;
  }
  padOn_ = pads_.OnConnected().Subscribe([this](const PadEvent& e) { mapping_.PadConnected(e); });
  padOff_ = pads_.OnDisconnected().Subscribe([this](const PadEvent& e) { mapping_.PadDisconnected(e); });
}

InputSystem::~InputSystem() {
  // The subscriptions capture this, so they end first; a notice raised while the pads close then
  // no longer reaches mapping_.
  padOn_.Dispose();
  padOff_.Dispose();
  pads_.CloseAll();
  if (sdlReady_) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

InputSystem& InputSystem::Current() {
  Engine& engine = Engine::Get();
  if (auto* s = engine.FindSystem<InputSystem>()) return *s;
  InputSystem& s = engine.AddSystem(std::make_unique<InputSystem>());
  // Configuration is tried only when the system is created. Later calls return early above, so
  // content that arrives afterwards is not loaded here.
  if (auto* db = engine.FindSystem<ContentDatabase>(); db && db->HasAsset(kConfigPath)) {
    if (auto* config = db->Load<InputConfig>(kConfigPath)) s.mapping_.Configure(*config);
  }
  return s;
}

void InputSystem::SetScreenSize(int width, int height) {
  // At least one pixel each way, so sizes taken from here are never zero or negative.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

// A display with a positive width wins; the stored size serves only when there is no engine, no
// display or no usable width.
int InputSystem::ScreenWidth() const {
  if (Engine::Exists()) {
    if (auto* d = Engine::Get().FindSystem<Display>(); d && d->Width() > 0) return d->Width();
  }
  return width_;
}

int InputSystem::ScreenHeight() const {
  if (Engine::Exists()) {
    if (auto* d = Engine::Get().FindSystem<Display>(); d && d->Height() > 0) return d->Height();
  }
  return height_;
}

void InputSystem::Run(EnginePhase phase) {
  if (phase != EnginePhase::Input) return;
  // Last frame's deltas, wheel turn and finished touches must go before Pump adds new ones. The
  // density is also set before Pump, because the second mouse finger's offset depends on it. The
  // mapping comes last so that it sees this frame's events.
  touches_.BeginFrame();
  wheel_ = Vec2(0);
  keyboard_.BeginFrame();
  pads_.BeginFrame();
  // Touch positions are in drawable pixels, so the drawable's density sizes the thresholds.
  if (Engine::Get().FindSystem<Display>()) touches_.SetDpi(Screen::Dpi());
  Pump();
  mapping_.Update(Time::UnscaledElapsed(), Time::FrameCount());
}

void InputSystem::Pump() {
  if (!sdlReady_) return;
  Display* display = Engine::Get().FindSystem<Display>();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Input handles each event before the display does, so a pointer event is scaled by the size
    // the display had before that event.
    HandleEvent(e);
    if (display) display->HandleEvent(e);
  }
}

// Scales window coordinates to screen pixels and flips y. In an 800x600 window with a 1600x1200
// screen, (100, 50) becomes (200, 1200 - 100) = (200, 1100). With window id 0 or an unknown window
// the scale stays 1.
Vec2 InputSystem::MousePixels(int x, int y, unsigned windowId) const {
  float w = static_cast<float>(ScreenWidth());
  float h = static_cast<float>(ScreenHeight());
  float sx = 1, sy = 1;
  if (SDL_Window* win = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(win, &ww, &wh);
    if (ww > 0 && wh > 0) {
      sx = w / static_cast<float>(ww);
      sy = h / static_cast<float>(wh);
    }
  }
  return {static_cast<float>(x) * sx, h - static_cast<float>(y) * sy};
}

// Moves the second finger in step with the first at a fixed distance: at 96 dpi the offset is 96 *
// 0.25 = 24 pixels.
void InputSystem::MouseFingers(Vec2 at) {
  touches_.Move(kMouseLeft, at);
  if (secondFinger_) touches_.Move(kMouseRight, at + Vec2(touches_.Dpi() * kSecondFingerInches, 0));
}

void InputSystem::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // Key repeats are dropped, so holding a key counts as one press.
      if (!e.key.repeat) keyboard_.Press(e.key.keysym.sym);
      break;
    case SDL_KEYUP: keyboard_.Release(e.key.keysym.sym); break;

    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // a finger already seen as one
      Vec2 at = MousePixels(e.button.x, e.button.y, e.button.windowID);
      if (e.button.button == SDL_BUTTON_LEFT && !leftDown_) {
        leftDown_ = true;
        touches_.Down(kMouseLeft, at);
      } else if (e.button.button == SDL_BUTTON_RIGHT && leftDown_ && !secondFinger_) {
        secondFinger_ = true;
        touches_.Down(kMouseRight, at + Vec2(touches_.Dpi() * kSecondFingerInches, 0));
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // The pointer position is kept up to date even with no button held; only the touches need
      // the left button.
      mouse_ = MousePixels(e.motion.x, e.motion.y, e.motion.windowID);
      if (!leftDown_) break;
      MouseFingers(mouse_);
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // Several wheel events can arrive in one frame, so they add up until Run resets the sum.
      wheel_ += Vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.button.button == SDL_BUTTON_RIGHT && secondFinger_) {
        secondFinger_ = false;
        touches_.Up(kMouseRight);
      } else if (e.button.button == SDL_BUTTON_LEFT && leftDown_) {
        // Up takes no position, so the fingers are first moved to the point of release.
        MouseFingers(MousePixels(e.button.x, e.button.y, e.button.windowID));
        leftDown_ = false;
        touches_.Up(kMouseLeft);
        // The second finger cannot outlive the first.
        if (secondFinger_) touches_.Up(kMouseRight);
        secondFinger_ = false;
      }
      break;

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, already handled as itself
      std::int64_t source = FingerSource(e.tfinger.touchId, e.tfinger.fingerId);
      // SDL gives finger positions as fractions from the top left. On a 1280x720 screen (0.25,
      // 0.25) becomes (320, 540).
      Vec2 at{e.tfinger.x * static_cast<float>(ScreenWidth()),
              (1.0f - e.tfinger.y) * static_cast<float>(ScreenHeight())};
      if (e.type == SDL_FINGERDOWN) {
        touches_.Down(source, at);
      } else if (e.type == SDL_FINGERMOTION) {
        touches_.Move(source, at);
      } else {
        touches_.Move(source, at);
        touches_.Up(source);
      }
      break;
    }

    case SDL_CONTROLLERDEVICEADDED: pads_.DeviceAdded(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: pads_.DeviceRemoved(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      pads_.ButtonEvent(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // The raw axis runs from -32768 to 32767, so the lowest value would divide to slightly below
      // -1 and is clamped.
      pads_.AxisEvent(e.caxis.which, e.caxis.axis, std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f));
      break;

    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        touches_.CancelAll();
        keyboard_.ReleaseAll();
        pads_.ReleaseAll();
        // With the flags cleared, a button release that arrives after the focus is lost is
        // ignored, and the next press starts a new touch.
        leftDown_ = false;
        secondFinger_ = false;
      }
      break;
    default: break;
  }
}

// ---- injection --------------------------------------------------------------

namespace inject {
namespace {

void Push(SDL_Event& e) {
  e.common.timestamp = SDL_GetTicks();
  // SDL copies the event into its queue, so callers may pass a local variable.
  SDL_PushEvent(&e);
}

void Finger(Uint32 type, int finger, Vec2 at) {
  SDL_Event e;
  SDL_zero(e);
  e.type = type;
  e.tfinger.touchId = kInjectedTouch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = at.x;
  // Flipped to SDL's downward y; HandleEvent flips it back.
  e.tfinger.y = 1.0f - at.y;
  e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  Push(e);
}

// Finger-up events carry no position of their own; the last one is kept.
std::map<int, Vec2>& LastFingerPositions() {
  static std::map<int, Vec2> positions;
  return positions;
}

// Gives whole screen pixels from the top left. On 1280x720, (0.5, 0.25) becomes (640, 540), which
// MousePixels turns back into height 180. This relies on the injected events leaving the window id
// at 0, so that no window scale is applied. Calling it creates the input system if there is none
// yet.
SDL_Point WindowPoint(Vec2 at) {
  InputSystem& s = InputSystem::Current();
  return {static_cast<int>(std::lround(at.x * static_cast<float>(s.ScreenWidth()))),
          static_cast<int>(std::lround((1.0f - at.y) * static_cast<float>(s.ScreenHeight())))};
}

void Window(Uint8 event) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  Push(e);
}

}  // namespace

void FingerDown(int finger, Vec2 at) {
  LastFingerPositions()[finger] = at;
  Finger(SDL_FINGERDOWN, finger, at);
}

void FingerMove(int finger, Vec2 at) {
  LastFingerPositions()[finger] = at;
  Finger(SDL_FINGERMOTION, finger, at);
}

void FingerUp(int finger) {
  auto& last = LastFingerPositions();
  // HandleEvent moves a touch to the position in its finger-up event before ending it, so without
  // the remembered point the touch would jump to the corner on release.
  Vec2 at = last.count(finger) ? last[finger] : Vec2{0, 0};
  last.erase(finger);
  Finger(SDL_FINGERUP, finger, at);
}

void MouseButton(int button, bool down, Vec2 at) {
  SDL_Point p = WindowPoint(at);
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = static_cast<Uint8>(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = p.x;
  e.button.y = p.y;
  Push(e);
}

void MouseMove(Vec2 at) {
  SDL_Point p = WindowPoint(at);
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEMOTION;
  e.motion.x = p.x;
  e.motion.y = p.y;
  Push(e);
}

bool Key(std::string_view name, bool down) {
  SDL_Keycode k = KeyFromName(name);
  if (k == SDLK_UNKNOWN) return false;
  SDL_Event e;
  // Zeroing also leaves the repeat flag at 0, without which HandleEvent would drop the key press.
  SDL_zero(e);
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = k;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
  Push(e);
  return true;
}

void FocusLost() {
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
}
void Minimised() {
  Window(SDL_WINDOWEVENT_MINIMIZED);
}
// HandleEvent does nothing for this event itself; Pump still passes it to the display.
void Restored() {
  Window(SDL_WINDOWEVENT_RESTORED);
}

}  // namespace inject

}  // namespace engine::input
