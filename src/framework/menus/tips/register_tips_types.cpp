/*
 * Makes the tips list known as an asset type and the manager, checker and window as component
 * types, each registered under a string equal to its class name.
 */
#include "framework/menus/tips/register_tips_types.h"

#include "engine/content/types.h"
#include "framework/menus/tips/tips_checker.h"
#include "framework/menus/tips/tips_item_list_data.h"
#include "framework/menus/tips/tips_manager.h"
#include "framework/menus/tips/tips_view.h"

namespace CorvatApp {

void RegisterTipsTypes() {
  using engine::Types;
  Types::AddAsset<TipsItemListData>("TipsItemListData");
  Types::AddComponent<TipsManager>("TipsManager");
  Types::AddComponent<TipsChecker>("TipsChecker");
  Types::AddComponent<TipsView>("TipsView");
}

}  // namespace CorvatApp
