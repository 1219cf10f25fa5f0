/*
 * Each update either remembers the selected object or, with nothing selected, picks one to select.
 */
#include "framework/menus/option/focus_keeper.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "framework/menu/menu_common_view.h"

namespace CorvatApp {

void FocusKeeper::OnUpdate() {
  auto* es = engine::ui::EventSystem::Current();
  auto* view = GetComponent<MenuCommonView>();
  if (!es || !view || !view->IsEnableControl()) return;
  engine::SceneObject* selected = es->CurrentSelected();
  if (selected) {
    // A selection in another scene is left alone but not remembered.
    if (selected->GetScene() == Object().GetScene()) last_ = selected;
    return;
  }
  engine::SceneObject* back = last_.Get();
  // An item gone or hidden cannot take the focus, so the first active one does; with none, nothing
  // is selected.
  if (!back || !back->ActiveInHierarchy()) {
    back = nullptr;
    for (const auto& item : view->Items()) {
      if (MenuItemBase* i = item.Get(); i && i->Object().ActiveInHierarchy()) {
        back = &i->Object();
        break;
      }
    }
  }
  if (back) es->SetSelected(back);
}

}  // namespace CorvatApp
