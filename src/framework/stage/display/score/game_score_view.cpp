/*
 * Shows the total score as a number and as a row of gauges, one per rank, and passes set-up on to
 * the rank stars. Every score change redraws both number and gauges from the model, so no score is
 * stored here. The stars are not part of that redraw; their view listens to the rank itself.
 */
#include "framework/stage/display/score/game_score_view.h"

#include <algorithm>
#include <string>

#include "framework/stage/display/score/game_score_rank_view.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {

void GameScoreGaugeView::Describe(engine::Describer<GameScoreGaugeView>& d) {
  d.Field("gaugeList", &GameScoreGaugeView::gaugeList);
}

void GameScoreGaugeView::UpdateGauge(const GameData& gameData) {
  const GameScore& score = gameData.Score();
  const int current = score.GetCurrentSocreBorder();
  // Both values count from the border of the current rank. With borders at 1000 and 3000 and a
  // total of 1500, the gauge gets 500 of 2000 and is a quarter full.
  SetGauge(score.CurrentRank().Value(), score.GetTotalScore() - current, score.GetNextScoreBorder() - current);
}

void GameScoreGaugeView::SetGauge(int rank, int current, int max) {
  ClearGauge();
  // At rank 1 gauge 0 is full and gauge 1 partial. Once the rank reaches the number of gauges no
  // index equals it, so all are full; an empty list gives -1 and the loop does not run.
  const int last = std::min(rank, static_cast<int>(gaugeList.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    engine::ui::Image* gauge = gaugeList[static_cast<std::size_t>(i)].Get();
    if (!gauge) continue;
    float fill = 1;
    // Equal borders give a max of 0, which is replaced by 1 to avoid dividing by zero; the clamp
    // below then keeps the result in range.
    if (i == rank) fill = static_cast<float>(current) / static_cast<float>(max == 0 ? 1 : max);
    gauge->fillAmount = std::clamp(fill, 0.0f, 1.0f);
  }
}

void GameScoreGaugeView::ClearGauge() {
  for (auto& g : gaugeList) {
    engine::ui::Image* gauge = g.Get();
    if (!gauge) continue;
    gauge->fillAmount = 0;
  }
}

void GameScoreView::Describe(engine::Describer<GameScoreView>& d) {
  d.Field("rankView", &GameScoreView::rankView).Required();
  d.Field("gaugeView", &GameScoreView::gaugeView).Required();
  d.Field("counter", &GameScoreView::counter).Required();
}

void GameScoreView::Initialize(GameData& gameData) {
  // The model outlives the views of its stage scene.
  GameData* data = &gameData;
  gameData.Score().OnScoreChanged().Subscribe(Lifetime(), [this, data](const PlayerScore&) { UpdateScore(*data); });
  if (GameScoreRankView* rank = rankView.Get()) rank->Initialize(gameData);
}

void GameScoreView::SetUp(GameData& gameData) {
  if (GameScoreRankView* rank = rankView.Get()) rank->SetUp();
  // Drawn directly, since the subscription only answers changes.
  UpdateScore(gameData);
}

void GameScoreView::UpdateScore(const GameData& gameData) {
  SetScore(gameData.Score().GetTotalScore());
  if (GameScoreGaugeView* gauge = gaugeView.Get()) gauge->UpdateGauge(gameData);
}

void GameScoreView::SetScore(int score) {
  if (engine::ui::Text* text = counter.Get()) text->text = std::to_string(score);
}

}  // namespace CorvatApp::Harvest
