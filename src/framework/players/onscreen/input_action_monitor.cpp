/*
 * Mirrors one input player's stick and buttons on screen. OnStart notes where the dot rests, and
 * each late update reads the input, offsets the dot from there and colours the lamps. The player
 * is looked up by name at each use, so the display starts working once the mapping is ready.
 */
#include "framework/players/onscreen/input_action_monitor.h"

#include "engine/input/input_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace CorvatApp::Harvest {

void InputActionMonitor::Describe(engine::Describer<InputActionMonitor>& d) {
  d.Field("playerName", &InputActionMonitor::playerName);
  d.Field("category", &InputActionMonitor::category);
  d.Field("horizontalAction", &InputActionMonitor::horizontalAction);
  d.Field("verticalAction", &InputActionMonitor::verticalAction);
  d.Field("stickDot", &InputActionMonitor::stickDot).Required();
  d.Field("stickRange", &InputActionMonitor::stickRange);
  d.Field("buttonActions", &InputActionMonitor::buttonActions);
  d.Field("buttonLamps", &InputActionMonitor::buttonLamps);
  d.Field("litColor", &InputActionMonitor::litColor);
  d.Field("unlitColor", &InputActionMonitor::unlitColor);
}

engine::input::InputPlayer* InputActionMonitor::Player() const {
  engine::input::InputMapping& mapping = engine::input::InputSystem::Current().Mapping();
  return mapping.IsReady() ? mapping.GetPlayer(playerName) : nullptr;
}

void InputActionMonitor::OnEnable() {
  engine::input::InputPlayer* p = Player();
  // A category that is already on is left alone and switchedOn stays false, so OnDisable undoes
  // only what this monitor switched on.
  if (!p || p->IsCategoryEnabled(category)) return;
  p->SetCategoryEnabled(category, true);
  switchedOn = true;
}

void InputActionMonitor::OnDisable() {
  if (!switchedOn) return;
  switchedOn = false;
  if (engine::input::InputPlayer* p = Player()) p->SetCategoryEnabled(category, false);
}

void InputActionMonitor::OnStart() {
  if (const engine::ui::RectTransform* dot = stickDot.Get()) dotHome = dot->anchoredPosition;
}

void InputActionMonitor::OnLateUpdate() {
  const engine::input::InputPlayer* p = Player();
  // Without a player the stick reads zero: the dot goes home and the paired lamps go dark.
  stick = p ? engine::Vec2(p->GetAxisRaw(horizontalAction), p->GetAxisRaw(verticalAction)) : engine::Vec2(0, 0);
  // Measured from the rest position, the offset does not add up over frames: stick (0.5, 0) with a
  // range of 40 puts the dot 20 to the right.
  if (engine::ui::RectTransform* dot = stickDot.Get()) dot->anchoredPosition = dotHome + stick * stickRange;
  held.clear();
  for (std::size_t i = 0; i < buttonActions.size(); ++i) {
    const bool on = p && p->GetButton(buttonActions[i]);
    if (on) held.push_back(buttonActions[i]);
    // Actions and lamps pair by index; an action beyond the last lamp is still listed in `held`.
    if (i < buttonLamps.size()) {
      if (engine::ui::Image* lamp = buttonLamps[i].Get()) lamp->color = on ? litColor : unlitColor;
    }
  }
}

}  // namespace CorvatApp::Harvest
