/*
 * While this very object is selected, walks up its parents and selects the nearest one with a
 * MenuItemBase; if there is none, the selection stays.
 */
#include "framework/menus/option/focus_to_item.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "framework/menu/menu_items.h"

namespace CorvatApp {

void FocusToItem::OnUpdate() {
  auto* es = engine::ui::EventSystem::Current();
  if (!es || es->CurrentSelected() != &Object()) return;
  for (engine::SceneObject* up = Object().Parent(); up; up = up->Parent()) {
    if (up->GetComponent<MenuItemBase>()) {
      es->SetSelected(up);
      return;
    }
  }
}

}  // namespace CorvatApp
