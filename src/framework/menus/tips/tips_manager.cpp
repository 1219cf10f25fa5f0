/*
 * Looks up a tip by its place and either a stage number or flag bits, and builds its window from a
 * template. Both searches stop at the first match and pass its pages to CreateTips, so null can
 * mean no match, no list or no window.
 */
#include "framework/menus/tips/tips_manager.h"

#include "engine/core/log.h"
#include "framework/menus/tips/tips_view.h"

namespace CorvatApp {

TipsView* TipsManager::CheckDisplayStageTips(TipsLocation location, int progress) {
  if (!tipsItemListData) return nullptr;
  for (const auto& item : tipsItemListData->items) {
    if (item.timing.location == location && item.timing.progress == progress) return CreateTips(item.dialogs);
  }
  return nullptr;
}

TipsView* TipsManager::CheckDisplayMapTips(TipsLocation location, Flag flag, Flag& usedFlag) {
  usedFlag = Flag::None;
  if (!tipsItemListData) return nullptr;
  for (const auto& item : tipsItemListData->items) {
    // A tip whose own flag is None shares no bit with anything and so is never due on the map.
    if (item.timing.location != location || (item.timing.flag & flag) == Flag::None) continue;
    usedFlag = item.timing.flag;
    return CreateTips(item.dialogs);
  }
  return nullptr;
}

TipsView* TipsManager::CreateTips(const std::vector<TipsItemListData::TipsDialogData>& dialogs) {
  engine::SceneObject* canvas = tipsCanvas.Get();
  if (!canvas || !infoWindowTipsPrefab) {
    engine::Log::Error("TipsManager: no tips canvas or no window template");
    return nullptr;
  }
  engine::SceneObject& window = infoWindowTipsPrefab.Instantiate(canvas);
  auto* view = window.GetComponent<TipsView>();
  if (!view) {
    engine::Log::Error("TipsManager: the window template has no tips view");
    // A window without the view could neither be filled nor closed, so it is taken off the canvas
    // again.
    engine::Destroy(window);
    return nullptr;
  }
  view->SetParam(dialogs);
  return view;
}

void TipsManager::Describe(engine::Describer<TipsManager>& d) {
  d.Field("tipsItemListData", &TipsManager::tipsItemListData).Required();
  d.Field("tipsCanvas", &TipsManager::tipsCanvas).Required();
  d.Field("infoWindowTipsPrefab", &TipsManager::infoWindowTipsPrefab).Required();
  d.Field("messageWindowTipsPrefab", &TipsManager::messageWindowTipsPrefab);
}

}  // namespace CorvatApp
