/*
 * Panels are switched by alpha alone, and button clicks become flips of the targets' active state.
 * Empty references in either list are skipped.
 */
#include "framework/menus/title/menu_scene_components.h"

#include "engine/ui/selectable.h"
#include "framework/menu/menu_items.h"

namespace CorvatApp {

void ToggleGroupSwitcher::Switch(int idx) {
  for (std::size_t i = 0; i < canvasGroups.size(); ++i) {
    // Only alpha changes, so a hidden panel's object stays active. With three panels, index 1
    // gives alphas 0, 1, 0.
    if (auto* g = canvasGroups[i].Get()) g->alpha = static_cast<int>(i) == idx ? 1.0f : 0.0f;
  }
}

void ToggleGroupSwitcher::Describe(engine::Describer<ToggleGroupSwitcher>& d) {
  d.Field("canvasGroups", &ToggleGroupSwitcher::canvasGroups);
  d.Field("firstSelected", &ToggleGroupSwitcher::firstSelected);
  d.Operation("Switch", &ToggleGroupSwitcher::Switch);
}

void ActiveChangeButton::ChangeActive() {
  for (const auto& r : targets) {
    // Each target flips from its own state, so a mixed set swaps: one on and one off become one
    // off and one on.
    if (engine::SceneObject* t = r.Get()) t->SetActive(!t->ActiveInHierarchy());
  }
}

void ActiveChangeButton::OnStart() {
  // The toolkit's button, or a menu button through its event invoker.
  if (auto* button = GetComponent<engine::ui::Button>()) {
    button->OnClickAsObservable().Subscribe(disposables, [this] { ChangeActive(); });
  } else if (auto* item = GetComponent<MenuItemSingleButton>(); item && item->eventInvoker) {
    item->eventInvoker.Get()->events.AsObservable().Subscribe(disposables, [this] { ChangeActive(); });
  }
}

void ActiveChangeButton::Describe(engine::Describer<ActiveChangeButton>& d) {
  d.Field("targets", &ActiveChangeButton::targets);
  d.Operation("ChangeActive", &ActiveChangeButton::ChangeActive);
}

}  // namespace CorvatApp
