#pragma once
// Fades the sprites of a field object in and out through its alpha
// controller: planter and tank tiles fade out as their crops or fish are
// harvested, and tanks fade back in when they are refilled. One fade runs at
// a time; starting another first jumps the old one to its end.

#include <functional>

#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "framework/presentation/renderer_helpers.h"
#include "framework/presentation/tween_enum_names.h"

namespace CorvatApp::Harvest {

class FieldGameObjectFader : public engine::Component {
 public:
  float fadeInAlphaFrom = 0.2f;
  float fadeInDuration = 0.5f;
  float fadeOutAlphaTo = 0.2f;
  float fadeOutDuration = 0.5f;
  engine::tween::Ease easeType = engine::tween::Ease::Linear;

  // The controller to drive. A controller that is a scene component is
  // forgotten once it is destroyed.
  void SetUp(IAlphaController* controller);
  // From fadeInAlphaFrom to opaque; `callback` runs when the fade completes.
  void FadeIn(std::function<void()> callback = {});
  // From the present alpha to fadeOutAlphaTo.
  void FadeOut(std::function<void()> callback = {});
  // Jumps a running fade to its end (its callback runs) and forgets it.
  void Complete();
  bool IsFading() const { return tweener.IsActive(); }

  void OnDestroy() override { Complete(); }

  static void Describe(engine::Describer<FieldGameObjectFader>& d);

 private:
  IAlphaController* Controller() const;
  void StartFade(float to, float duration, std::function<void()> callback);

  engine::tween::Tween tweener;
  IAlphaController* alphaController = nullptr;
  engine::Ref<engine::EngineObject> controllerObject;
  bool controllerIsObject = false;
};

}  // namespace CorvatApp::Harvest
