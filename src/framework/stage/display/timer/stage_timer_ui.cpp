/*
 * Turns the time left into clock text, an animation state and sounds, all driven by the
 * subscriptions made in Initialize. Changes of the time are rounded to whole seconds, and only a
 * new second updates text, look and music. Reaching the second alert raises isPlayTimeUpSE, which
 * decides together with mode and fever whether the alert sound runs. ApplyEffect writes the time
 * left through a tween, so the clock counts up through that same subscription.
 */
#include "framework/stage/display/timer/stage_timer_ui.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/rx/frame.h"
#include "engine/rx/routine.h"
#include "framework/presentation/particle_effects.h"
#include "framework/sound/bgm_player.h"
#include "framework/sound/sound_file_name_helper.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {

namespace rx = engine::rx;

int StageTimerRules::DisplaySeconds(float leftTime) {
  // A frame's step can take the time left below zero; the clock stops at 00:00.
  if (!(leftTime > 0)) return 0;
  // Rounding up keeps 00:01 on the clock until the time has run out: 0.2 shows 1, 10.0 shows 10
  // and 10.1 shows 11.
  return static_cast<int>(std::ceil(leftTime));
}

std::string StageTimerRules::FormatTime(int seconds) {
  // Two digits are a minimum width, so 6000 seconds gives "100:00".
  return fmt::format("{:02d}:{:02d}", seconds / 60, seconds % 60);
}

// With borders 30 and 10, 31 is idle, 30 and 11 are the first alert, 10 and 0 the second.
// firstAlertTime must be the larger border, or the first alert is never returned.
const char* StageTimerRules::StateFor(int seconds, int firstAlertTime, int secondAlertTime) {
  if (seconds > firstAlertTime) return StageTimerUI::StateIdle;
  if (seconds > secondAlertTime) return StageTimerUI::StateAlertFirst;
  return StageTimerUI::StateAlertSecond;
}

void StageTimerUI::Describe(engine::Describer<StageTimerUI>& d) {
  d.Field("timerAnimator", &StageTimerUI::timerAnimator).Required();
  d.Field("timeText", &StageTimerUI::timeText).Required();
  d.Field("firstAlertTime", &StageTimerUI::firstAlertTime);
  d.Field("secondAlertTime", &StageTimerUI::secondAlertTime);
  d.Field("helperEffectAnimator", &StageTimerUI::helperEffectAnimator);
  d.Field("applyEffectPrefab", &StageTimerUI::applyEffectPrefab);
  d.Field("countUpDuration", &StageTimerUI::countUpDuration);
}

void StageTimerUI::Initialize(GameData& gameData) {
  // Keeps a repeated Initialize from subscribing twice.
  disposables.Clear();
  gameData.GameLeftTime().AsObservable().DistinctUntilChanged().Subscribe(
      disposables, [this](float left) { OnLeftTimeChanged(left); });

  gameData.FeverData().FeverMode().AsObservable().DistinctUntilChanged().Subscribe(
      disposables, [this](FeverModeData::Mode mode) {
        engine::ui::Text* text = timeText.Get();
        if (!text) return;
        text->color.a = mode == FeverModeData::Mode::Fever ? 0.5f : 1.0f;
      });

  gameData.Mode().AsObservable().DistinctUntilChanged().Subscribe(disposables, [this](GameMode mode) {
    // Lowered at both ends of a play, so the alert of one play does not sound in the next.
    if (mode == GameMode::Wait || mode == GameMode::Finish) isPlayTimeUpSE = false;
    if (mode == GameMode::Finish) {
      SEPlayer::Play(timeUpSE);
    }
  });

  GameData* data = &gameData;
  // The flag is a plain bool that announces nothing, so the combined condition is watched instead.
  // Fever or leaving Playing turns it false and stops the sound; coming back starts the sound
  // again while the flag is still up.
  rx::ObserveEveryValueChanged([this, data] {
    return isPlayTimeUpSE && data->Mode().Value() == GameMode::Playing && !data->FeverData().IsOnFeverMode();
  }).Subscribe(disposables, [this](bool play) { UpdateAlertSound(play); });
}

void StageTimerUI::OnLeftTimeChanged(float leftTime) {
  const int seconds = StageTimerRules::DisplaySeconds(leftTime);
  if (seconds == displaySeconds) return;
  displaySeconds = seconds;
  if (engine::ui::Text* text = timeText.Get()) text->text = StageTimerRules::FormatTime(seconds);

  const char* state = StageTimerRules::StateFor(seconds, firstAlertTime, secondAlertTime);
  if (SimpleAnimationChanger* animator = timerAnimator.Get()) animator->Play(state);
  // Compares pointers, not text, which works because StateFor returns these very constants.
  if (state == StateAlertFirst) {
    // Asked again every second of the first alert; the player keeps a clip that already plays.
    if (BGMPlayer* bgm = BGMPlayer::Instance()) bgm->Play(SoundFileNameHelper::GameTimerAlertBGM, 0, 0, 0, true);
  } else if (state == StateAlertSecond) {
    isPlayTimeUpSE = true;
  }
}

void StageTimerUI::UpdateAlertSound(bool shouldPlay) {
  if (shouldPlay) {
    // A kept holder means the sound was already asked for; a second request would lose the handle
    // needed to stop the first.
    if (timerAlertSEAudioSource) return;
    SEPlayer* se = SEPlayer::Instance();
    if (!se) return;
    // The holder is kept as soon as the play is asked for, so a stop while the clip loads cancels it.
    se->PlayClipSet(
        timerAlertSE, true, [this](const SEPlayer::HolderPtr& holder) { timerAlertSEAudioSource = holder; }, nullptr);
  } else {
    StopAlertSound();
  }
}

void StageTimerUI::StopAlertSound() {
  if (!timerAlertSEAudioSource) return;
  if (SEPlayer* se = SEPlayer::Instance()) se->StopPlay(timerAlertSEAudioSource, true);
  // Emptied even without a player, so that the next start passes the check in UpdateAlertSound.
  timerAlertSEAudioSource.reset();
}

rx::Routine StageTimerUI::ApplyEffect(GameData& gameData, engine::SceneObject* uiEffectParent) {
  if (TweenAnimator* animator = helperEffectAnimator.Get()) animator->PlayTween(ShakeTween);
  SEPlayer::Play(BlessSE);
  if (applyEffectPrefab) PlayOnceOver(applyEffectPrefab, uiEffectParent, Object());

  GameData* data = &gameData;
  // Two count-ups running together would both write the time left.
  countUpTween.Kill();
  // From 60 with a limit of 90 and a duration of 0.5, the time left is 75 after a quarter second.
  countUpTween = engine::tween::Value(this, data->GameLeftTime().Value(), data->StageLimitTime(), countUpDuration,
                                      [data](float v) { data->SetLeftTime(v); })
                     .SetEase(engine::tween::Ease::Linear);
  // A handle of the routine's own: it ends also when the tween dies with the
  // timer, so the intro never waits for ever.
  engine::tween::Tween tween = countUpTween;
  // Points to a local of the coroutine, which lives on in its frame while the wait is suspended.
  engine::tween::Tween* running = &tween;
  co_await rx::WaitUntil([running] { return !running->IsActive(); });
}

void StageTimerUI::OnDestroy() {
  // Also ends the wait of an ApplyEffect still running.
  countUpTween.Kill();
  StopAlertSound();
  disposables.Clear();
}

}  // namespace CorvatApp::Harvest
