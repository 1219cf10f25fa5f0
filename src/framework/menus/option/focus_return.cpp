#include "framework/menus/option/focus_return.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"

namespace CorvatApp {

void FocusReturn::OnEnable() {
  auto* es = engine::ui::EventSystem::Current();
  before_ = es ? es->CurrentSelected() : nullptr;
}

void FocusReturn::OnDisable() {
  auto* es = engine::ui::EventSystem::Current();
  engine::SceneObject* back = before_.Get();
  // Only to a screen that stays: a whole set that goes takes its buttons along.
  if (es && back && back->ActiveInHierarchy()) es->SetSelected(back);
  before_ = nullptr;
}

}  // namespace CorvatApp
