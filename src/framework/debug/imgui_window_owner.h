#pragma once
// The development-build host of the immediate-mode debug windows. It draws,
// on a virtual screen of 1600 x 900 scaled to the real one, a "Debug" button
// that shows and hides every registered window at once and, while they show,
// a "Pause" button. F1 (or "DebugKey L" held with "DebugKey Left") shows and
// hides the host itself.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/debuggui/debug_gui.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

class IMGUIWindowOwner : public SingletonComponent<IMGUIWindowOwner> {
 public:
  struct Entry {
    engine::debuggui::GuiRect rect;
    std::string name;
    std::function<void(int)> func;
    bool visible = true;
    // The component that drew it; the entry goes when it is destroyed.
    engine::Ref<engine::Component> owner;
  };

  // The host's two buttons on the virtual screen, side by side along the
  // top: clear of the title's options button in the top left corner, which
  // reaches 137 units in from the left at any shape of screen, above the
  // windows' first places, which would cover a button below them, and far
  // enough apart that their labels, which follow the vertical scale, do not
  // run into each other on an upright screen.
  static constexpr engine::debuggui::GuiRect DebugButtonRect{160, 20, 180, 70};
  static constexpr engine::debuggui::GuiRect PauseButtonRect{480, 20, 300, 70};

  bool isAdjustScale = true;
  engine::Vec2 guiScreenSize{1600, 900};

  // The debug skin's text sizes: 40 for boxes, buttons, toggles and labels, 20 for window titles.
  static void EnableCustomGUISkin();
  // The scale from the virtual screen to a real one of this size.
  static engine::Vec2 ScaleFor(engine::Vec2 screen, engine::Vec2 virtualScreen);

  int AddEntry(Entry entry);
  void RemoveEntry(int windowID);
  // The entry of a window id, or null when it has gone.
  Entry* GetEntry(int windowID);
  std::size_t EntryCount() const;
  engine::Vec2 GuiScreenSize() const { return guiScreenSize; }
  bool VisibleWindows() const { return visibleWindows; }
  void SetVisibleWindows(bool on) { visibleWindows = on; }
  bool IsShow() const { return isShow; }
  static bool IsEnabled();
  engine::Vec2 ScreenScale() const { return screenScale; }

  void BeginDrawGUI();
  void EndDrawGUI();
  // One pass of the host's interface.
  void OnGUI();
  // The "Pause" button: pauses when nothing else has, else lifts one level.
  static void PressPause();

  void OnStart() override;
  void OnUpdate() override;
  static void Describe(engine::Describer<IMGUIWindowOwner>& d);

 private:
  engine::Vec2 screenSize{0, 0};
  engine::Vec2 screenScale{1, 1};
  bool visibleWindows = false;
  // Ids are positions in this list; a removed entry leaves an empty place.
  std::vector<std::optional<Entry>> entries;
  bool isShow = false;
};

}  // namespace CorvatApp
