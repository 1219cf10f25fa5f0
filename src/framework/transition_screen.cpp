#include "framework/transition_screen.h"

namespace CorvatApp {

void TransitionBase::StartIn(float, std::function<void()>) {}
void TransitionBase::StartOut(float, std::function<void()>) {}

void TransitionScreen::SetTransitionType(TransitionType inType, TransitionType outType) {
  inTransitionType = inType;
  outTransitionType = outType;
}

TransitionBase* TransitionScreen::StyleOf(TransitionType) const {
  return nullptr;
}

void TransitionScreen::StartFadeOut(float duration, std::function<void()> callback) {
  isFadeIn = false;
  TransitionBase* style = StyleOf(outTransitionType);
  if (!style) {
    if (callback) callback();
    return;
  }
  fadeOutFinishedCallback = std::move(callback);
  style->StartOut(duration, [this] {
    if (fadeOutFinishedCallback) fadeOutFinishedCallback();
  });
}

void TransitionScreen::StartFadeIn(float duration, std::function<void()> callback) {
  isFadeIn = true;
  TransitionBase* style = StyleOf(inTransitionType);
  if (!style) {
    if (callback) callback();
    return;
  }
  fadeInFinishedCallback = std::move(callback);
  style->StartIn(duration, [this] {
    if (fadeInFinishedCallback) fadeInFinishedCallback();
    SetTransitionType(TransitionType::Fade, TransitionType::Fade);
  });
}

bool TransitionScreen::finished() const {
  TransitionBase* style = StyleOf(isFadeIn ? inTransitionType : outTransitionType);
  return style ? style->Finished() : true;
}

}  // namespace CorvatApp
