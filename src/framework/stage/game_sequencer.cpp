/*
 * Moves a play forward by reacting to changes of the game data's mode: a subscription made in
 * SetUp starts a presentation or the timer, and its end sets the next mode, which wakes the next
 * subscription. StartGame gives the first push, so it belongs after SetUp. Two subscription lists
 * keep lifetimes apart: one is emptied at every SetUp, the other holds the Result step from
 * Initialize on. That step has the play written to the repository before it adds the result scene.
 */
#include "framework/stage/game_sequencer.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/rx/frame.h"
#include "framework/achievement/achievement_service.h"
#include "framework/debug_game_data.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/save/game_data_repository.h"
#include "framework/scene_sequencer.h"
#include "framework/sound/bgm_player.h"
#include "framework/sound/se_player.h"
#include "framework/sound/sound_file_name_helper.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/game_ui_presenter.h"
#include "framework/stage/result/stage_result_writer.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"

namespace CorvatApp::Harvest {

namespace {
// Used by ResultProc when helperData is null, because the writer is handed a dereferenced object.
const GameDataSproutlingEffectData defaultHelperData;

engine::rx::Observable<GameMode> ModeBecomes(const GameData& gameData, GameMode mode) {
  return gameData.Mode().Changes().Where([mode](GameMode m) { return m == mode; });
}
}  // namespace

void GameSequencer::Describe(engine::Describer<GameSequencer>& d) {
  d.Field("helperData", &GameSequencer::helperData).Required();
  d.Field("resultSceneLoader", &GameSequencer::resultSceneLoader);
  d.Field("preloadListSE", &GameSequencer::preloadListSE);
}

void GameSequencer::OnDestroy() {
  disposables.Clear();
  sceneDisposables.Clear();
}

void GameSequencer::Initialize(GameData& data) {
  // Clearing first keeps a second call from leaving two Result subscriptions, which would write
  // the result and add the result scene twice for one play.
  sceneDisposables.Clear();
  gameData = &data;
  if (GameDataRepository* repository = GameDataRepository::Instance()) repository->ResetResultData();
  ModeBecomes(data, GameMode::Result).Subscribe(sceneDisposables, [this](GameMode) { ResultProc(); });
}

void GameSequencer::SetUp(GameData& data, const StageData& stageData, GameUIPresenter& uiPresenter) {
  // Also drops a presentation wait still pending from an abandoned play, which would otherwise
  // push the new play into its next mode. The game data and stage data are captured by reference
  // below, so they must outlive these subscriptions.
  disposables.Clear();
  gameData = &data;
  // The callbacks hold this Ref and look the presenter up when they run; if it is gone by then,
  // the step does nothing and the mode stays where it is.
  const engine::Ref<GameUIPresenter> ui(&uiPresenter);
  ModeBecomes(data, GameMode::HelperIntro).Subscribe(disposables, [this, &data, ui](GameMode) {
    if (GameUIPresenter* p = ui.Get()) GameHelperIntroProc(data, *p);
  });
  ModeBecomes(data, GameMode::Ready).Subscribe(disposables, [this, &data, ui](GameMode) {
    if (GameUIPresenter* p = ui.Get()) GameReadyProc(data, *p);
  });
  engine::rx::EveryUpdate()
      .Where([&data](engine::rx::Unit) {
        // Looked up every frame, so switching the debug flag takes effect in the middle of a play.
        // The timer also stands still in every fever mode but Normal.
        const DebugGameData* debug = DebugGameData::Instance();
        return !(debug && debug->IsIgnoreTimer()) && data.Mode().Value() == GameMode::Playing &&
               data.FeverData().FeverMode().Value() == FeverModeData::Mode::Normal;
      })
      .Subscribe(disposables, [&data](engine::rx::Unit) { GamePlayingProc(data, engine::Time::Delta()); });
  ModeBecomes(data, GameMode::Finish).Subscribe(disposables, [this, &data, &stageData, ui](GameMode) {
    if (GameUIPresenter* p = ui.Get()) GameFinishProc(data, stageData, *p);
  });
}

void GameSequencer::StartGame(GameData& data) {
  data.SetGameMode(GameMode::HelperIntro);
}

void GameSequencer::GameHelperIntroProc(GameData& data, GameUIPresenter& uiPresenter) {
  // First() takes a single emission, so Ready is set once even if the presentation stream emits
  // again.
  uiPresenter.PlayHelperIntro(data).First().Subscribe(disposables,
                                                      [&data](engine::rx::Unit) { data.SetGameMode(GameMode::Ready); });
}

void GameSequencer::GameReadyProc(GameData& data, GameUIPresenter& uiPresenter) {
  uiPresenter.PlayStartAnim(data.IsChallengeMode()).First().Subscribe(disposables, [&data](engine::rx::Unit) {
    data.SetGameMode(GameMode::Playing);
  });
}

void GameSequencer::GamePlayingProc(GameData& data, float deltaTime) {
  float t = data.GameLeftTime().Value() - deltaTime;
  // With 0.5 s left and a frame of 0.016 s, 0.484 is stored and the mode stays. With 0.01 s left,
  // t becomes -0.006, Finish is set and 0 is stored. The filter in SetUp then no longer sees
  // Playing, so later frames don't set Finish again.
  if (t <= 0) {
    data.SetGameMode(GameMode::Finish);
    t = 0;
  }
  data.SetLeftTime(t);
}

void GameSequencer::GameFinishProc(GameData& data, const StageData&, GameUIPresenter& uiPresenter) {
  uiPresenter.PlayFinishAnim().First().Subscribe(disposables,
                                                 [&data](engine::rx::Unit) { data.SetGameMode(GameMode::Result); });
}

void GameSequencer::ResultProc() {
  // Null until Initialize or SetUp has run.
  if (!gameData) return;
  GameDataRepository* repository = GameDataRepository::Instance();
  SimpleSceneLoader* loader = resultSceneLoader.Get();
  if (!repository) {
    // The result screen still comes, so that the stage never stands still.
    engine::Log::Error("GameSequencer: no progress repository; the result is not written");
    if (loader) loader->AddScene();
    return;
  }
  StageResultWriter::Play play;
  if (const GameStageHolder* holder = GameStageHolder::Instance()) play.stageIndex = holder->CurrentStageIndex();
  // A source that is set wins even when it returns 0; the fallbacks are tried only when there is
  // no source.
  if (playerCount) {
    play.playerNum = playerCount();
  } else if (const PlayerAssigner* assigner = PlayerAssigner::Instance()) {
    play.playerNum = assigner->AssignedPlayerCount();
  } else {
    play.playerNum = gameData->PlayerCount();
  }
  // The write comes before the achievements, because that check is given only the repository and
  // not the play itself.
  StageResultWriter::Write(*gameData, play, helperData ? *helperData : defaultHelperData, *repository, nullptr);
  UnlockAchievementProc();
  if (loader) loader->AddScene();
}

void GameSequencer::UnlockAchievementProc() {
  GameDataRepository* repository = GameDataRepository::Instance();
  AchievementService* achievements = AchievementService::Instance();
  if (repository && achievements) StageResultWriter::UnlockAchievementProc(*repository, *achievements);
}

void GameSequencer::PreLoadSE() {
  SEPlayer* se = SEPlayer::Instance();
  if (!se) return;
  for (const std::string& name : preloadListSE)
    se->LoadAudioClip(name);
}

// Both PreLoadBGM and PlayBGM choose the clip here, so the one loaded is the one played. A stage
// type without a case of its own gets the farm music.
const char* GameSequencer::StageBGM(GameStageType stageType) {
  switch (stageType) {
    case GameStageType::Beach: return SoundFileNameHelper::GameBeachBGM;
    case GameStageType::Underground: return SoundFileNameHelper::GameUndergroundBGM;
    case GameStageType::Sky: return SoundFileNameHelper::GamSkyBGM;
    default: return SoundFileNameHelper::GameFarmBGM;
  }
}

void GameSequencer::PreLoadBGM(GameStageType stageType) {
  BGMPlayer* bgm = BGMPlayer::Instance();
  if (!bgm) return;
  // These two are loaded whatever the stage type; only the third clip depends on it.
  bgm->LoadAudioClip(SoundFileNameHelper::GameFeverModeBGM);
  bgm->LoadAudioClip(SoundFileNameHelper::GameTimerAlertBGM);
  bgm->LoadAudioClip(StageBGM(stageType));
}

void GameSequencer::PlayBGM(GameStageType stageType) {
  if (BGMPlayer* bgm = BGMPlayer::Instance()) bgm->Play(StageBGM(stageType), 0, 0.5f, 0, true);
}

}  // namespace CorvatApp::Harvest
