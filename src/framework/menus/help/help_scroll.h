#pragma once
// The help list's scrolling, apart from the screen: where the scroll bar aims
// for a chosen topic, and one frame of the eased move towards it.

namespace CorvatApp {

struct HelpScroll {
  static constexpr float scrollLerpScale = 0.3f;
  static constexpr float scrollClampRate = 0.01f;
  static constexpr int displayItemNumber = 5;

  // The bar's value (1 top, 0 bottom) that brings topic `selected` of `count`
  // into view. A list that fits the screen stays at the top.
  static float Target(int selected, int count);

  struct Step {
    float value;
    bool arrived;
  };
  // One frame's move from `value` towards `target`; it lands on the target
  // once what is left is below the clamp rate.
  static Step Next(float value, float target);
};

}  // namespace CorvatApp
