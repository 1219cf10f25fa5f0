#pragma once
// The stage timer at the top of the display: the time left as minutes and
// seconds, the two alert looks of the last half minute with the alert music,
// the ticking alert sound of the last ten seconds, the whistle at time-up,
// and the count-up of the TimerPlus helper effect.

#include <memory>
#include <string>

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "framework/presentation/animation_helpers.h"
#include "framework/presentation/prefab.h"
#include "framework/presentation/tween_animator.h"
#include "framework/sound/se_player.h"
#include "framework/stage/helpers/helper_sproutling_effect_set.h"

namespace CorvatApp::Harvest {

class GameData;

// What the timer shows for a time left; plain rules, no scene objects.
struct StageTimerRules {
  // Whole seconds shown: the time left rounded up, never below zero.
  static int DisplaySeconds(float leftTime);
  // "MM:SS" of whole seconds (125 gives "02:05").
  static std::string FormatTime(int seconds);
  // The animation state for the shown seconds: above firstAlert the idle
  // look, down to secondAlert exclusive the first alert, then the second.
  static const char* StateFor(int seconds, int firstAlertTime, int secondAlertTime);
};

class StageTimerUI : public engine::Component, public IHelperEffectView {
 public:
  static constexpr const char* StateIdle = "Default";
  static constexpr const char* StateAlertFirst = "Alert01";
  static constexpr const char* StateAlertSecond = "Alert02";
  static constexpr const char* BlessSE = "SE_REACTION02";
  static constexpr const char* timerAlertSE = "SE_031";
  static constexpr const char* timeUpSE = "SE_032";
  static constexpr const char* ShakeTween = "Shake";

  engine::Ref<SimpleAnimationChanger> timerAnimator;
  engine::Ref<engine::ui::Text> timeText;
  int firstAlertTime = 30;
  int secondAlertTime = 10;
  engine::Ref<TweenAnimator> helperEffectAnimator;
  Prefab applyEffectPrefab;
  float countUpDuration = 0.5f;

  // Once per stage scene: follows the time left, the fever and the mode for
  // the life of the timer.
  void Initialize(GameData& gameData);
  // TimerPlus arrival: shakes, sparkles and counts the time left up to the
  // stage's limit time.
  engine::rx::Routine ApplyEffect(GameData& gameData, engine::SceneObject* uiEffectParent) override;

  int DisplayedSeconds() const { return displaySeconds; }
  bool IsPlayTimeUpSE() const { return isPlayTimeUpSE; }
  // The running alert sound, or none.
  const SEPlayer::HolderPtr& TimerAlertSEAudioSource() const { return timerAlertSEAudioSource; }

  void OnDestroy() override;
  static void Describe(engine::Describer<StageTimerUI>& d);

 private:
  void OnLeftTimeChanged(float leftTime);
  void UpdateAlertSound(bool shouldPlay);
  void StopAlertSound();

  SEPlayer::HolderPtr timerAlertSEAudioSource;
  bool isPlayTimeUpSE = false;
  int displaySeconds = 0;
  engine::tween::Tween countUpTween;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
