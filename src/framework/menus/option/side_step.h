#pragma once
// Left and right on the menu player's keys or pad move the focus from this
// button to its explicit left or right neighbour. The menus' own navigation
// moves only up and down, since left and right step selectors and sliders;
// a screen laid out in columns puts this beside its buttons.

#include <cstdint>

#include "engine/content/describe.h"
#include "engine/scene/component.h"

namespace CorvatApp {

class SideStep : public engine::Component {
 public:
  void OnUpdate() override;
  static void Describe(engine::Describer<SideStep>&) {}

 private:
  // One step a frame for all of them, so that the neighbour stepped to does
  // not take the same press on.
  static inline std::uint64_t lastStepFrame_ = 0;
};

}  // namespace CorvatApp
