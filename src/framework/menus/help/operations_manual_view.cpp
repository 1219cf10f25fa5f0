/*
 * Sets up the manual in two parts: SetUpOnStart prepares the frame of the screen, while the items,
 * their selector, event system and sounds wait for SetupForSwitch, which fills items first.
 */
#include "framework/menus/help/operations_manual_view.h"

namespace CorvatApp {

void OperationsManualView::SetUpOnStart() {
  ReplaceHeadCaptionTextId();
  SetupViewRootActivate();
  SetupCancelItem();
  SetShowHeadAnimation();
}

void OperationsManualView::SetupForSwitch() {
  items = switchSelectItems;
  SetupSelector();
  SetupEventSystem();
  InsertItemsSEEvent();
}

void OperationsManualView::Describe(engine::Describer<OperationsManualView>& d) {
  MenuCommonView::Describe(d);
  d.Field("switchSelectItems", &OperationsManualView::switchSelectItems);
  d.Operation("SetupForSwitch", &OperationsManualView::SetupForSwitch);
}

}  // namespace CorvatApp
