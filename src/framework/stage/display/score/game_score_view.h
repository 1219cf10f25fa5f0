#pragma once
// The stage's score on the display canvas: the total as a number, a gauge of
// the way to the next star border, and the rank stars (game_score_rank_view.h).

#include <vector>

#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace CorvatApp::Harvest {

class GameData;
class GameScoreRankView;

// One fill image per star: gauge i leads to star i + 1.
class GameScoreGaugeView : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Image>> gaugeList;

  void UpdateGauge(const GameData& gameData);
  // The gauges of the stars won are full, the one of the next star shows
  // current / max (max 0 counts as 1), those beyond are empty.
  void SetGauge(int rank, int current, int max);
  void ClearGauge();

  // Empty until the first score is shown.
  void OnCreate() override { ClearGauge(); }

  static void Describe(engine::Describer<GameScoreGaugeView>& d);
};

class GameScoreView : public engine::Component {
 public:
  engine::Ref<GameScoreRankView> rankView;
  engine::Ref<GameScoreGaugeView> gaugeView;
  engine::Ref<engine::ui::Text> counter;

  // Once per stage scene: follows every change of score from here on.
  void Initialize(GameData& gameData);
  // Every play.
  void SetUp(GameData& gameData);
  void UpdateScore(const GameData& gameData);
  void SetScore(int score);

  static void Describe(engine::Describer<GameScoreView>& d);
};

}  // namespace CorvatApp::Harvest
