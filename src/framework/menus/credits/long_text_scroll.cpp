/*
 * Works out scroll bar steps from the content height and the held directions, keeping no state.
 */
#include "framework/menus/credits/long_text_scroll.h"

#include <algorithm>

namespace CorvatApp {

float LongTextScroll::Speed(float contentHeight) {
  // Also keeps a height of 0 out of the division.
  if (contentHeight <= scrollSize) return 1;
  return scrollSize / contentHeight * scrollSpeedRate;
}

float LongTextScroll::Step(float value, bool up, bool down, float speed) {
  if (up == down) return value;
  return std::clamp(value + (up ? speed : -speed), 0.0f, 1.0f);
}

}  // namespace CorvatApp
