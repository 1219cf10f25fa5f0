/*
 * Fans the scene's one-time initialisation and each play's set-up out to the display components,
 * then passes on the presentation streams that the mode chain waits for. Initialize has to come
 * before the first SetUp, and SetUp before a presentation is asked for. It keeps no play state of
 * its own; the components get the game data handed to them.
 */
#include "framework/stage/game_ui_presenter.h"

#include "framework/menus/pause/pause_event_presenter.h"
#include "framework/stage/display/challenge/challenge_views.h"
#include "framework/stage/display/fever/fever_gauge_view.h"
#include "framework/stage/display/fever/fever_mode_view.h"
#include "framework/stage/display/helpers/helper_sproutling_effect_view.h"
#include "framework/stage/display/orders/order_list_view_presenter.h"
#include "framework/stage/display/presentation/game_camera_controller.h"
#include "framework/stage/display/presentation/game_presentation_view.h"
#include "framework/stage/display/presentation/rotate_button_view.h"
#include "framework/stage/display/score/game_score_view.h"
#include "framework/stage/display/timer/stage_timer_ui.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {

// Each reference is required because the methods below use them without a null check.
void GameUIPresenter::Describe(engine::Describer<GameUIPresenter>& d) {
  d.Field("gameCamera", &GameUIPresenter::gameCamera).Required();
  d.Field("timerView", &GameUIPresenter::timerView).Required();
  d.Field("feverGaugeView", &GameUIPresenter::feverGaugeView).Required();
  d.Field("orderListViewPresenter", &GameUIPresenter::orderListViewPresenter).Required();
  d.Field("sproutlingChallengeView", &GameUIPresenter::sproutlingChallengeView).Required();
  d.Field("scoreView", &GameUIPresenter::scoreView).Required();
  d.Field("feverModeViewPresenter", &GameUIPresenter::feverModeViewPresenter).Required();
  d.Field("presentationView", &GameUIPresenter::presentationView).Required();
  d.Field("orderCanvasGuideCreator", &GameUIPresenter::orderCanvasGuideCreator).Required();
  d.Field("helperEffectView", &GameUIPresenter::helperEffectView).Required();
  d.Field("rotateButtonView", &GameUIPresenter::rotateButtonView).Required();
  d.Field("pauseEventPresenter", &GameUIPresenter::pauseEventPresenter).Required();
}

// The order list, the fever display and the rotate button also get the player controller. The
// guide creator and the helper effect view have no step here; they are prepared in SetUp alone.
void GameUIPresenter::Initialize(GameData& gameData, PlayerController* playerController) {
  gameCamera->Initialize(gameData);
  timerView->Initialize(gameData);
  feverGaugeView->Initialize(gameData);
  scoreView->Initialize(gameData);
  orderListViewPresenter->Initialize(gameData, playerController);
  feverModeViewPresenter->Initialize(gameData, playerController);
  presentationView->Initialize(gameData);
  sproutlingChallengeView->Initialize();
  rotateButtonView->Initialize(gameData, playerController);
  pauseEventPresenter->Initialize(gameData);
}

// Runs again at every retry, so whatever a component does here must bear repeating. The timer, the
// rotate button and the pause presenter get no call per play from here.
void GameUIPresenter::SetUp(GameData& gameData, const StageData&) {
  gameCamera->SetUp();
  orderListViewPresenter->SetUp(gameData);
  scoreView->SetUp(gameData);
  sproutlingChallengeView->SetUp(gameData);
  feverModeViewPresenter->SetUp(gameData);
  presentationView->SetUp(gameData);
  orderCanvasGuideCreator->SetUp();
  feverGaugeView->SetUp();
  // Reads the effect flags at this moment, so they must be in the game data before SetUp;
  // PlayHelperIntro later uses the same view.
  helperEffectView->SetUp(gameData.SproutlingEffectFlags());
}

// The sequencer sets Ready on the first emission of this stream, so one that never emits would
// hold the play in the helper intro.
engine::rx::Observable<engine::rx::Unit> GameUIPresenter::PlayHelperIntro(GameData& gameData) {
  return helperEffectView->PlayHelperIntro(gameData);
}

engine::rx::Observable<engine::rx::Unit> GameUIPresenter::PlayStartAnim(bool isChallengeMode) {
  return presentationView->PlayReadyGoAnim(isChallengeMode);
}

engine::rx::Observable<engine::rx::Unit> GameUIPresenter::PlayFinishAnim() {
  // The first emission moves the play from Finish to Result.
  return presentationView->PlayFinishAnim();
}

}  // namespace CorvatApp::Harvest
