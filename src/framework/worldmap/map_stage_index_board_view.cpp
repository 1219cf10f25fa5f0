/*
 * Keeps the sign's texts and its slide in step with the entry point it is given. The update
 * methods compare with what is already shown and write only on a change, so they can be called
 * every frame. On start a routine waits until the transition and the loading are over, then slides
 * in the index board and the score board.
 */
#include "framework/worldmap/map_stage_index_board_view.h"

#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "framework/presentation/tween_animator.h"
#include "framework/save/game_data_repository.h"
#include "framework/scene_sequencer.h"
#include "framework/text/localized_setters.h"
#include "framework/transition_screen.h"
#include "framework/worldmap/map_stage_entry_point.h"

namespace CorvatApp::Harvest {

void MapStageIndexBoardView::UpdateStageFieldText(MapFieldType fieldType) {
  std::string id = GetStageFieldText(fieldType);
  if (id == shownCaption) return;  // once per change, not once per frame
  shownCaption = id;
  if (LocalizedTextSetter* t = stageText.Get()) t->ReplaceTextId(id);
}

std::string MapStageIndexBoardView::GetStageIndexText(const MapStageEntryPoint& point) {
  return StageIndexText(point.MapIndex(), point.DisplayedMapIndex(), point.MapProgress(), point.IsWarp());
}

void MapStageIndexBoardView::UpdateStageIndexText(const MapStageEntryPoint& point) {
  if (engine::ui::Text* t = stageIndexText.Get()) {
    std::string s = GetStageIndexText(point);
    if (t->text != s) t->text = std::move(s);
  }
}

void MapStageIndexBoardView::UpdateHighScoreText(const MapStageEntryPoint& point, int playerNum) {
  engine::ui::Text* t = highScoreText.Get();
  if (!t) return;
  // Stays empty, and so blanks the text, for a warp, for no players, and for a stage or player
  // count without a record. Scores are kept by stage, then by player count: stage 7 with 2 players
  // reads HighScore()[6].highScore[1].
  std::string s;
  GameDataRepository* progress = GameDataRepository::Instance();
  const int stage = point.StageIndex();
  if (playerNum >= 1 && !point.IsWarp() && progress && stage >= 1 &&
      stage <= static_cast<int>(progress->HighScore().size())) {
    const auto& scores = progress->HighScore()[stage - 1].highScore;
    if (playerNum <= static_cast<int>(scores.size())) s = fmt::format("{}", scores[playerNum - 1]);
  }
  if (t->text != s) t->text = std::move(s);
}

void MapStageIndexBoardView::ShowHideStageIndexBoard(bool isShow) {
  // Without this check a caller repeating the same wish would restart the tween each time.
  if (isShow == isStageIndexBoardShowing) return;
  isStageIndexBoardShowing = isShow;
  if (engine::SceneObject* board = stageIndexBoard.Get())
    if (auto* animator = board->GetComponent<TweenAnimator>()) animator->PlayTween(isShow ? "Show" : "Hide", 0);
}

void MapStageIndexBoardView::OnStart() {
  StartRoutine(ShowWhenUncovered());
}

engine::rx::Routine MapStageIndexBoardView::ShowWhenUncovered() {
  co_await engine::rx::WaitUntil([] {
    TransitionScreen* transition = TransitionScreen::Instance();
    SceneSequencer* sequencer = SceneSequencer::Instance();
    // A transition screen or sequencer that does not exist counts as finished, so the sign still
    // appears when the scene runs without them.
    return (!transition || transition->finished()) && (!sequencer || !sequencer->IsLoading());
  });
  ShowHideStageIndexBoard(true);
  // The score board is played directly and has no flag of its own, so ShowHideStageIndexBoard
  // later moves only the index board.
  if (engine::SceneObject* board = hightScoreBoard.Get())
    for (TweenAnimator* a : board->GetComponentsInChildren<TweenAnimator>(true))
      a->PlayTween("Show", 0.2f);
}

void MapStageIndexBoardView::Describe(engine::Describer<MapStageIndexBoardView>& d) {
  d.Field("stageText", &MapStageIndexBoardView::stageText);
  d.Field("stageIndexText", &MapStageIndexBoardView::stageIndexText);
  d.Field("highScoreText", &MapStageIndexBoardView::highScoreText);
  d.Field("stageIndexBoard", &MapStageIndexBoardView::stageIndexBoard);
  d.Field("hightScoreBoard", &MapStageIndexBoardView::hightScoreBoard);
}

}  // namespace CorvatApp::Harvest
