/*
 * Keeps the menu's links to sound, saving, captions and input as replaceable functions. Each
 * accessor returns a reference to a static held inside it, so assigning to the result installs a
 * new function for all later calls. The two input links start out bound to the engine's input
 * system, the others start empty, and Reset restores that state.
 */
#include "framework/menu/menu_services.h"

#include "engine/core/engine.h"
#include "engine/input/input_mapping.h"
#include "engine/input/input_system.h"

namespace CorvatApp {

namespace {

class PlayerActions final : public IMenuActionSource {
 public:
  // These calls use the player unchecked; FromInputSystem sets it before handing the adapter out.
  bool GetButtonDown(std::string_view a) const override { return player->GetButtonDown(a); }
  bool GetButton(std::string_view a) const override { return player->GetButton(a); }
  bool GetButtonUp(std::string_view a) const override { return player->GetButtonUp(a); }
  const engine::input::InputPlayer* player = nullptr;
};

const IMenuActionSource* FromInputSystem(std::string_view name) {
  if (!engine::Engine::Exists()) return nullptr;
  engine::input::InputPlayer* p = engine::input::InputSystem::Current().Mapping().GetPlayer(name);
  if (!p) return nullptr;
  // Valid for the frame it is asked in: callers ask again each frame.
  static PlayerActions adapter;
  // One adapter serves all calls, so asking for a second player also redirects a pointer obtained
  // for the first.
  adapter.player = p;
  return &adapter;
}

int TouchesDown() {
  // With no engine the count is 0, so presses are not refused.
  if (!engine::Engine::Exists()) return 0;
  return engine::input::InputSystem::Current().GetTouches().TouchCount();
}

}  // namespace

std::function<void(MenuSoundCue)>& MenuServices::SoundPlayer() {
  static std::function<void(MenuSoundCue)> f;
  return f;
}

std::function<void(bool)>& MenuServices::SaveRequest() {
  static std::function<void(bool)> f;
  return f;
}

std::function<std::string()>& MenuServices::RootHeadCaption() {
  static std::function<std::string()> f;
  return f;
}

std::function<const IMenuActionSource*(std::string_view)>& MenuServices::ActionSource() {
  static std::function<const IMenuActionSource*(std::string_view)> f = FromInputSystem;
  return f;
}

const IMenuActionSource* MenuServices::Actions(std::string_view player) {
  auto& f = ActionSource();
  // An empty source yields null, which the screens treat as no input this frame.
  return f ? f(player) : nullptr;
}

std::function<int()>& MenuServices::TouchCountSource() {
  static std::function<int()> f = TouchesDown;
  return f;
}

int MenuServices::TouchCount() {
  auto& f = TouchCountSource();
  return f ? f() : 0;
}

void MenuServices::Reset() {
  SoundPlayer() = nullptr;
  SaveRequest() = nullptr;
  RootHeadCaption() = nullptr;
  // The input links return to their defaults rather than to empty, so pad and touch keep working
  // after a reset.
  ActionSource() = FromInputSystem;
  TouchCountSource() = TouchesDown;
}

}  // namespace CorvatApp
