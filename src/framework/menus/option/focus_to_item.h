#pragma once
// Hands the key focus on to the menu item above: a finger on a slider's
// track selects the bare slider, which keys and pads cannot move from, so
// the item that holds it takes the focus instead.

#include "engine/content/describe.h"
#include "engine/scene/component.h"

namespace CorvatApp {

class FocusToItem : public engine::Component {
 public:
  void OnUpdate() override;
  static void Describe(engine::Describer<FocusToItem>&) {}
};

}  // namespace CorvatApp
