// Points by result type as floored single-precision products, star borders
// and the caps of the score.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "framework/stage/score/game_score.h"
#include "framework/stage/score/game_score_updater.h"
#include "framework/stage/tuning/game_data_score_data.h"
#include "stage_fixture.h"
#include "support/engine_fixture.h"

namespace {

using namespace stage_test;
using R = HarvestResultType;

// Builds a block whose delivery has already been judged, so that the conversion to points can be
// tested without orders or a running game. The rank sets the item count through CalcHarvestCount,
// and the result type is written in afterwards, so it can be paired freely with the fever flag.
HarvestItemData Delivered(const FieldItemData* item, int rank, R type, bool onFever = false) {
  HarvestItemData h(item, rank, 0, true);
  h.resultData = std::make_shared<HarvestResultData>(GameOrderHolder::CalcHarvestCount(rank), onFever);
  h.resultData->resultType = type;
  return h;
}

// The conversion methods need only the two tables, so the updater gets no game here. The one test
// that follows real deliveries calls the updater's own SetUp itself.
class ScoreUpdater : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    updater = &engine::SceneObject::Create("Score").AddComponent<GameScoreUpdater>();
    // The updater holds pointers to the fixture's tables, so a test can still change scoreData or
    // units afterwards and the next conversion uses the new values.
    updater->scoreData = &scoreData;
    updater->scoreUnitData = &units;
  }
  // Must stay declared above the kinds and items: their initializers call it, and members are
  // initialized in declaration order.
  Book book;
  const FieldItemTypeData* tomato = book.Kind(ItemType::Crop);
  const FieldItemTypeData* tuna = book.Kind(ItemType::FishTank);
  const FieldItemData* tomatoItem = book.Item(tomato);
  const FieldItemData* tunaItem = book.Item(tuna);
  GameDataScoreData scoreData;
  GameDataScoreUnitData units;
  GameScoreUpdater* updater = nullptr;
};

TEST_F(ScoreUpdater, PointsOfWorkedCases) {
  struct Case {
    int rank;
    R type;
    bool onFever;
    int points;
  };
  // Ranks 2 and 3 hold 6 and 18 items at 100 points each. OneShot at rank 2 gives 6 x 100 x 1.5 =
  // 900, OneShotOver at rank 3 gives 18 x 100 x 2 = 3600, and OutOfOrder pays a tenth. In fever an
  // OutOfOrder block earns the same 900 as a Default one, so the tenth does not apply there.
  const Case cases[] = {
      {2, R::Default, false, 600},    {2, R::OneShot, false, 900},   {2, R::OutOfOrder, false, 60},
      {2, R::Default, true, 900},     {2, R::OutOfOrder, true, 900}, {3, R::OneShotOver, false, 3600},
      {3, R::Over, false, 2700},      {1, R::OutOfOrder, false, 10}, {2, R::None, false, 0},
      {4, R::OutOfOrder, false, 400}, {5, R::OneShot, false, 11250},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(updater->ConvertToScore(Delivered(tomatoItem, c.rank, c.type, c.onFever)), c.points)
        << "rank " << c.rank << " type " << static_cast<int>(c.type) << (c.onFever ? " in fever" : "");
  }
}

TEST_F(ScoreUpdater, TheProductIsFormedInSinglePrecisionBeforeFlooring) {
  // With 0.7: one item at 100 points is 70 in single precision (69 when the
  // factor is widened to double), and 18 items at 30 points are 377 (378 in
  // decimal arithmetic).
  scoreData.powerOutOfOrder = 0.7f;
  units.scoreUnitDataList = {{tuna, 30}};
  EXPECT_EQ(updater->ConvertToScore(Delivered(tomatoItem, 1, R::OutOfOrder)), 70);
  // This also fixes the order of the factors. 18 x 0.7f rounds to about 12.5999994, and times 30
  // that stays just under 378. Taking 30 x 0.7f first would round to 21 and end at 378.
  EXPECT_EQ(updater->ConvertToScore(Delivered(tunaItem, 3, R::OutOfOrder)), 377);
}

TEST_F(ScoreUpdater, KindsTakeTheirOwnUnitAndChallengesPayTwiceTheItems) {
  // Only tuna is listed, so tomato falls back to 100 points.
  units.scoreUnitDataList = {{tuna, 250}};
  EXPECT_EQ(updater->GetScoreUnit(tuna), 250);
  EXPECT_EQ(updater->GetScoreUnit(tomato), 100);
  EXPECT_EQ(updater->ConvertToScore(Delivered(tunaItem, 2, R::Default)), 1500);
  // Sizes 2 to 5 hold 6, 18, 40 and 75 items, so size 2 pays 6 x 100 x 2 = 1200.
  const int rewards[] = {1200, 3600, 8000, 15000};
  for (int size = 2; size <= 5; ++size)
    EXPECT_EQ(updater->ConvertToChallengeScore(tomato, GameOrderHolder::CalcHarvestCount(size)), rewards[size - 2]);
}

TEST_F(ScoreUpdater, ScoresDeliveriesInPlayAndFinishForTheHarvestingPlayerExceptIgnoredItems) {
  // The order wants 100 tomatoes, while the seven blocks below bring 7 x 6 = 42. It is never
  // filled, so the result type stays the same from one delivery to the next.
  auto& orders = book.Orders({{tomato, 100}});
  StageData stage = MakeStage(orders, {100000, 200000, 300000});
  GameData game;
  game.SetUp(stage, 2);
  game.Order().GameOrder().ChangeDeck(1);
  game.Order().GameOrder().SetNextOrder(0);
  // A second item of the same kind as tomatoItem, which shows that the ignore list goes by item
  // and not by kind.
  const FieldItemData* stone = book.Item(tomato);
  scoreData.ignoreItemList = {stone};
  updater->SetUp(game);

  const std::pair<GameMode, int> modes[] = {{GameMode::Wait, 0},     {GameMode::HelperIntro, 0},
                                            {GameMode::Ready, 0},    {GameMode::Playing, 600},
                                            {GameMode::Finish, 600}, {GameMode::Result, 0}};
  // Running total over the modes: it stays 0 up to Ready, is 600 after Playing and 1200 after
  // Finish, and Result adds nothing.
  int expected = 0;
  for (auto [mode, points] : modes) {
    game.SetGameMode(mode);
    Harvest(game.Order(), {Block(tomatoItem, 2, 1)});
    expected += points;
    EXPECT_EQ(game.Score().GetScore(1), expected) << "mode " << static_cast<int>(mode);
  }
  game.SetGameMode(GameMode::Playing);
  auto ignored = Harvest(game.Order(), {Block(stone, 2, 1)});
  EXPECT_EQ(game.Score().GetScore(1), expected);
  EXPECT_EQ(ignored[0]->resultData->Order(), game.Order().GameOrder().CurrentOrder().orders[0])
      << "an ignored item still counts for the orders";
  EXPECT_EQ(game.Score().GetScore(0), 0);
}

TEST(ScoreRank, BordersRaiseTheRankOneAnnouncedStepAtATimeBeforeTheScore) {
  Book book;
  auto& orders = book.Orders({{book.Kind(ItemType::Crop), 1}});
  StageData stage = MakeStage(orders);
  GameScore score;
  score.SetUp(stage, 1);
  std::vector<std::string> heard;
  auto rank = score.CurrentRank().Changes().Subscribe([&](int r) { heard.push_back("rank " + std::to_string(r)); });
  auto points = score.OnScoreChanged().Subscribe(
      [&](const PlayerScore& p) { heard.push_back("score " + std::to_string(p.Score)); });

  score.AddScore(0, 2500);
  // 2500 passes the borders at 1000 and 2000 in one go, yet both ranks are reported, and before
  // the score. Subscribing by itself reports nothing, or "rank 0" would come first.
  EXPECT_EQ(heard, (std::vector<std::string>{"rank 1", "rank 2", "score 2500"}));
  EXPECT_EQ(score.NextRank(), 3);
  // Borders compare the sum of all players: 2500 + 499 = 2999 is one short, and the next point
  // reaches 3000 exactly, which is enough.
  score.AddScore(1, 499);
  EXPECT_EQ(score.CurrentRank().Value(), 2);
  score.AddScore(1, 1);
  EXPECT_EQ(score.CurrentRank().Value(), 3);
  EXPECT_EQ(score.NextRank(), 3);
  EXPECT_TRUE(score.IsRankMax());
  score.AddScore(1, 100000);
  EXPECT_EQ(score.CurrentRank().Value(), 3);
  EXPECT_EQ(score.GetTotalScore(), 103000);

  score.SetUp(stage, 1);
  EXPECT_EQ(score.CurrentRank().Value(), 0) << "a new play starts without stars";
  EXPECT_EQ(score.GetTotalScore(), 0);
}

TEST(ScoreRank, BordersByRankAndPlayerCountFactor) {
  Book book;
  auto& orders = book.Orders({{book.Kind(ItemType::Crop), 1}});
  StageData stage = MakeStage(orders, {1000, 2000, 3001});
  stage.multiplierData.threePlayerScoreMultiplier = 1.5f;
  struct Case {
    int rank;
    float factor;
    int border;
  };
  // Ranks below 1 have border 0 and ranks above 3 use the third. Halves go up: 3001 x 1.5 = 4501.5
  // gives 4502, and 1500.5 gives 1501, which rounding to even would make 1500.
  const Case cases[] = {{-1, 1, 0},   {0, 1, 0},    {1, 1, 1000},    {2, 1, 2000},   {3, 1, 3001},
                        {4, 1, 3001}, {1, 2, 2000}, {3, 1.5f, 4502}, {3, 0.5f, 1501}};
  for (const auto& c : cases)
    EXPECT_EQ(GameScoreUtility::GetScoreBorder(stage, c.rank, c.factor), c.border) << c.rank << " x " << c.factor;

  GameScore score;
  score.SetUp(stage, 2);
  // Two players double the first border of 1000 by the default multiplier.
  EXPECT_EQ(score.GetNextScoreBorder(), 2000);
  score.AddScore(0, 1999);
  EXPECT_EQ(score.CurrentRank().Value(), 0);
  score.AddScore(1, 1);
  EXPECT_EQ(score.CurrentRank().Value(), 1);
  EXPECT_EQ(score.GetCurrentSocreBorder(), 2000);
  score.SetUp(stage, 3);
  EXPECT_EQ(score.ScoreMultiplier(), 1.5f);
}

TEST(ScoreRank, ScoresStopAtTheirCap) {
  Book book;
  auto& orders = book.Orders({{book.Kind(ItemType::Crop), 1}});
  StageData stage = MakeStage(orders);
  GameScore score;
  score.SetUp(stage, 4);
  score.AddScore(0, 99999990);
  score.AddScore(0, 20);
  EXPECT_EQ(score.GetScore(0), PlayerScore::ScoreMax);
  // The score already stands at its cap, so a plain int addition would overflow before any
  // comparison with the cap.
  score.AddScore(0, 2147483647);
  EXPECT_EQ(score.GetScore(0), PlayerScore::ScoreMax) << "no wrap round past the largest int";
  score.AddScore(1, 5);
  EXPECT_EQ(score.GetTotalScore(), GameScore::TotalScoreMax);
  // Setting up for four players creates no entries; a player gets one with the first points, so
  // player 2 reads as 0 and has no data.
  EXPECT_EQ(score.GetScore(2), 0);
  EXPECT_EQ(score.GetData(2), nullptr);
  ASSERT_EQ(score.ScoreList().size(), 2u);
  EXPECT_EQ(score.ScoreList()[1]->PlayerID, 1);
}

}  // namespace
