/*
 * Leads the energy screen through two states: SetUpOnStart picks UnLock or AddEnergyPoint from the
 * stage result, and the unlock path moves on to AddEnergyPoint when its dialog closes. SetUpEnergy
 * then shows the values from before the stage and waits for the timeline to switch a starter
 * object on. That begins a run in which CountUpStep moves the gauge on each update until the
 * earned points are used up and the stored values take over. Subscriptions are kept in two groups,
 * energy for the whole gauge phase and countUp for one run, so that a run can end without stopping
 * the gauge's listeners.
 */
#include "framework/menus/result/result_helper_sproutling_view.h"

#include <cmath>
#include <numeric>

#include "engine/core/engine.h"
#include "engine/rx/frame.h"
#include "framework/debug_game_data.h"
#include "framework/extenstions.h"
#include "framework/menu/message_dialog.h"
#include "framework/menus/result/result_view.h"
#include "framework/menus/title/title_view.h"
#include "framework/presentation/tween_animator.h"
#include "framework/save/event_stage_data.h"
#include "framework/save/game_data_repository.h"
#include "framework/scene_sequencer.h"
#include "framework/sound/sound_file_name_helper.h"
#include "framework/stage/helpers/helper_sproutling_info_dialog_data.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"

namespace CorvatApp::Harvest {

namespace {
constexpr float EnergyPointMax = static_cast<float>(GameDataSproutlingEffectData::EnergyPointMax);
constexpr int EnergyCountMax = GameDataSproutlingEffectData::EnergyCountMax;

// Without a repository a default result is returned, so the callers need no null check of their
// own.
GameDataRepository::ResultData CurrentResult() {
  const GameDataRepository* repository = GameDataRepository::Instance();
  return repository ? repository->Result : GameDataRepository::ResultData{};
}

// From the first frame: rewound, so that a replay starts clean.
void Restart(engine::anim::TimelinePlayer& director) {
  director.Stop();
  Extenstions::Reset(director);
  director.Play();
}
}  // namespace

void ResultHelperSproutlingView::UnlockInfo::Describe(engine::Describer<UnlockInfo>& d) {
  d.Field("unlockEffect", &UnlockInfo::unlockEffect);
  d.Field("sprite", &UnlockInfo::sprite);
  d.Field("index", &UnlockInfo::index);
}

void ResultHelperSproutlingView::SetUpOnStart() {
  MenuCommonView::SetUpOnStart();
  const GameDataRepository::ResultData result = CurrentResult();
  // One star is enough for success. With 0 stars the count-up waits for a fixed delay instead of a
  // star timeline, and Quit does not lead to the ending.
  isSucceed = result.currentStarCount > 0;

  // Subscribed before the state is set further down, because that change is what starts the
  // presentation.
  rpState.Changes().Subscribe(disposables, [this](State state) {
    if (state == State::AddEnergyPoint) {
      SetUpEnergy();
      if (auto* director = addEnergyPointDirector.Get()) director->Play();
    } else if (state == State::UnLock) {
      SetIsEnableInput(false);
      PlayUnlock();
    }
  });

  if (result.helperUnlockFlag != HelperSproutlingEffectFlag::None) {
    for (const UnlockInfo& info : unlockInfo) {
      // The flag must equal the entry's exactly, and the first match wins. With no match the icon
      // keeps its sprite and unlockIndex stays 0, yet the unlock is still presented.
      if (info.unlockEffect != result.helperUnlockFlag) continue;
      if (engine::ui::Image* icon = skillIcon.Get()) icon->sprite = info.sprite;
      unlockIndex = info.index;
      break;
    }
    rpState.SetValue(State::UnLock);
  } else {
    rpState.SetValue(State::AddEnergyPoint);
  }
  if (auto* animator = Object().GetComponent<TweenAnimator>()) animator->PlayTween("Show");
}

// Plays the unlock timeline, then the dialog, then moves to the energy state. A missing timeline
// opens the dialog at once and a missing dialog goes straight to the energy state, where
// SetUpEnergy turns input on again.
void ResultHelperSproutlingView::PlayUnlock() {
  const auto openDialog = [this] {
    MessageDialogManager* dialogs = MessageDialogManager::Instance();
    HelperSproutlingInfoDialogView* dialog = dialogs ? dialogs->CreateHelperSproutlingInfoDialog() : nullptr;
    if (!dialog) {
      rpState.SetValue(State::AddEnergyPoint);
      return;
    }
    // Without data, or with an index outside the list, the dialog opens with its contents
    // unreplaced: of 3 items, index 2 is the last that is used.
    if (const HelperSproutlingInfoDialogData* data = helperSproutlingInfoDialogData;
        data && unlockIndex >= 0 && unlockIndex < static_cast<int>(data->Items().size())) {
      const auto& item = data->Items()[static_cast<std::size_t>(unlockIndex)];
      dialog->ReplaceTextId(item.localizedTextId);
      dialog->ReplaceTitleTextId(item.localizedTitleTextId);
      dialog->ReplaceImage(item.image);
    }
    dialog->OnClosedAsObservable().First().Subscribe(disposables,
                                                     [this](bool) { rpState.SetValue(State::AddEnergyPoint); });
  };
  engine::anim::TimelinePlayer* director = unLockDirector.Get();
  if (!director) {
    openDialog();
    return;
  }
  // Listens before Play, so that even a timeline that stops at once opens the dialog.
  director->Stopped().First().Subscribe(disposables, [openDialog](engine::rx::Unit) { openDialog(); });
  director->Play();
}

void ResultHelperSproutlingView::SetUpEnergy() {
  // Ends the listeners of an earlier pass, which would otherwise drive the gauge alongside the new
  // ones.
  energy.Clear();
  const GameDataRepository::ResultData result = CurrentResult();
  oldEnergyCount = result.oldEnergyCount;
  // The starting values are set without notice, since they are no progress to react to.
  rpSproutlingEnergyCount.SetValueWithoutNotify(result.oldEnergyCount);
  rpSproutlingEnergyPoint.SetValueWithoutNotify(static_cast<float>(result.oldEnergyPoint));

  rpSproutlingEnergyPoint.AsObservable().Subscribe(energy, [this](float point) {
    // The fill is the share of a full gauge: half of EnergyPointMax gives 0.5, and zero or less
    // gives 0.
    const float fill = point <= 0 ? 0 : point / EnergyPointMax;
    if (engine::ui::Image* bar = sproutlingEnergyPointBar.Get()) bar->fillAmount = fill;
    // Both horizontal anchors take the fill and the offset is zeroed, so the head follows the end
    // of the bar; at 0.5 it stands halfway across its parent.
    if (engine::ui::RectTransform* head = skillMeterRoot.Get()) {
      head->anchorMin.x = fill;
      head->anchorMax.x = fill;
      head->anchoredPosition = {0, 0};
    }
  });
  rpSproutlingEnergyCount.AsObservable().Subscribe(energy, [this](int count) {
    if (engine::ui::Text* text = sproutlingEnergyCountText.Get()) text->text = std::to_string(count);
    // The icon replays only for a count that differs from the one before the stage; the starting
    // count just sets the text.
    if (count != oldEnergyCount)
      if (auto* icon = helperSproutlingMeterIcon.Get()) Restart(*icon);
  });
  // The energy presentation switches the starter on when the gauge should move.
  starterWasOn = false;
  engine::rx::EveryUpdate().Subscribe(energy, [this] {
    const engine::SceneObject* starter = addEnergyCountupStarter.Get();
    const auto* director = addEnergyPointDirector.Get();
    const bool on = starter && starter->ActiveInHierarchy() && director && Extenstions::IsPlaying(*director);
    // Only the change from off to on begins a run. Reacting to the on state itself would restart
    // the run on each update and the gauge would never get to its target.
    if (on && !starterWasOn) StartCountUp();
    starterWasOn = on;
  });
  // Input is off after an unlock. From here the player may confirm and leave, even before the
  // gauge has finished.
  SetIsEnableInput(true);
  // The unlock card took the selection with it.
  SelectFirstItem(items);
}

void ResultHelperSproutlingView::StartCountUp() {
  // Ends the timers and listeners of an earlier run, so that only one CountUpStep subscription
  // moves the gauge.
  countUp.Clear();
  isCountingUp = true;
  sproutlingEnergyAddPoint = 0;
  if (auto* effect = skillMeterEffect01.Get()) effect->Play();
  const GameDataRepository::ResultData result = CurrentResult();
  // The target is the sum of the single awards: entries of 10, 5 and 20 make 35.
  target = static_cast<float>(std::accumulate(result.addEnergyPoints.begin(), result.addEnergyPoints.end(), 0));

  starDirector = nullptr;
  if (!isSucceed) {
    isAddEnergyCountupWait = true;
    // The wait uses real time, so it passes even while the game clock is paused. A delay of zero
    // or less needs no timer and lets the count start on the next step.
    if (energyCountupDelayWhenFailed > 0) {
      engine::rx::Timer(energyCountupDelayWhenFailed, engine::rx::TimeKind::Real).Subscribe(countUp, [this] {
        isAddEnergyCountupWait = false;
      });
    } else {
      isAddEnergyCountupWait = false;
    }
  } else {
    // The star count picks the timeline by position: 2 stars use index 1, and a count beyond the
    // list uses the last entry.
    const int stars = std::min(result.currentStarCount, static_cast<int>(rankStarPlayableDirectors.size()));
    if (stars > 0)
      if (auto* director = rankStarPlayableDirectors[static_cast<std::size_t>(stars - 1)].Get()) {
        // CountUpStep holds the gauge for as long as this timeline plays.
        starDirector = director;
        director->Object().SetActive(true);
        // The star object is shown for its timeline only. When that stops, the object is hidden
        // and the second meter effect starts, which the end of the run stops again.
        director->Stopped().First().Subscribe(countUp, [this, ref = engine::Ref(director)](engine::rx::Unit) {
          if (auto* d = ref.Get()) d->Object().SetActive(false);
          if (auto* effect = skillMeterEffect02.Get()) effect->Play();
        });
        Restart(*director);
      }
  }
  engine::rx::EveryUpdate().Subscribe(countUp, [this] { CountUpStep(); });
}

// Makes one step of the run. The speed is added per update, not per second: with a speed of 1 and
// a target of 35, the 35th step is the last.
void ResultHelperSproutlingView::CountUpStep() {
  if (!isCountingUp || isAddEnergyCountupWait) return;
  if (auto* director = starDirector.Get(); director && Extenstions::IsPlaying(*director)) return;
  // The kept handle also marks the sound as started: later steps leave it alone, and
  // StopGaugeSound needs it to end the sound.
  if (!gaugeSound)
    if (SEPlayer* se = SEPlayer::Instance())
      se->PlayClipSet(
          GaugeSE, false, [this](const SEPlayer::HolderPtr& h) { gaugeSound = h; }, nullptr);

  float point = rpSproutlingEnergyPoint.Value() + countUpSpeed;
  sproutlingEnergyAddPoint += countUpSpeed;
  int count = rpSproutlingEnergyCount.Value();
  // A full gauge adds one to the count and carries the rest over: at a speed of 1, a point one
  // below the maximum wraps to 0 and the count goes up by one. Once the count has reached
  // EnergyCountMax the point is held at 0.
  if (point >= EnergyPointMax) ++count;
  point = count < EnergyCountMax ? std::fmod(point, EnergyPointMax) : 0;
  rpSproutlingEnergyCount.SetValue(count);
  rpSproutlingEnergyPoint.SetValue(point);

  if (sproutlingEnergyAddPoint < target) return;
  SetIsEnableInput(true);
  // The stored values have the last word, because the steps can overshoot: a speed of 2 against a
  // target of 35 ends after 18 steps with 36 added.
  if (GameDataRepository* repository = GameDataRepository::Instance()) {
    rpSproutlingEnergyPoint.SetValue(static_cast<float>(repository->SproutlingEnergyPoint()));
    rpSproutlingEnergyCount.SetValue(repository->SproutlingEnergyCount());
  }
  if (auto* effect = skillMeterEffect02.Get()) effect->Stop();
  StopGaugeSound();
  isCountingUp = false;
  // Comes last, as it drops the very subscription this step is called from.
  countUp.Clear();
}

// Called at the end of a run and on disabling. Clearing the handle makes the second of the two
// calls do nothing.
void ResultHelperSproutlingView::StopGaugeSound() {
  if (!gaugeSound) return;
  if (SEPlayer* se = SEPlayer::Instance()) se->StopPlay(gaugeSound, true);
  gaugeSound = nullptr;
}

void ResultHelperSproutlingView::Quit() {
  if (!IsEnableControl()) return;
  SEPlayer::Play(SoundFileNameHelper::DecisionSE);
  SimpleSceneLoader* next = worldMapSceneLoader.Get();
  const DebugGameData* debug = DebugGameData::Instance();
  GameDataRepository* repository = GameDataRepository::Instance();
  SimpleSceneLoader* chosen = next;
  // The development stage list comes before the ending. Otherwise the ending needs both a success
  // and the last stage; the last stage with 0 stars leads to the world map.
  if (engine::Engine::Get().IsDevelopment() && debug && debug->IsUseStageSelectView()) {
    chosen = stageSelectSceneLoader.Get();
  } else if (isSucceed && repository && eventStageData && repository->SelectStage() == eventStageData->lastStageIndex) {
    chosen = endingSceneLoader.Get();
  }
  // A screen that is not in the game leaves the player on the world map
  // rather than on a screen that never goes.
  if (!chosen || !chosen->GetSceneList()) chosen = next;
  if (chosen) chosen->LoadSceneList();
}

// The screen can go in the middle of a run, so the gauge sound is stopped here as well.
void ResultHelperSproutlingView::OnDisable() {
  StopGaugeSound();
  countUp.Clear();
  energy.Clear();
}

void ResultHelperSproutlingView::Describe(engine::Describer<ResultHelperSproutlingView>& d) {
  MenuCommonView::Describe(d);
  using V = ResultHelperSproutlingView;
  // The count text, the bar and the world map loader are marked Required. The other references and
  // data may be left empty, and the methods above skip the parts that belong to them.
  d.Field("sproutlingEnergyCountText", &V::sproutlingEnergyCountText).Required();
  d.Field("sproutlingEnergyPointBar", &V::sproutlingEnergyPointBar).Required();
  d.Field("countUpSpeed", &V::countUpSpeed);
  d.Field("worldMapSceneLoader", &V::worldMapSceneLoader).Required();
  d.Field("endingSceneLoader", &V::endingSceneLoader);
  d.Field("stageSelectSceneLoader", &V::stageSelectSceneLoader);
  d.Field("eventStageData", &V::eventStageData);
  d.Field("unLockDirector", &V::unLockDirector);
  d.Field("addEnergyPointDirector", &V::addEnergyPointDirector);
  d.Field("helperSproutlingMeterIcon", &V::helperSproutlingMeterIcon);
  d.Field("addEnergyCountupStarter", &V::addEnergyCountupStarter);
  d.Field("skillIcon", &V::skillIcon);
  d.Field("unlockInfo", &V::unlockInfo);
  d.Field("skillMeterRoot", &V::skillMeterRoot);
  d.Field("skillMeterEffect01", &V::skillMeterEffect01);
  d.Field("skillMeterEffect02", &V::skillMeterEffect02);
  d.Field("rankStarPlayableDirectors", &V::rankStarPlayableDirectors);
  d.Field("helperSproutlingInfoDialogData", &V::helperSproutlingInfoDialogData);
  d.Field("energyCountupDelayWhenFailed", &V::energyCountupDelayWhenFailed);
  d.Operation("Quit", &V::Quit);
}

}  // namespace CorvatApp::Harvest
