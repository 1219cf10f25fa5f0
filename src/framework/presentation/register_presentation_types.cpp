#include "framework/presentation/register_presentation_types.h"

#include "engine/content/types.h"
#include "framework/presentation/tween_animator.h"
#include "framework/transition/transition_fade.h"
#include "framework/transition/transition_screen_fade_param.h"
#include "framework/transition/transition_timeline.h"
#include "framework/transition/transition_wipe.h"

namespace CorvatApp {

void RegisterPresentationTypes() {
  using engine::Types;
  Types::AddComponent<TweenFade>("TweenFade");
  Types::AddComponent<TweenMove>("TweenMove");
  Types::AddComponent<TweenRotate>("TweenRotate");
  Types::AddComponent<TweenScale>("TweenScale");
  Types::AddComponent<TweenPunchScale>("TweenPunchScale");
  Types::AddComponent<TweenAnimator>("TweenAnimator");
  Types::AddComponent<TweenSequentialAnimator>("TweenSequentialAnimator");
  Types::AddComponent<TransitionFade>("TransitionFade");
  Types::AddComponent<TransitionWipe>("TransitionWipe");
  Types::AddComponent<TransitionTimeline>("TransitionTimeline");
  Types::AddComponent<TransitionScreenFadeParam>("TransitionScreenFadeParam");
}

}  // namespace CorvatApp
