#pragma once
// Finds the tip that is due and opens its window under the persistent tips
// canvas. The first tip in list order wins when several are due at once.

#include <optional>

#include "engine/content/describe.h"
#include "framework/menus/tips/tips_item_list_data.h"
#include "framework/presentation/prefab.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

class TipsView;

class TipsManager : public SingletonComponent<TipsManager> {
 public:
  using TipsLocation = TipsItemListData::TipsLocation;
  using Flag = TipsItemListData::Flag;

  const TipsItemListData* tipsItemListData = nullptr;
  engine::Ref<engine::SceneObject> tipsCanvas;
  Prefab infoWindowTipsPrefab;
  Prefab messageWindowTipsPrefab;

  // The window of the first tip of that place and stage number; null when none is due.
  TipsView* CheckDisplayStageTips(TipsLocation location, int progress);
  // The window of the first tip of that place sharing a bit with `flag`;
  // `usedFlag` is then that tip's whole flag, else None.
  TipsView* CheckDisplayMapTips(TipsLocation location, Flag flag, Flag& usedFlag);
  // A window showing the first of these pages; null without canvas or template.
  TipsView* CreateTips(const std::vector<TipsItemListData::TipsDialogData>& dialogs);

  static void Describe(engine::Describer<TipsManager>& d);
};

}  // namespace CorvatApp
