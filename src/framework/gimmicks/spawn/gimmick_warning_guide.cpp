/*
 * Fades and mirrors the icon of a warning sign, reaching the image through its reference each time
 * and leaving things alone when the image is gone.
 */
#include "framework/gimmicks/spawn/gimmick_warning_guide.h"

#include "engine/content/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "framework/stage/tuning/game_data_effect_data.h"

namespace CorvatApp::Harvest {

void GimmickWarningGuide::Describe(engine::Describer<GimmickWarningGuide>& d) {
  d.Field("icon", &GimmickWarningGuide::icon).Required();
}

engine::ui::Image* GimmickWarningGuide::Icon() const {
  return icon.Get();
}

void GimmickWarningGuide::SetAlpha(float a) {
  // Only the alpha is written, so the icon keeps its tint through the blink.
  if (engine::ui::Image* image = icon.Get()) image->color.a = a;
}

engine::rx::Observable<engine::rx::Unit> GimmickWarningGuide::PlayTween(float duration, int loopCount,
                                                                        engine::tween::Ease easeType) {
  // The blink ends with the guide: destroying it mid-blink completes nothing.
  engine::tween::Tween blink = engine::tween::To(
      this, [this] { return icon ? icon->color.a : 0.0f; }, [this](float a) { SetAlpha(a); }, 0.0f, duration);
  blink.SetEase(easeType).SetLoops(loopCount);
  return blink.CompletedAsObservable();
}

engine::rx::Observable<engine::rx::Unit> GimmickWarningGuide::PlayTween(const GameDataEffectTimeData& data) {
  return PlayTween(data.Duration(), data.LoopCount(), data.EaseType());
}

void GimmickWarningGuide::Flip() {
  engine::ui::Image* image = icon.Get();
  if (!image) return;
  engine::SceneObject& o = image->Object();
  // Multiplying on the left turns the icon about its parent's vertical axis, however the icon
  // itself is tilted. The turn adds to the current rotation, so a second call brings the icon back
  // to where it was.
  o.SetLocalRotation(engine::EulerToQuat({0, 180, 0}) * o.LocalRotation());
}

}  // namespace CorvatApp::Harvest
