#pragma once
// The fever gauge of the stage display: it fills with fever points, blinks and
// shakes at each gain, drains with the fever time while fever lasts and blinks
// in a loop meanwhile. The PowerPlus helper lands on it and turns its frame gold.

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/animation_helpers.h"
#include "framework/presentation/prefab.h"
#include "framework/presentation/tween_animator.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/helpers/helper_sproutling_effect_set.h"

namespace CorvatApp::Harvest {

class GameData;
class GameDataFeverData;

// What the gauge shows; plain rules, no scene objects.
struct FeverGaugeRules {
  // The fill of a gauge of points between FeverPointMin and pointMax, 0 to 1.
  static float PointFill(float point, float pointMax);
  // The fill while fever drains the gauge: the time left of the whole duration, 0 to 1.
  static float TimeFill(float leftTime, float duration);
};

class FeverGaugeView : public engine::Component, public IHelperEffectView {
 public:
  static constexpr const char* BlinkOneShotAnim = "Default";
  static constexpr const char* BlinkLoopAnim = "LoopBlink";
  static constexpr const char* BlessSE = "SE_REACTION02";
  static constexpr const char* ShakeTween = "Shake";

  engine::Ref<engine::ui::Image> frame;
  engine::Ref<engine::ui::Image> gauge;
  const GameDataFeverData* feverData = nullptr;
  engine::Ref<SimpleAnimationChanger> animationChanger;
  engine::Vec3 shakePunch{0.12f, 0.12f, 0};
  float shakeDuration = 0.3f;
  int shakeVibrato = 2;
  engine::Ref<TweenAnimator> helperEffectAnimator;
  Prefab applyEffectPrefab;
  const engine::Sprite* baseGaugeIcon = nullptr;
  const engine::Sprite* helperGaugeIcon = nullptr;

  // Once per stage scene: follows the points, the fever time and the fever
  // mode for the life of the gauge.
  void Initialize(GameData& gameData);
  // Each play: still, wooden frame, natural size.
  void SetUp();
  // PowerPlus arrival: shakes, turns the frame gold, sparkles; does not wait.
  engine::rx::Routine ApplyEffect(GameData& gameData, engine::SceneObject* uiEffectParent) override;
  void KillTween();

  float Fill() const;

  void OnDestroy() override;
  static void Describe(engine::Describer<FeverGaugeView>& d);

 private:
  void SetFill(float fill);
  void OneShotBlink();
  void Shake();
  void LoopBlink(FeverModeData::Mode mode);

  engine::tween::Tween tweener;
  SimpleAnimationStateCache stateCache;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
