#pragma once
// The root of the stage scene: the one component that knows all the others.
// When the scene starts it initialises every stage component once and sets
// up a play; a retry from the pause menu sets up a new play in the same
// scene. It also runs the stage music and, in development builds, the three
// cheat buttons.

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace CorvatApp {
class TipsChecker;
}

namespace CorvatApp::Harvest {

class FeverModeController;
class GameChallengeOrderUpdater;
class GameData;
class GameDataPresenter;
class GameEffectPoolHolder;
class GameOrderUpdater;
class GameScoreUpdater;
class GameSequencer;
class GameUIPresenter;
class PanelEdgeIconDataHolder;
class PlayerController;
class Stage;

class GamePresenter : public engine::Component {
 public:
  engine::Ref<GameDataPresenter> gameDataPresenter;
  engine::Ref<PlayerController> playerController;
  engine::Ref<Stage> stage;
  engine::Ref<GameUIPresenter> uiPresenter;
  engine::Ref<GameSequencer> gameSequencer;
  engine::Ref<GameOrderUpdater> orderUpdater;
  engine::Ref<GameChallengeOrderUpdater> challengeOrderUpdater;
  engine::Ref<FeverModeController> feverController;
  engine::Ref<GameScoreUpdater> scoreUpdater;
  engine::Ref<GameEffectPoolHolder> effectPoolHolder;
  engine::Ref<PanelEdgeIconDataHolder> panelEdgeDataHolder;
  engine::Ref<TipsChecker> tipsChecker;

  Harvest::GameData* GameData() const;

  // Once per scene.
  void Initialize();
  // Every play: the first at start, then one at every retry.
  void SetUp();
  void PlayBGM();

  void OnStart() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<GamePresenter>& d);

 private:
  void WaitStartGame();
  void SubscribeCheats();

  // The current play's subscriptions, presentations and start wait.
  engine::rx::Disposables disposables{this};
  // For the life of the component: the cheats and the retry.
  engine::rx::Disposables lifeDisposables{this};
};

}  // namespace CorvatApp::Harvest
