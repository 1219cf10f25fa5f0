/*
 * Turns a topic index into a bar value and eases towards it, one step per call.
 */
#include "framework/menus/help/help_scroll.h"

#include <algorithm>
#include <cmath>

namespace CorvatApp {

float HelpScroll::Target(int selected, int count) {
  if (count <= displayItemNumber) return 1;
  // With 9 topics, index 1 gives 1 - 1/4 = 0.75; from index 4 on, 0.
  const float t = 1.0f - static_cast<float>(selected) / static_cast<float>(count - displayItemNumber);
  return std::clamp(t, 0.0f, 1.0f);
}

HelpScroll::Step HelpScroll::Next(float value, float target) {
  const float moved = value + (target - value) * scrollLerpScale;
  if (std::abs(target - moved) < scrollClampRate) return {target, true};
  return {moved, false};
}

}  // namespace CorvatApp
