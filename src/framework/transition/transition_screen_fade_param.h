#pragma once

#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "framework/presentation/tween_enum_names.h"

namespace CorvatApp {

// Settings for the fade of one change of scene set, placed beside the scene
// loader that asks for it.
class TransitionScreenFadeParam : public engine::Component {
 public:
  bool useColor = false;
  engine::Color imageColor{0, 0, 0, 1};
  bool useEaseType = false;
  engine::tween::Ease inEaseType = engine::tween::Ease::OutQuad;
  engine::tween::Ease outEaseType = engine::tween::Ease::OutQuad;
  bool useDuration = false;
  float inDuration = -1;
  float outDuration = -1;

  // Hands the settings to the transition's fade.
  void Apply() const;

  static void Describe(engine::Describer<TransitionScreenFadeParam>& d);
};

}  // namespace CorvatApp
