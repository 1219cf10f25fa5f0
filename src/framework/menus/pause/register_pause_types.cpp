/*
 * Adds the pause menu's three components to the engine's types, each under a string equal to its
 * class name.
 */
#include "framework/menus/pause/register_pause_types.h"

#include "engine/content/types.h"
#include "framework/menus/pause/pause_event_holder.h"
#include "framework/menus/pause/pause_event_presenter.h"
#include "framework/menus/pause/pause_view.h"

namespace CorvatApp {

void RegisterPauseTypes() {
  using engine::Types;
  Types::AddComponent<PauseEventHolder>("PauseEventHolder");
  Types::AddComponent<PauseEventPresenter>("PauseEventPresenter");
  Types::AddComponent<PauseView>("PauseView");
}

}  // namespace CorvatApp
