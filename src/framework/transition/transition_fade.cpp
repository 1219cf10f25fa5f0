/*
 * Covers and uncovers the screen by tweening a canvas group's alpha, from 0 to 1 for Out and from
 * 1 to 0 for In. Both directions go through Start, which first lets Prepare record the starting
 * settings once, then shows the root and launches the tween. The tween's completion reports to the
 * caller and restores the recorded settings.
 */
#include "framework/transition/transition_fade.h"

namespace CorvatApp {

void TransitionFade::Prepare() {
  if (prepared) return;
  prepared = true;
  // Both direction defaults return to this one value after their moves complete, whatever they
  // held at first.
  defaultDurationOrigin = defaultDuration;
  if (auto* img = image.Get()) {
    imsgeCanvasGroup = img->Object().GetComponentInParent<engine::ui::CanvasGroup>();
    imageColorOrigin = img->color;
  }
  fadeInEaseTypeOrigin = fadeInEaseType;
  fadeOutEaseTypeOrigin = fadeOutEaseType;
}

void TransitionFade::OnStart() {
  Prepare();
  // A move asked for before this start keeps its root and state.
  if (moved) return;
  finished = true;
  if (auto* root = TransitionRoot()) root->SetActive(false);
}

void TransitionFade::StartIn(float duration, std::function<void()> done) {
  Start(Mode::In, duration, std::move(done));
}

void TransitionFade::StartOut(float duration, std::function<void()> done) {
  Start(Mode::Out, duration, std::move(done));
}

void TransitionFade::Start(Mode m, float duration, std::function<void()> done) {
  Prepare();
  std::function<void()> cut = BeginMove(std::move(done));
  moved = true;
  // Asked for 0 with a default of -1, the duration becomes -1 here and defaultDurationOrigin
  // below. A default of exactly 0 stays 0.
  if (duration <= 0) duration = m == Mode::In ? defaultInDuration : defaultOutDuration;
  // A default may have been set negative by a loader's settings; that means the authored one.
  if (duration < 0) duration = defaultDurationOrigin;
  finished = false;
  mode = m;
  if (auto* root = TransitionRoot()) root->SetActive(true);
  engine::Ref<engine::ui::CanvasGroup> group = imsgeCanvasGroup;
  // The fade begins at its full start value, whatever alpha an interrupted move left behind.
  if (auto* g = group.Get()) g->alpha = m == Mode::In ? 1.0f : 0.0f;
  auto finish = [this, m] {
    finished = true;
    if (auto done = TakeDone()) done();
    // A finished cover leaves the root active, since hiding it would expose the screen before the
    // uncover.
    if (m == Mode::Out) {
      defaultOutDuration = defaultDurationOrigin;
    } else {
      if (auto* root = TransitionRoot()) root->SetActive(false);
      ResetColor();
      ResetEase();
      defaultInDuration = defaultDurationOrigin;
    }
  };
  engine::tween::Tween t = engine::tween::To(
      this, [group] { return group ? group.Get()->alpha : 0.0f; },
      [group](float a) {
        if (auto* g = group.Get()) g->alpha = a;
      },
      m == Mode::In ? 0.0f : 1.0f, duration);
  // Unscaled time lets the fade finish even while a pause holds the game clock at 0.
  t.SetEase(m == Mode::In ? fadeInEaseType : fadeOutEaseType).SetUnscaled().OnComplete(std::move(finish));
  SetMove(t);
  // Run last, so that whatever it calls finds this move fully set up, and a move it starts is not
  // overwritten by the lines above.
  if (cut) cut();
}

void TransitionFade::SetColor(engine::Color color) {
  if (auto* img = image.Get()) img->color = engine::Color{color.r, color.g, color.b, 1};
}

void TransitionFade::ResetColor() {
  if (auto* img = image.Get()) img->color = imageColorOrigin;
}

void TransitionFade::SetEase(engine::tween::Ease inEase, engine::tween::Ease outEase) {
  fadeInEaseType = inEase;
  fadeOutEaseType = outEase;
}

void TransitionFade::ResetEase() {
  fadeInEaseType = fadeInEaseTypeOrigin;
  fadeOutEaseType = fadeOutEaseTypeOrigin;
}

void TransitionFade::Describe(engine::Describer<TransitionFade>& d) {
  TransitionBase::Describe(d);
  d.Field("image", &TransitionFade::image);
  d.Field("fadeInEaseType", &TransitionFade::fadeInEaseType);
  d.Field("fadeOutEaseType", &TransitionFade::fadeOutEaseType);
  d.Field("defaultInDuration", &TransitionFade::defaultInDuration);
  d.Field("defaultOutDuration", &TransitionFade::defaultOutDuration);
}

}  // namespace CorvatApp
