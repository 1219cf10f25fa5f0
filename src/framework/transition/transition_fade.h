#pragma once
// The plain fade: a screen-covering image whose canvas group's alpha is
// tweened. A colour and eases set for one change last until its uncover ends;
// an in-duration lasts until the next uncover ends, an out-duration until the
// next cover ends.

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/tween_enum_names.h"
#include "framework/transition_screen.h"

namespace CorvatApp {

class TransitionFade : public TransitionBase {
 public:
  engine::Ref<engine::ui::Image> image;
  engine::tween::Ease fadeInEaseType = engine::tween::Ease::OutQuad;
  engine::tween::Ease fadeOutEaseType = engine::tween::Ease::OutQuad;
  float defaultInDuration = 1;
  float defaultOutDuration = 1;

  void StartIn(float duration, std::function<void()> done) override;
  void StartOut(float duration, std::function<void()> done) override;
  void OnStart() override;

  // The cover's colour with alpha 1; the visible alpha is the canvas group's.
  void SetColor(engine::Color color);
  void ResetColor();
  void SetEase(engine::tween::Ease inEase, engine::tween::Ease outEase);
  void ResetEase();
  void SetDefaultInDuration(float d) { defaultInDuration = d; }
  void SetDefaultOutDuration(float d) { defaultOutDuration = d; }
  void ResetDefaultInDuration() { defaultInDuration = defaultDurationOrigin; }
  void ResetDefaultOutDuration() { defaultOutDuration = defaultDurationOrigin; }

  engine::ui::CanvasGroup* ImageCanvasGroup() const { return imsgeCanvasGroup.Get(); }

  static void Describe(engine::Describer<TransitionFade>& d);

 private:
  void Prepare();
  void Start(Mode m, float duration, std::function<void()> done);

  float defaultDurationOrigin = 1;
  engine::Ref<engine::ui::CanvasGroup> imsgeCanvasGroup;
  engine::Color imageColorOrigin{0, 0, 0, 1};
  engine::tween::Ease fadeInEaseTypeOrigin = engine::tween::Ease::OutQuad;
  engine::tween::Ease fadeOutEaseTypeOrigin = engine::tween::Ease::OutQuad;
  bool prepared = false;
  bool moved = false;
};

}  // namespace CorvatApp
