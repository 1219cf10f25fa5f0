#pragma once
// Initialises and sets up the stage's display in a fixed order, and is the
// mode chain's gateway to the three presentations that end the helper intro,
// the count-down and the play.

#include "engine/content/describe.h"
#include "engine/rx/observable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace CorvatApp {
class PauseEventPresenter;
}

namespace CorvatApp::Harvest {

class FeverGaugeView;
class FeverModeViewPresenter;
class GameCameraController;
class GameData;
class GamePresentationView;
class GameScoreView;
class HelperSproutlingEffectView;
class OrderCanvasGuideCreator;
class OrderListViewPresenter;
class PlayerController;
class RotateButtonView;
class SproutlingChallengeView;
class StageData;
class StageTimerUI;

class GameUIPresenter : public engine::Component {
 public:
  engine::Ref<GameCameraController> gameCamera;
  engine::Ref<StageTimerUI> timerView;
  engine::Ref<FeverGaugeView> feverGaugeView;
  engine::Ref<OrderListViewPresenter> orderListViewPresenter;
  engine::Ref<SproutlingChallengeView> sproutlingChallengeView;
  engine::Ref<GameScoreView> scoreView;
  engine::Ref<FeverModeViewPresenter> feverModeViewPresenter;
  engine::Ref<GamePresentationView> presentationView;
  engine::Ref<OrderCanvasGuideCreator> orderCanvasGuideCreator;
  engine::Ref<HelperSproutlingEffectView> helperEffectView;
  engine::Ref<RotateButtonView> rotateButtonView;
  engine::Ref<PauseEventPresenter> pauseEventPresenter;

  // Once per stage scene.
  void Initialize(GameData& gameData, PlayerController* playerController);
  // Every play.
  void SetUp(GameData& gameData, const StageData& stageData);

  engine::rx::Observable<engine::rx::Unit> PlayHelperIntro(GameData& gameData);
  engine::rx::Observable<engine::rx::Unit> PlayStartAnim(bool isChallengeMode);
  engine::rx::Observable<engine::rx::Unit> PlayFinishAnim();

  static void Describe(engine::Describer<GameUIPresenter>& d);
};

}  // namespace CorvatApp::Harvest
