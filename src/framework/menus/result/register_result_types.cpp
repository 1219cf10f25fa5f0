/*
 * Adds the components of the result screen and the helper energy screen to the engine's types.
 */
#include "framework/menus/result/register_result_types.h"

#include "engine/content/types.h"
#include "framework/menus/result/result_helper_sproutling_view.h"
#include "framework/menus/result/result_view.h"

namespace CorvatApp {

void RegisterResultTypes() {
  using engine::Types;
  using namespace Harvest;
  // The classes live in the Harvest namespace, but the names they are registered under leave it
  // out.
  Types::AddComponent<ResultView>("ResultView");
  Types::AddComponent<ClearResultPerformanceView>("ClearResultPerformanceView");
  Types::AddComponent<ResultShipmentBoxView>("ResultShipmentBoxView");
  Types::AddComponent<ResultShipmentBox>("ResultShipmentBox");
  Types::AddComponent<ResultHelperSproutlingView>("ResultHelperSproutlingView");
}

}  // namespace CorvatApp
