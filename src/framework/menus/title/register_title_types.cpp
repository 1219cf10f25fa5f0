/*
 * Registers the title views and the shared menu components with the engine's type table, each
 * under a string equal to its class name, through a single call.
 */
#include "framework/menus/title/register_title_types.h"

#include "engine/content/types.h"
#include "framework/menus/title/menu_scene_components.h"
#include "framework/menus/title/title_view.h"

namespace CorvatApp {

void RegisterTitleTypes() {
  using engine::Types;
  Types::AddComponent<TitleView>("TitleView");
  Types::AddComponent<ThankYouForPlayingView>("ThankYouForPlayingView");
  Types::AddComponent<ToggleGroupSwitcher>("ToggleGroupSwitcher");
  Types::AddComponent<ActiveChangeButton>("ActiveChangeButton");
  Types::AddComponent<MappedInputModuleRevise>("MappedInputModuleRevise");
}

}  // namespace CorvatApp
