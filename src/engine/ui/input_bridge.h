#pragma once
// Feeds the event system from the input layer: fingers (and the mouse as a
// finger) become pointers, the mouse wheel scrolls, and the menu player's up
// and down actions move the selection. Left, right and decision belong to the
// menu screens themselves, which read them by action name.

#include <memory>

#include "engine/ui/event_system.h"

namespace engine::ui {

class InputBridge final : public UiInputSource {
 public:
  static constexpr const char* kMenuPlayer = "Player0";

  void Pointers(std::vector<PointerSample>& out) override;
  NavigationSample Navigation() override;
};

// Adds the user-interface system to the running engine, fed by the input
// layer, and teaches the input layer which touches fall on widgets.
UiSystem& InstallUi();

}  // namespace engine::ui
