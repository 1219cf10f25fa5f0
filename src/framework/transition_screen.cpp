#include "framework/transition_screen.h"

#include "framework/transition/transition_fade.h"
#include "framework/transition/transition_timeline.h"
#include "framework/transition/transition_wipe.h"

namespace CorvatApp {

void TransitionBase::StartIn(float, std::function<void()>) {}
void TransitionBase::StartOut(float, std::function<void()>) {}

void TransitionScreen::SetTransitionType(TransitionType inType, TransitionType outType) {
  inTransitionType = inType;
  outTransitionType = outType;
}

void TransitionScreen::OnStart() {
  fade = GetComponent<TransitionFade>();
  wipe = GetComponent<TransitionWipe>();
  timeline = GetComponent<TransitionTimeline>();
  stylesFound = true;
}

// A move may be asked for before the screen's start hook has run.
TransitionFade* TransitionScreen::Fade() const {
  return stylesFound ? fade.Get() : GetComponent<TransitionFade>();
}
TransitionWipe* TransitionScreen::Wipe() const {
  return stylesFound ? wipe.Get() : GetComponent<TransitionWipe>();
}
TransitionTimeline* TransitionScreen::Timeline() const {
  return stylesFound ? timeline.Get() : GetComponent<TransitionTimeline>();
}

TransitionBase* TransitionScreen::StyleOf(TransitionType type) const {
  switch (type) {
    case TransitionType::Fade: return Fade();
    case TransitionType::Wipe: return Wipe();
    case TransitionType::Timeline: return Timeline();
    case TransitionType::None: break;
  }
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
