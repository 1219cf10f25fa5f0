#pragma once
// Drives a play through its fixed chain of modes: Wait, HelperIntro, Ready,
// Playing, Finish, Result. It waits on the display's three presentations to
// leave HelperIntro, Ready and Finish, runs the play timer while Playing,
// and at Result writes the play into the progress and adds the result scene.
// It also preloads the stage's sounds and starts its music.

#include <functional>
#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/field/data/stage_data.h"

namespace CorvatApp {
class SimpleSceneLoader;
}

namespace CorvatApp::Harvest {

class GameData;
class GameDataSproutlingEffectData;
class GameUIPresenter;

class GameSequencer : public engine::Component {
 public:
  const GameDataSproutlingEffectData* helperData = nullptr;
  engine::Ref<SimpleSceneLoader> resultSceneLoader;
  std::vector<std::string> preloadListSE;

  // Once per stage scene: forgets the last result and runs the Result step at
  // every change to Result, across retries.
  void Initialize(GameData& gameData);
  // Every play: the waits on the presentations and the timer.
  void SetUp(GameData& gameData, const StageData& stageData, GameUIPresenter& uiPresenter);
  void StartGame(GameData& gameData);

  void GameHelperIntroProc(GameData& gameData, GameUIPresenter& uiPresenter);
  void GameReadyProc(GameData& gameData, GameUIPresenter& uiPresenter);
  // One frame of the timer: Finish is set before the time left reaches 0.
  static void GamePlayingProc(GameData& gameData, float deltaTime);
  void GameFinishProc(GameData& gameData, const StageData& stageData, GameUIPresenter& uiPresenter);

  // Energy, stage result, achievements, then the result scene.
  void ResultProc();
  void UnlockAchievementProc();

  void PreLoadSE();
  void PreLoadBGM(GameStageType stageType);
  void PlayBGM(GameStageType stageType);
  static const char* StageBGM(GameStageType stageType);

  // Where the number of assigned players comes from; without one, the player
  // assigner's count, and without an assigner the game data's player count.
  void SetPlayerCountSource(std::function<int()> source) { playerCount = std::move(source); }

  void OnDestroy() override;
  static void Describe(engine::Describer<GameSequencer>& d);

 private:
  GameData* gameData = nullptr;
  std::function<int()> playerCount;
  // The Result subscription, for the life of the component.
  engine::rx::Disposables sceneDisposables{this};
  // The current play's subscriptions.
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
