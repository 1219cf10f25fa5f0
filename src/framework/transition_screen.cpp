#include "framework/transition_screen.h"

#include "framework/transition/transition_fade.h"
#include "framework/transition/transition_timeline.h"
#include "framework/transition/transition_wipe.h"

namespace CorvatApp {

// The styles that override these keep the callback, so it is taken by value.
void TransitionBase::StartIn(float, std::function<void()>) {}   // NOLINT(performance-unnecessary-value-param)
void TransitionBase::StartOut(float, std::function<void()>) {}  // NOLINT(performance-unnecessary-value-param)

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
  ++moveSerial;
  fadeOutFinishedCallback = callback;
  // Each move reports to its own caller, even when a later one has replaced the stored callback.
  style->StartOut(duration, [callback = std::move(callback)] {
    if (callback) callback();
  });
}

void TransitionScreen::StartFadeIn(float duration, std::function<void()> callback) {
  isFadeIn = true;
  TransitionBase* style = StyleOf(inTransitionType);
  if (!style) {
    if (callback) callback();
    return;
  }
  fadeInFinishedCallback = callback;
  const unsigned serial = ++moveSerial;
  style->StartIn(duration, [this, serial, callback = std::move(callback)] {
    if (callback) callback();
    // An uncover cut short by a later move leaves the styles to that move.
    if (serial == moveSerial) SetTransitionType(TransitionType::Fade, TransitionType::Fade);
  });
}

bool TransitionScreen::finished() const {
  TransitionBase* style = StyleOf(isFadeIn ? inTransitionType : outTransitionType);
  return style ? style->Finished() : true;
}

}  // namespace CorvatApp
