#include "framework/menus/tips/tips_checker.h"

#include "framework/menus/tips/tips_manager.h"
#include "framework/menus/tips/tips_view.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/save/game_data_repository.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/transition_screen.h"

namespace CorvatApp {

namespace {

// The transition has finished, and what it did last was to uncover the screen.
bool IsUncovered() {
  TransitionScreen* transition = TransitionScreen::Instance();
  return !transition || (transition->finished() && transition->IsFadeIn());
}

}  // namespace

void TipsChecker::OnEnable() {
  if (isChecked) return;
  // A pass cut short by a disable starts again here, and takes up a window
  // that is still open instead of opening another.
  if (location == TipsLocation::Stage) {
    isFinished = false;
    StartRoutine(StageCheck());
  } else if (location == TipsLocation::Map) {
    isFinished = false;
    StartRoutine(MapCheck());
  }
}

bool TipsChecker::IsWindowGone() const {
  const TipsView* view = tipsView.Get();
  return !view || view->Object().IsDestroying();
}

engine::rx::Routine TipsChecker::StageCheck() {
  isFinished = false;
  co_await engine::rx::WaitUntil([] { return IsUncovered(); });
  if (!tipsView) {
    TipsManager* tips = TipsManager::Instance();
    GameStageHolder* stage = GameStageHolder::Instance();
    if (tips && stage) tipsView = tips->CheckDisplayStageTips(location, stage->CurrentStageIndex());
  }
  co_await engine::rx::WaitUntil([this] { return IsWindowGone(); });
  isChecked = true;
  isFinished = true;
}

engine::rx::Routine TipsChecker::MapCheck() {
  isFinished = false;
  co_await engine::rx::WaitUntil([this] {
    Harvest::PlayerAssigner* assigner = Harvest::PlayerAssigner::Instance();
    return IsUncovered() && SceneSequencer::IsBelongActiveScene(Object()) && assigner &&
           assigner->AssignedPlayerCount() > 0;
  });
  if (!tipsView) {
    TipsManager* tips = TipsManager::Instance();
    GameDataRepository* progress = GameDataRepository::Instance();
    if (tips && progress) {
      TipsItemListData::Flag used = TipsItemListData::Flag::None;
      tipsView = tips->CheckDisplayMapTips(location, progress->TipsFlag(), used);
      // Cleared and saved while the window is still open: leaving the map
      // now does not show the tip again.
      if (used != TipsItemListData::Flag::None) progress->RemoveTipsFlag(used);
    }
  }
  co_await engine::rx::WaitUntil([this] { return IsWindowGone(); });
  isChecked = true;
  isFinished = true;
}

void TipsChecker::Describe(engine::Describer<TipsChecker>& d) {
  d.Field("location", &TipsChecker::location);
  d.Field("tipsView", &TipsChecker::tipsView);
}

}  // namespace CorvatApp
