/*
 * Runs one alpha tween at a time against the controller handed to SetUp. Both fades finish the
 * running tween through Complete before StartFade stores a new one. The tween reads and writes
 * alpha through Controller(), asked anew on each call.
 */
#include "framework/field/panels/field_game_object_fader.h"

namespace CorvatApp::Harvest {

void FieldGameObjectFader::Describe(engine::Describer<FieldGameObjectFader>& d) {
  d.Field("fadeInAlphaFrom", &FieldGameObjectFader::fadeInAlphaFrom);
  d.Field("fadeInDuration", &FieldGameObjectFader::fadeInDuration);
  d.Field("fadeOutAlphaTo", &FieldGameObjectFader::fadeOutAlphaTo);
  d.Field("fadeOutDuration", &FieldGameObjectFader::fadeOutDuration);
  d.Field("easeType", &FieldGameObjectFader::easeType);
}

void FieldGameObjectFader::SetUp(IAlphaController* controller) {
  alphaController = controller;
  // Only a controller that is also an engine object can be tracked by reference; any other is held
  // by bare pointer and must outlive its use here.
  auto* object = dynamic_cast<engine::EngineObject*>(controller);
  controllerIsObject = object != nullptr;
  controllerObject = object;
}

IAlphaController* FieldGameObjectFader::Controller() const {
  if (controllerIsObject && !controllerObject.Get()) return nullptr;
  return alphaController;
}

void FieldGameObjectFader::Complete() {
  // The handle is set aside and the member cleared before completing, because the callback may
  // start another fade; clearing afterwards would lose the new one.
  engine::tween::Tween running = tweener;
  tweener = {};
  if (running.IsActive()) running.Complete();
}

void FieldGameObjectFader::FadeIn(std::function<void()> callback) {
  Complete();
  // Comes after Complete, whose jump to the old fade's end would otherwise overwrite this starting
  // alpha.
  if (IAlphaController* c = Controller()) c->SetAlpha(fadeInAlphaFrom);
  StartFade(1, fadeInDuration, std::move(callback));
}

void FieldGameObjectFader::FadeOut(std::function<void()> callback) {
  Complete();
  StartFade(fadeOutAlphaTo, fadeOutDuration, std::move(callback));
}

void FieldGameObjectFader::StartFade(float to, float duration, std::function<void()> callback) {
  auto get = [this] {
    IAlphaController* c = Controller();
    return c ? c->CurrentAlpha() : 0.0f;
  };
  auto set = [this](float a) {
    if (IAlphaController* c = Controller()) c->SetAlpha(a);
  };
  tweener = engine::tween::To(this, get, set, to, duration).SetEase(easeType);
  if (callback) tweener.OnComplete(std::move(callback));
}

}  // namespace CorvatApp::Harvest
