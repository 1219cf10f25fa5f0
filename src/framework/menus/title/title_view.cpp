/*
 * Both screens poll the menu player each frame and pass a press to their own PushAnyButton. On the
 * title, a press during the intro can only move the intro's time. A later one clears the stage
 * list switch and starts a fade-out, whose end raises onTransitionFinished, and that event adds
 * the slot screen. The end screen goes straight to its scene loader.
 */
#include "framework/menus/title/title_view.h"

#include "framework/players/assign/player_assigner.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/rx/frame.h"
#include "framework/debug/debug_overlay.h"
#include "framework/debug_game_data.h"
#include "framework/extenstions.h"
#include "framework/sound/bgm_player.h"
#include "framework/sound/se_player.h"
#include "framework/sound/sound_file_name_helper.h"
#include "framework/transition_screen.h"

namespace CorvatApp {

bool AnyMenuButtonDown() {
  if (!engine::Engine::Exists()) return false;
  const engine::input::InputPlayer* player =
      engine::input::InputSystem::Current().Mapping().GetPlayer(MenuCommonView::PlayerName);
  // A frame in which a development key goes down does not count as a press, even if another button
  // goes down with it.
  return player && player->GetAnyButtonDown() && !DebugInputHelper::DevelopmentKeyDown();
}

void SetUseStageSelectView(bool isUse) {
  if (!engine::Engine::Exists() || !engine::Engine::Get().IsDevelopment()) return;
  if (DebugGameData* debug = DebugGameData::Instance()) debug->SetIsUseStageSelectView(isUse);
}

// ---- title ----

void TitleView::SetUpOnStart() {
  MenuCommonView::SetUpOnStart();
  DestroyStageSelectButton();
  AddPushAnyButton();
  // Every visit of the title starts with nobody joined.
  if (Harvest::PlayerAssigner* assigner = Harvest::PlayerAssigner::Instance()) assigner->UnAssignAllPlayers();
  // The intro plays whenever the title comes to the front: at first, and
  // again when the slot screen over it has gone.
  engine::rx::ObserveEveryValueChanged([this] {
    return SceneSequencer::IsBelongActiveScene(Object());
  }).Where([](bool front) {
      // Only a change to true passes, so going behind another scene does not touch the intro.
      return front;
    }).Subscribe(disposables, [this](bool) {
    if (auto* intro = introPlayableDirector.Get()) intro->Play();
  });
  if (auto* us = usNotice.Get()) us->SetActive(true);
  if (auto* eu = euNotice.Get()) eu->SetActive(false);
}

void TitleView::DestroyStageSelectButton() {
  if (engine::Engine::Get().IsDevelopment()) return;
  if (engine::SceneObject* button = stageSelectButton.Get()) engine::Destroy(*button);
}

void TitleView::AddPushAnyButton() {
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    if (AnyMenuButtonDown()) PushAnyButton();
  });
}

void TitleView::PushAnyButton() {
  if (auto* intro = introPlayableDirector.Get(); intro && Extenstions::IsPlaying(*intro)) {
    // The jump only goes forward. With a skip time of 3, a press at 1.2 seconds moves the intro to
    // 3, while one at 4 changes nothing. Either way the press is used up here, and starting the
    // game takes another press once the intro no longer plays.
    if (intro->Time() < timelineSkipTime) intro->SetTime(static_cast<float>(timelineSkipTime));
    return;
  }
  if (!IsEnableControl()) return;
  if (!SEPlayer::IsNullInstance()) SEPlayer::Instance()->PlayOneShot(SoundFileNameHelper::DecisionSE);
  // A normal start clears the stage list switch before the load is requested, so a choice left
  // from an earlier visit does not carry over. Outside development builds the call does nothing.
  UseStageSelectView(false);
  SaveDataSelectSceneLoad();
}

void TitleView::UseStageSelectView(bool isUse) {
  SetUseStageSelectView(isUse);
}

void TitleView::SaveDataSelectSceneLoad() {
  TransitionScreen* transition = TransitionScreen::Instance();
  // Subscribed before anything can raise the event, because the path without a transition screen
  // raises it a few lines below, within this same call. First ends the subscription after one
  // event, so a later event does not add the scene through it again.
  onTransitionFinished.AsObservable().First().Subscribe(disposables, [this] {
    if (auto* loader = saveDataSelectSceneLoader.Get()) loader->AddScene();
  });
  // Without a transition screen there is no fade to wait for, and the slot screen is added at
  // once.
  if (!transition) {
    onTransitionFinished.Invoke();
    return;
  }
  transition->SetTransitionType(TransitionScreen::TransitionType::None, TransitionScreen::TransitionType::Timeline);
  // The fade may end after this view is gone. The callback therefore holds a reference that it
  // checks, not a bare this, and raises nothing for a destroyed view.
  engine::Ref<TitleView> self = this;
  transition->StartFadeOut(0, [self] {
    if (TitleView* view = self.Get()) view->onTransitionFinished.Invoke();
  });
}

void TitleView::Describe(engine::Describer<TitleView>& d) {
  MenuCommonView::Describe(d);
  d.Field("saveDataSelectSceneLoader", &TitleView::saveDataSelectSceneLoader).Required();
  d.Field("gameStartButtonEventInvoker", &TitleView::gameStartButtonEventInvoker);
  d.Field("stageSelectButton", &TitleView::stageSelectButton);
  d.Field("introPlayableDirector", &TitleView::introPlayableDirector);
  d.Field("timelineSkipTime", &TitleView::timelineSkipTime);
  d.Field("usNotice", &TitleView::usNotice);
  d.Field("euNotice", &TitleView::euNotice);
  d.Field("onTransitionFinished", &TitleView::onTransitionFinished);
  d.Operation("PushAnyButton", &TitleView::PushAnyButton);
  d.Operation("UseStageSelectView", &TitleView::UseStageSelectView);
}

// ---- the demo's end ----

void ThankYouForPlayingView::SetUpOnStart() {
  MenuCommonView::SetUpOnStart();
  AddPushAnyButton();
  if (BGMPlayer* bgm = BGMPlayer::Instance()) bgm->Play(SoundFileNameHelper::MenuBGM, 0, 0.5f, 0, true);
}

void ThankYouForPlayingView::AddPushAnyButton() {
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    if (AnyMenuButtonDown()) PushAnyButton();
  });
}

void ThankYouForPlayingView::PushAnyButton() {
  // No intro, sound or fade comes first here, so the press reaches the loader in the frame it is
  // seen.
  if (auto* loader = e3TitleSceneLoader.Get()) loader->LoadSceneList();
}

void ThankYouForPlayingView::UseStageSelectView(bool isUse) {
  SetUseStageSelectView(isUse);
}

void ThankYouForPlayingView::Describe(engine::Describer<ThankYouForPlayingView>& d) {
  MenuCommonView::Describe(d);
  d.Field("e3TitleSceneLoader", &ThankYouForPlayingView::e3TitleSceneLoader).Required();
  d.Operation("PushAnyButton", &ThankYouForPlayingView::PushAnyButton);
  d.Operation("UseStageSelectView", &ThankYouForPlayingView::UseStageSelectView);
}

}  // namespace CorvatApp
