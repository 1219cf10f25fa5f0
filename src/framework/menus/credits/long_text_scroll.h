#pragma once
// The held-direction scrolling of the long texts (credits and licence
// notices), apart from the screens: a scroll bar value from 1 (top) to 0
// (bottom) moved by a fixed share of the content for each frame held.

namespace CorvatApp {

struct LongTextScroll {
  static constexpr float scrollSpeedRate = 1;
  static constexpr float scrollSize = 24;

  // The change of the bar's value per frame for content of this height: 24
  // units of it. Content that fits in one step moves end to end at once.
  static float Speed(float contentHeight);
  // The value after one frame with up and down held or not. Both held cancel
  // out, at the ends as well.
  static float Step(float value, bool up, bool down, float speed);
};

}  // namespace CorvatApp
