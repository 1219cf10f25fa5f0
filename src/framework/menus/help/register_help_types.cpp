/*
 * Binds the help types to names in engine::Types: the topic list goes in as an asset, the two
 * screens as components.
 */
#include "framework/menus/help/register_help_types.h"

#include "engine/content/types.h"
#include "framework/menus/help/help_item_list_data.h"
#include "framework/menus/help/help_view.h"
#include "framework/menus/help/operations_manual_view.h"

namespace CorvatApp {

void RegisterHelpTypes() {
  using engine::Types;
  Types::AddAsset<HelpItemListData>("HelpItemListData");
  Types::AddComponent<HelpView>("HelpView");
  Types::AddComponent<OperationsManualView>("OperationsManualView");
}

}  // namespace CorvatApp
