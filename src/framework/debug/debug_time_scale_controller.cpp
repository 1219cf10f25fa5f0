/*
 * Turns F2 and F3 presses into steps through a fixed list of speeds, and swaps this controller's
 * request in TimeScaleManager at each step.
 */
#include "framework/debug/debug_time_scale_controller.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/rx/frame.h"
#include "framework/time_scale_manager.h"

namespace CorvatApp {

void DebugTimeScaleController::ApplyTimeScale(float prev, float next) {
  if (auto* t = TimeScaleManager::Instance()) {
    t->RemoveTimeScale(prev);
    t->AddTimeScale(next);
  }
}

void DebugTimeScaleController::Step(int step) {
  constexpr int count = static_cast<int>(TimeScaleList.size());
  // Adding count keeps the dividend from going negative, as C++ would then give a negative
  // remainder: from index 0, step -1 gives (0 - 1 + 4) % 4 = 3, the speed 2.
  currentIndex = (currentIndex + step + count) % count;
  float next = TimeScaleList[static_cast<std::size_t>(currentIndex)];
  // Must come before SetTimeScale, since currentTimeScale still holds the value to withdraw.
  ApplyTimeScale(currentTimeScale.Value(), next);
  SetTimeScale(next);
}

void DebugTimeScaleController::OnStart() {
  if (!engine::Engine::Get().IsDevelopment()) return;
  // Shown only: nothing is requested until the first step.
  SetTimeScale(TimeScaleList[static_cast<std::size_t>(currentIndex)]);
  engine::rx::EveryUpdate().Subscribe(Lifetime(), [this] {
    auto& keys = engine::input::InputSystem::Current().GetKeyboard();
    if (keys.GetKeyDown("F2")) {
      Step(-1);
    } else if (keys.GetKeyDown("F3")) {
      Step(+1);
    }
  });
}

}  // namespace CorvatApp
