/*
 * Draws the debug interface once per update: OnUpdate calls OnGUI, which sets scale and skin,
 * draws the buttons and windows, and resets the scale. Windows sit in a list of optional entries,
 * and the position in it is the id that AddEntry returns. Two switches decide what shows: the
 * input toggle flips isShow for the whole host, and the "Debug" button flips visibleWindows for
 * the windows and the "Pause" button.
 */
#include "framework/debug/imgui_window_owner.h"

#include "engine/core/engine.h"
#include "engine/render/screen.h"
#include "framework/debug/debug_overlay.h"
#include "framework/time_scale_manager.h"

namespace CorvatApp {
namespace gui = engine::debuggui;

void IMGUIWindowOwner::EnableCustomGUISkin() {
  gui::Skin skin;
  skin.box = 40;
  skin.button = 40;
  skin.toggle = 40;
  skin.label = 40;
  skin.window = 20;
  gui::SetSkin(skin);
}

// The axes scale separately, so shapes stretch when the aspect differs: 1920 x 1080 over 1600 x
// 900 gives 1.2 and 1.2, but 800 x 1800 gives 0.5 and 2. Both virtual sides must be non-zero.
engine::Vec2 IMGUIWindowOwner::ScaleFor(engine::Vec2 screen, engine::Vec2 virtualScreen) {
  return {screen.x / virtualScreen.x, screen.y / virtualScreen.y};
}

bool IMGUIWindowOwner::IsEnabled() {
  return engine::Engine::Get().IsDevelopment();
}

// New entries go at the end and emptied places are not reused, so an old id cannot come to mean a
// later window.
int IMGUIWindowOwner::AddEntry(Entry entry) {
  entries.emplace_back(std::move(entry));
  return static_cast<int>(entries.size()) - 1;
}

void IMGUIWindowOwner::RemoveEntry(int windowID) {
  // The place is emptied, not erased, since erasing would shift the ids of the windows after it.
  // Ids out of range are ignored.
  if (windowID >= 0 && static_cast<std::size_t>(windowID) < entries.size())
    entries[static_cast<std::size_t>(windowID)].reset();
}

IMGUIWindowOwner::Entry* IMGUIWindowOwner::GetEntry(int windowID) {
  if (windowID < 0 || static_cast<std::size_t>(windowID) >= entries.size()) return nullptr;
  auto& e = entries[static_cast<std::size_t>(windowID)];
  // The pointer leads into the vector, so do not keep it across an AddEntry, which may move the
  // entries.
  return e && e->owner ? &*e : nullptr;
}

// Counts entries whose owner still exists, hidden ones included; the list itself may be longer.
std::size_t IMGUIWindowOwner::EntryCount() const {
  std::size_t n = 0;
  for (auto& e : entries)
    n += e && e->owner;
  return n;
}

void IMGUIWindowOwner::OnStart() {
  DebugInputHelper::OnToggle(Lifetime(), [this] { isShow = !isShow; });
}

void IMGUIWindowOwner::OnUpdate() {
  OnGUI();
}

void IMGUIWindowOwner::BeginDrawGUI() {
  screenSize = {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
  screenScale = isAdjustScale ? ScaleFor(screenSize, guiScreenSize) : engine::Vec2{1, 1};
  gui::SetScale(screenScale);
  EnableCustomGUISkin();
}

void IMGUIWindowOwner::EndDrawGUI() {
  gui::ResetScale();
}

void IMGUIWindowOwner::PressPause() {
  auto* pause = PauseManager::Instance();
  if (!pause) return;
  if (pause->PauseCount() < 1) {
    pause->Pause();
  } else {
    pause->UnPause(false);
  }
}

void IMGUIWindowOwner::OnGUI() {
  // Leaves before BeginDrawGUI, so the scale is changed only in a pass that also reaches
  // EndDrawGUI.
  if (!IsEnabled() || !isShow) return;
  BeginDrawGUI();
  if (gui::Button(DebugButtonRect, "Debug")) visibleWindows = !visibleWindows;
  if (visibleWindows) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      auto& entry = entries[i];
      if (!entry) continue;
      // A window whose component is gone is dropped with it.
      if (!entry->owner) {
        entry.reset();
        continue;
      }
      if (!entry->visible) continue;
      int id = static_cast<int>(i);
      // The returned rectangle is stored and passed in again on the next pass, which is how a
      // window keeps a changed place.
      entry->rect = gui::Window(id, entry->rect, entry->name.c_str(), entry->func);
    }
    if (gui::Button(PauseButtonRect, "Pause")) PressPause();
  }
  EndDrawGUI();
}

void IMGUIWindowOwner::Describe(engine::Describer<IMGUIWindowOwner>& d) {
  d.Field("isAdjustScale", &IMGUIWindowOwner::isAdjustScale);
  d.Field("guiScreenSize", &IMGUIWindowOwner::guiScreenSize);
}

}  // namespace CorvatApp
