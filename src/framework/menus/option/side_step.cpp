/*
 * Runs each frame on a button and hands the event system's selection to the button's left or right
 * neighbour, provided that this button holds the selection and both can be used.
 */
#include "framework/menus/option/side_step.h"

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "framework/menu/menu_common_view.h"
#include "framework/menu/menu_services.h"

namespace CorvatApp {

void SideStep::OnUpdate() {
  auto* es = engine::ui::EventSystem::Current();
  auto* self = GetComponent<engine::ui::Selectable>();
  // A closed menu gate leaves its items not interactable.
  if (!es || !self || es->CurrentSelected() != &Object() || !self->IsInteractable()) return;
  const IMenuActionSource* input = MenuServices::Actions(MenuCommonView::PlayerName);
  if (!input) return;
  engine::ui::Selectable* to = nullptr;
  if (input->GetButtonDown(MenuCommonView::InputActionMoveLeft)) to = self->selectOnLeft.Get();
  // Right is read last, so it decides when both are pressed in one frame.
  if (input->GetButtonDown(MenuCommonView::InputActionMoveRight)) to = self->selectOnRight.Get();
  const std::uint64_t frame = engine::Time::FrameCount();
  // If the neighbour updates later in frame 100, the frame in which this button stepped, it finds
  // 100 here and stays put.
  if (!to || !to->IsInteractable() || lastStepFrame_ == frame) return;
  lastStepFrame_ = frame;
  es->SetSelected(&to->Object());
}

}  // namespace CorvatApp
