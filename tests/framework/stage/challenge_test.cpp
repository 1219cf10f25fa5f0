// Challenge orders: the lottery, the sizes drawn, success and failure, and
// when the cycle runs.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "framework/stage/challenge/game_challenge_order_updater.h"
#include "framework/stage/score/game_score_updater.h"
#include "framework/stage/tuning/game_data_score_data.h"
#include "stage_fixture.h"
#include "support/engine_fixture.h"

namespace {

using namespace stage_test;
using State = GameChallengeOrderData::State;
using Result = GameChallengeOrderData::Result;
using Updater = GameChallengeOrderUpdater;

// Turns a list of weights into size entries by position, starting at size 2. Sizes({0, 1})
// therefore gives size 2 no weight and size 3 all of it.
SproutlingChallengeData Sizes(std::vector<float> rates) {
  SproutlingChallengeData d;
  for (std::size_t i = 0; i < rates.size(); ++i)
    d.sizeDataList.push_back({static_cast<int>(i) + 2, rates[i]});
  return d;
}

TEST(ChallengeLottery, PassesWhenTheRollIsAtMostTheProbability) {
  SproutlingChallengeData d;
  // The comparison includes equality, so a probability of 0 still passes on a roll of exactly 0.
  const std::tuple<float, float, bool> cases[] = {{0, 0, true},        {0, 0.001f, false}, {50, 50, true},
                                                  {50, 50.01f, false}, {100, 100, true},   {100, 0, true}};
  for (auto [probability, roll, passes] : cases) {
    d.SetChallengeLotProbability(probability);
    EXPECT_EQ(Updater::LotteryChallenge(d, roll), passes) << probability << " / " << roll;
  }
  // The setter clamps to the range 0 to 100.
  d.SetChallengeLotProbability(140);
  EXPECT_EQ(d.ChallengeLotProbability(), 100);
  d.SetChallengeLotProbability(-3);
  EXPECT_EQ(d.ChallengeLotProbability(), 0);
}

using ChallengeDraw = testing_support::EngineTest;

TEST_F(ChallengeDraw, SizesByWeight) {
  const SproutlingChallengeData d = Sizes({0, 1, 0, 1});
  // The roll is placed on the running sum of the weights. Sizes 2 to 5 weigh 0, 1, 0 and 1, so
  // size 3 covers rolls from 0 up to but not including 1, and size 5 covers 1 to 2. Size 2 is not
  // drawn even on a roll of 0, and a roll equal to the total still yields the last size.
  const std::pair<float, int> cases[] = {{0, 3}, {0.5f, 3}, {0.999f, 3}, {1, 5}, {1.5f, 5}, {2, 5}};
  for (auto [roll, size] : cases)
    EXPECT_EQ(Updater::LotterySize(d, roll), size) << roll;
  // Without a given roll the method makes its own, so the test can check only that sizes without
  // weight stay out.
  for (int i = 0; i < 200; ++i) {
    const int size = Updater::LotterySize(d);
    EXPECT_TRUE(size == 3 || size == 5) << size;
  }
}

TEST(ChallengeData, CopyWithAllSizesPlacesEachSizeAndDropsZeroRates) {
  SproutlingChallengeData d;
  d.sizeDataList = {{4, 2}, {2, 1}};
  d.challengeCountMax = 7;
  auto full = SproutlingChallengeData::CopyWithAllSizes(d);
  ASSERT_EQ(full.sizeDataList.size(), 4u);
  // One entry for each size from 2 to 5, in order: the input's rate 2 for size 4 lands at index 2,
  // and sizes absent from the input get rate 0.
  const float rates[] = {1, 0, 2, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(full.sizeDataList[static_cast<std::size_t>(i)].size, i + 2);
    EXPECT_EQ(full.sizeDataList[static_cast<std::size_t>(i)].rate, rates[i]);
  }
  EXPECT_EQ(full.challengeCountMax, 7);
  full.RemoveZeroRateSize();
  EXPECT_EQ(full.sizeDataList.size(), 2u);
}

// Runs the challenge cycle on a stage with short, certain settings: a lottery that passes each
// time, an interval of 1 second and a limit of 2. The updater works on CurrentOrder, which goes
// from Wait to Active when an order is dealt, to Cool when it is met or times out, and back to
// Wait through FinishCool.
class Challenge : public StagePlay {
 protected:
  void SetUp() override {
    StagePlay::SetUp();
    AddScorer();
    updater = &stageObject->AddComponent<GameChallengeOrderUpdater>();
    updater->scoreUpdater = scorer;
    stage = MakeStage(orders, {100000, 200000, 300000});
    stage.sproutlingChallengeData = Sizes({0, 1});  // always size 3
    stage.sproutlingChallengeData.challengeLotInterval = 1;
    stage.sproutlingChallengeData.challengeOrderDuration = 2;
    stage.sproutlingChallengeData.SetChallengeLotProbability(100);
  }
  void Play() {
    // The updater receives the stage data here, so a test changes its settings before calling
    // Play.
    Start([&] { updater->SetUp(game, stage); });
  }
  GameChallengeOrderData& Order() { return game.Order().ChallengeOrder().CurrentOrder; }
  // Runs until a challenge order is dealt, at most `seconds`.
  bool UntilActive(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (Order().ChallengeState == State::Active) return true;
      Frames(1);
    }
    // Looks once more after the last frame, since the loop checks the state before each frame and
    // would miss an order dealt in the final one.
    return Order().ChallengeState == State::Active;
  }

  const FieldItemTypeData* carrot = book.Kind(ItemType::Crop);
  GameChallengeOrderUpdater* updater = nullptr;
};

TEST_F(Challenge, AnOrderIsDealtAfterTheStartDelayAndTheIntervalFromTheFirstVisibleOrder) {
  Play();
  EXPECT_EQ(Order().ChallengeState, State::Wait);
  EXPECT_EQ(Order().Interval, 1);
  Seconds(1.4f);
  // Not accepting at 1.4 seconds but accepting at 1.6 places the start delay between the two. The
  // interval of 1 second runs after that, so the order is due within the 1.2 seconds allowed
  // below.
  EXPECT_FALSE(updater->IsAcceptChallenge());
  Seconds(0.2f);
  EXPECT_TRUE(updater->IsAcceptChallenge());
  ASSERT_TRUE(UntilActive(1.2f));
  EXPECT_EQ(Order().OrderItem, tomato);
  EXPECT_EQ(Order().Size, 3);
  EXPECT_EQ(Order().LimitTime, 2);
  EXPECT_EQ(Order().RewardScore, 3600);
  EXPECT_FALSE(Order().IsAcceptHarvest);
  EXPECT_EQ(game.Order().ChallengeOrder().ChallengeCount, 1);
}

TEST_F(Challenge, ABlockOfTheKindAndAtLeastTheSizeMeetsItOnceShown) {
  Play();
  ASSERT_TRUE(UntilActive(4));
  std::vector<Result> outcomes;
  auto sub = Order().OnOrderFinished().Subscribe([&](GameChallengeOrderData* o) {
    outcomes.push_back(o->ChallengeResult);
    // Checked inside the callback, because after PreHarvestProc returns the reward has already
    // been added.
    EXPECT_EQ(game.Score().GetScore(2), 0) << "the outcome is announced before the reward";
  });

  game.Order().PreHarvestProc({Block(tomatoItem, 4, 2)});
  EXPECT_TRUE(outcomes.empty()) << "not yet shown";
  Order().SetAcceptHarvest(true);
  game.Order().PreHarvestProc({Block(tomatoItem, 2, 2), Block(book.Item(carrot), 5, 1)});
  EXPECT_TRUE(outcomes.empty()) << "too small, and the wrong kind";
  // The order asks for size 3. Player 1's block of 2 is too small, player 2's block of 4 is the
  // first that meets it, and player 3's block of 3 would also do but comes after the order is
  // finished.
  game.Order().PreHarvestProc({Block(tomatoItem, 2, 1), Block(tomatoItem, 4, 2), Block(tomatoItem, 3, 3)});
  EXPECT_EQ(outcomes, std::vector<Result>{Result::Success});
  EXPECT_EQ(Order().ChallengeState, State::Cool);
  EXPECT_EQ(game.Score().GetScore(2), 3600) << "paid to the first block that met it, as it left the field";
  EXPECT_EQ(game.Score().GetScore(3), 0);

  // The display ends its presentation: the interval starts again.
  Order().FinishCool();
  EXPECT_EQ(Order().ChallengeState, State::Wait);
  EXPECT_EQ(Order().Interval, 1);
}

TEST_F(Challenge, AnOrderNotMetInTimeFails) {
  Play();
  ASSERT_TRUE(UntilActive(4));
  Order().SetAcceptHarvest(true);
  // The limit is 2 seconds: the order is still active at 1.9 and failed at 2.1, with the time left
  // stopping at exactly 0.
  Seconds(1.9f);
  EXPECT_EQ(Order().ChallengeState, State::Active);
  Seconds(0.2f);
  EXPECT_EQ(Order().ChallengeResult, Result::Failed);
  EXPECT_EQ(Order().ChallengeState, State::Cool);
  EXPECT_EQ(Order().LeftTime().Value(), 0);
}

TEST_F(Challenge, NothingRunsOutsidePlayAndTheCountLimitStopsTheLottery) {
  stage.sproutlingChallengeData.challengeCountMax = 1;
  Play();
  ASSERT_TRUE(UntilActive(4));
  game.SetGameMode(GameMode::Finish);
  const float left = Order().LeftTime().Value();
  Seconds(1);
  EXPECT_EQ(Order().LeftTime().Value(), left) << "an active order keeps its time in Finish";
  game.SetGameMode(GameMode::Playing);
  // Longer than the limit of 2 seconds, so the order times out and FinishCool can return it to
  // Wait. The next 3 seconds exceed the interval of 1 with a certain lottery, so the count limit
  // alone keeps a second order away.
  Seconds(3);
  Order().FinishCool();
  Seconds(3);
  EXPECT_EQ(Order().ChallengeState, State::Wait);
  EXPECT_EQ(game.Order().ChallengeOrder().ChallengeCount, 1);
}

TEST_F(Challenge, FeverPausesTheIntervalOnANormalStageOnly) {
  for (bool challengeStage : {false, true}) {
    SCOPED_TRACE(challengeStage ? "challenge stage" : "normal stage");
    stage.sproutlingChallengeData.isChallengeMode = challengeStage;
    // With no chance of a deal the order stays in Wait, which leaves its interval free to be
    // watched.
    stage.sproutlingChallengeData.SetChallengeLotProbability(0);
    Play();
    // Just past the start delay, with little of the 1 second interval used. The half second
    // measured below ends before the interval does, so a restart cannot hide the countdown.
    Seconds(1.6f);
    ASSERT_TRUE(updater->IsAcceptChallenge());
    game.FeverData().DoFeverMode(100);
    const float before = Order().Interval;
    Seconds(0.5f);
    if (challengeStage) {
      EXPECT_LT(Order().Interval, before);
    } else {
      EXPECT_EQ(Order().Interval, before);
    }
  }
}

TEST_F(Challenge, AStageWithoutSizesHasNoChallenges) {
  stage.sproutlingChallengeData.sizeDataList.clear();
  Play();
  // Well past the start delay and the interval, so an order would have been dealt by now if the
  // stage had sizes.
  Seconds(5);
  EXPECT_EQ(Order().ChallengeState, State::Wait);
  EXPECT_FALSE(updater->IsAcceptChallenge());
  EXPECT_EQ(game.Order().ChallengeOrder().ChallengeCount, 0);
}

}  // namespace
