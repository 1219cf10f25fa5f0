/*
 * Copies the optional fade settings of one scene change onto the transition screen's
 * TransitionFade. Colour, eases and durations are each applied when their flag is set; otherwise
 * the fade keeps its present values.
 */
#include "framework/transition/transition_screen_fade_param.h"

#include "framework/transition/transition_fade.h"
#include "framework/transition_screen.h"

namespace CorvatApp {

void TransitionScreenFadeParam::Apply() const {
  TransitionScreen* screen = TransitionScreen::Instance();
  TransitionFade* fade = screen ? screen->Fade() : nullptr;
  // With no screen or no fade, the settings are dropped silently.
  if (!fade) return;
  if (useColor) fade->SetColor(imageColor);
  if (useEaseType) fade->SetEase(inEaseType, outEaseType);
  if (useDuration) {
    // A duration left at -1 makes the fade fall back to its recorded duration, unless the move
    // itself asks for a positive one.
    fade->SetDefaultInDuration(inDuration);
    fade->SetDefaultOutDuration(outDuration);
  }
}

void TransitionScreenFadeParam::Describe(engine::Describer<TransitionScreenFadeParam>& d) {
  d.Field("useColor", &TransitionScreenFadeParam::useColor);
  d.Field("imageColor", &TransitionScreenFadeParam::imageColor);
  d.Field("useEaseType", &TransitionScreenFadeParam::useEaseType);
  d.Field("inEaseType", &TransitionScreenFadeParam::inEaseType);
  d.Field("outEaseType", &TransitionScreenFadeParam::outEaseType);
  d.Field("useDuration", &TransitionScreenFadeParam::useDuration);
  d.Field("inDuration", &TransitionScreenFadeParam::inDuration);
  d.Field("outDuration", &TransitionScreenFadeParam::outDuration);
}

}  // namespace CorvatApp
