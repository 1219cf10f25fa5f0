/*
 * Drives a stage scene: it initialises the parts once, then sets all of them up again for each
 * play. OnStart runs both steps, and the retry event repeats only SetUp. Subscriptions are split
 * by lifetime: disposables holds those of the current play and is emptied by each SetUp, while
 * lifeDisposables holds the retry and cheat handlers until the component is destroyed. SetUp ends
 * by waiting for the tips, after which the sequencer starts the game.
 */
#include "framework/stage/game_presenter.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/rx/frame.h"
#include "framework/debug_game_data.h"
#include "framework/field/panels/panel_edge_icon_data.h"
#include "framework/menus/pause/pause_event_holder.h"
#include "framework/menus/tips/tips_checker.h"
#include "framework/platform_hooks.h"
#include "framework/players/player_controller.h"
#include "framework/players/touch/touch_player.h"
#include "framework/sound/bgm_player.h"
#include "framework/sound/sound_file_name_helper.h"
#include "framework/stage/challenge/game_challenge_order_updater.h"
#include "framework/stage/effects/game_effect_pool_holder.h"
#include "framework/stage/fever/fever_mode_controller.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_data_presenter.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/game_sequencer.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/game_ui_presenter.h"
#include "framework/stage/orders/game_order_updater.h"
#include "framework/stage/score/game_score.h"
#include "framework/stage/score/game_score_updater.h"

namespace CorvatApp::Harvest {

void GamePresenter::Describe(engine::Describer<GamePresenter>& d) {
  d.Field("gameDataPresenter", &GamePresenter::gameDataPresenter).Required();
  d.Field("playerController", &GamePresenter::playerController).Required();
  d.Field("stage", &GamePresenter::stage).Required();
  d.Field("uiPresenter", &GamePresenter::uiPresenter).Required();
  d.Field("gameSequencer", &GamePresenter::gameSequencer).Required();
  d.Field("orderUpdater", &GamePresenter::orderUpdater).Required();
  d.Field("challengeOrderUpdater", &GamePresenter::challengeOrderUpdater).Required();
  d.Field("feverController", &GamePresenter::feverController).Required();
  d.Field("scoreUpdater", &GamePresenter::scoreUpdater).Required();
  d.Field("effectPoolHolder", &GamePresenter::effectPoolHolder).Required();
  d.Field("panelEdgeDataHolder", &GamePresenter::panelEdgeDataHolder).Required();
  // The tips checker may be absent; WaitStartGame then doesn't wait for tips.
  d.Field("tipsChecker", &GamePresenter::tipsChecker);
}

// Null until the data presenter has been initialised. The type is written Harvest::GameData
// throughout because this method's name hides the class name inside the class.
Harvest::GameData* GamePresenter::GameData() const {
  const GameDataPresenter* presenter = gameDataPresenter.Get();
  return presenter ? presenter->GameData() : nullptr;
}

void GamePresenter::OnStart() {
  Initialize();
  SetUp();
  if (engine::Engine::Get().IsDevelopment()) SubscribeCheats();
  if (const PauseEventHolder* pause = PauseEventHolder::Instance()) {
    // Belongs to lifeDisposables because SetUp empties disposables; kept there, the handler would
    // cancel itself on the first retry.
    pause->RetryAsObservable().Subscribe(lifeDisposables, [this](int) { SetUp(); });
  }
}

void GamePresenter::OnDestroy() {
  disposables.Clear();
  lifeDisposables.Clear();
  // Restores the watch that SetUp switches off for the play.
  if (NintendoControllerWatcher* watcher = NintendoControllerWatcher::Instance()) watcher->SetIsEnabledWatch(true);
}

void GamePresenter::Initialize() {
  // Must come first: it creates the model that is dereferenced on the next line and handed to the
  // parts below.
  gameDataPresenter->Initialize();
  Harvest::GameData& data = *GameData();
  stage->Initialize();
  playerController->Initialize(stage.Get(), data);
  effectPoolHolder->Initialize();
  panelEdgeDataHolder->Initialize();
  uiPresenter->Initialize(data, playerController.Get());
  gameSequencer->Initialize(data);
}

void GamePresenter::SetUp() {
  // Drops the last play's music handlers and any start still waiting, so a retry can't leave two
  // sets active. This happens even when no stage is found and the set-up stops early.
  disposables.Clear();
  const PlayerList* players = playerController->List();
  const int playerCount = players ? players->Count() : 0;
  GameStageHolder* holder = GameStageHolder::Instance();
  const StageData* stageData = holder ? holder->CurrentStage() : nullptr;
  if (!stageData) {
    engine::Log::Error("GamePresenter: no stage to play");
    return;
  }
  // Read before the holder is reset further down. The helper effects thus count for one set-up,
  // and a retry sees None unless they have been set again in between.
  const HelperSproutlingEffectFlag flags = holder->SproutlingEffectFlags();
  Harvest::GameData& data = *GameData();

  // The model is filled before the parts that read it; the data presenter also puts the phase back
  // to Wait.
  gameDataPresenter->SetUp(*stageData, playerCount, flags);
  playerController->SetUp();
  effectPoolHolder->SetUp(*stageData);
  // Has to precede PlayBGM, which takes the stage type from the stage's map info.
  stage->SetUp(data, *stageData, players);
  orderUpdater->SetUp(data);
  challengeOrderUpdater->SetUp(data, *stageData);
  feverController->SetUp(data);
  scoreUpdater->SetUp(data);
  uiPresenter->SetUp(data, *stageData);
  // Takes the UI presenter, which has just been set up for this play.
  gameSequencer->SetUp(data, *stageData, *uiPresenter);
  holder->SetSproutlingEffectFlag(HelperSproutlingEffectFlag::None);
  PlayBGM();
  WaitStartGame();
  if (NintendoControllerWatcher* watcher = NintendoControllerWatcher::Instance()) watcher->SetIsEnabledWatch(false);
}

void GamePresenter::WaitStartGame() {
  const engine::Ref<TipsChecker> checker = tipsChecker;
  // Checks on each update and lets only the first success through, so StartGame is called once per
  // set-up. The subscription sits in disposables, so a new SetUp or the destruction of the scene
  // cancels a pending start.
  engine::rx::EveryUpdate()
      .First([checker](engine::rx::Unit) {
        const TipsChecker* tips = checker.Get();
        return !tips || tips->IsFinished();
      })
      .Subscribe(disposables, [this](engine::rx::Unit) {
        if (Harvest::GameData* data = GameData()) gameSequencer->StartGame(*data);
      });
}

void GamePresenter::PlayBGM() {
  if (BGMPlayer* bgm = BGMPlayer::Instance()) bgm->Stop(1.0f);
  gameSequencer->PreLoadSE();
  const StageData* stageData = stage->MapInfo().RawStageData();
  // Farm is the fallback when the map info has no stage data.
  const GameStageType stageType = stageData ? stageData->stageType : GameStageType::Farm;
  gameSequencer->PreLoadBGM(stageType);
  Harvest::GameData& data = *GameData();

  // Subscribed before WaitStartGame is called, so the change to Playing can't be missed. The stage
  // type is captured by value and stays that of this play.
  data.Mode()
      .Changes()
      .Where([](GameMode m) { return m == GameMode::Playing; })
      .Subscribe(disposables, [this, stageType](GameMode) { gameSequencer->PlayBGM(stageType); });

  // Shared storage lets the notification that ends fever read what the one that started it stored.
  // Each set-up makes a new string, so no clip name carries over from an earlier play.
  auto remembered = std::make_shared<std::string>();
  data.FeverData().FeverMode().Changes().Subscribe(disposables, [remembered](FeverModeData::Mode mode) {
    BGMPlayer* bgm = BGMPlayer::Instance();
    if (!bgm) return;
    // If clip A is playing when fever starts, A is remembered and the fever music takes over; the
    // next change to another mode plays A again and forgets it. With nothing remembered, such a
    // change leaves the music alone.
    if (mode == FeverModeData::Mode::Fever) {
      *remembered = bgm->CurrentClipName();
      bgm->Play(SoundFileNameHelper::GameFeverModeBGM, 0, 0.5f, 0, true);
    } else if (!remembered->empty()) {
      bgm->Play(*remembered, 0, 0.5f, 0, true);
      remembered->clear();
    }
  });
}

void GamePresenter::SubscribeCheats() {
  const DebugGameData* debug = DebugGameData::Instance();
  // Without the debug object no cheat is subscribed.
  if (!debug) return;
  // Looks up the players and the model at the time of the event, as the handlers outlive a single
  // play. It also guarantees at least one player and a non-null model to the handlers that test it
  // first.
  auto playing = [this] {
    const PlayerList* players = playerController->List();
    const Harvest::GameData* data = GameData();
    return players && players->Count() > 0 && data && data->Mode().Value() == GameMode::Playing;
  };
  debug->OnSelectForceFeverModeAsObservable().Subscribe(lifeDisposables, [this, playing](engine::rx::Unit) {
    Harvest::GameData* data = GameData();
    // Ignored while fever is already running.
    if (!playing() || data->FeverData().IsOnFeverMode()) return;
    data->FeverData().SetFeverPoint(1000);
  });
  debug->OnSelectForceGetStarAsObservable().Subscribe(lifeDisposables, [this, playing](engine::rx::Unit) {
    Harvest::GameData* data = GameData();
    if (!playing() || data->Score().CurrentRank().Value() >= 3) return;
    // Taking the front is valid because playing() has just required a player count above zero. The
    // reference itself may still be empty, hence the test below.
    const TouchPlayer* first = playerController->List()->List().front().Get();
    if (!first) return;
    GameScore& score = data->Score();
    // Adds just what is missing to the next border: with a border of 500 and a total of 320 the
    // first player gets 180. The lower bound of 0 keeps a total already past the border from
    // costing points.
    score.AddScore(first->GamePlayerID(), std::max(0, score.GetNextScoreBorder() - score.GetTotalScore()));
  });
  debug->OnSelectForceTimeUpAsObservable().Subscribe(lifeDisposables, [this, playing](engine::rx::Unit) {
    if (playing()) GameData()->SetLeftTime(0);
  });
}

}  // namespace CorvatApp::Harvest
