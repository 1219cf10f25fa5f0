// The per-play set-up of the game data: limit time and bonus, mode, orders,
// score and fever made fresh for each play.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "framework/stage/game_data_presenter.h"
#include "framework/stage/game_sequencer.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"
#include "stage_fixture.h"
#include "support/engine_fixture.h"

namespace {

using namespace stage_test;
using F = HelperSproutlingEffectFlag;

using GameDataPresenterTest = testing_support::EngineTest;

TEST_F(GameDataPresenterTest, LimitTimeWithAndWithoutTheTimerBonus) {
  Book book;
  auto& orders = book.Orders({{book.Kind(ItemType::Crop), 3}});
  StageData stage = MakeStage(orders);
  stage.limitTime = 60;
  GameDataSproutlingEffectData effect;
  auto& presenter = engine::SceneObject::Create("Game").AddComponent<GameDataPresenter>();
  presenter.sproutlingEffectData = &effect;
  presenter.Initialize();
  GameData& game = *presenter.GameData();

  // TimerPlus adds 30 seconds to the stage's 60. The combined row shows that the flag is tested as
  // a bit, not by equality.
  const std::tuple<F, float> cases[] = {
      {F::None, 60}, {F::TimerPlus, 90}, {F::PowerPlus, 60}, {F::TimerPlus | F::GoddessBless, 90}};
  // One presenter serves all rows, so the PowerPlus row giving 60 right after 90 also shows that a
  // bonus does not stay behind from the play before.
  for (auto [flags, limit] : cases) {
    // Leaves the Wait mode first, so that finding Wait again afterwards is the work of SetUp.
    game.SetGameMode(GameMode::Playing);
    presenter.SetUp(stage, 2, flags);
    EXPECT_EQ(game.StageLimitTime(), limit) << static_cast<int>(flags);
    EXPECT_EQ(game.GameLeftTime().Value(), 60) << "the play starts with the stage's own time";
    EXPECT_EQ(game.Mode().Value(), GameMode::Wait);
    EXPECT_EQ(game.SproutlingEffectFlags(), flags);
    EXPECT_EQ(game.PlayerCount(), 2);
  }
  // Fixes the numbers behind the flags: 1 and 4 are separate bits and combine to 5.
  EXPECT_EQ(static_cast<int>(F::TimerPlus | F::GoddessBless), 5);
}

// Sets the same GameData up twice, dirtying score, challenge count and subscriptions in between,
// and checks that nothing of the first play reaches the second.
TEST(GameData, EveryPlayGetsNewOrdersAndStreamsAndAResetScore) {
  Book book;
  const auto* tomato = book.Kind(ItemType::Crop);
  auto& orders = book.Orders({{tomato, 3}});
  StageData stage = MakeStage(orders);
  stage.sproutlingChallengeData.isChallengeMode = true;
  GameData game;
  EXPECT_EQ(game.Mode().Value(), GameMode::Wait);
  EXPECT_EQ(game.GameLeftTime().Value(), 0);
  game.SetUp(stage, 1);
  EXPECT_TRUE(game.IsChallengeMode());
  // A challenge stage shows a single order at a time.
  EXPECT_EQ(game.Order().GameOrder().VisibleCount(), 1);
  EXPECT_EQ(game.Order().BaseOrderData(), &orders);

  int heard = 0;
  auto sub = game.Order().OnHarvest().Subscribe([&] { ++heard; });
  game.Score().AddScore(0, 5000);
  game.Order().ChallengeOrder().ChallengeCount = 4;
  // Just the address is kept, for comparison after the next SetUp. The list it points to has been
  // replaced by then and must not be read through it.
  const GameOrderListData* first = &game.Order().GameOrder();

  game.SetUp(stage, 1);
  EXPECT_NE(&game.Order().GameOrder(), first);
  EXPECT_EQ(game.Order().ChallengeOrder().ChallengeCount, 0);
  EXPECT_EQ(game.Score().GetTotalScore(), 0);
  EXPECT_EQ(game.Score().CurrentRank().Value(), 0);
  // The new play gets a deck and a dealt order before the harvest, so the harvest takes its normal
  // course and a silent subscriber can be put down to the dropped subscription.
  game.Order().GameOrder().ChangeDeck(1);
  game.Order().GameOrder().SetNextOrder(0);
  Harvest(game.Order(), {Block(book.Item(tomato), 1)});
  EXPECT_EQ(heard, 0) << "the previous play's subscribers are dropped";
}

// One frame of the play timer: Finish is told while the time left still holds
// its last value, and a step that lands exactly on 0 ends the play too.
TEST(GameSequencer, TheTimerEndsThePlayBeforeItShowsZero) {
  Book book;
  StageData stage = MakeStage(book.Orders({{book.Kind(ItemType::Crop), 3}}));
  struct Case {
    float left, step, after;
    bool finished;
  };
  // The values are exact in binary, so the results can be compared with ==. 0.25 - 0.25 lands on 0
  // and finishes; 0.125 - 0.5 would be -0.375 and is held at 0; a step of 0 changes nothing.
  const Case cases[] = {
      {0.5f, 0.25f, 0.25f, false}, {0.25f, 0.25f, 0, true}, {0.125f, 0.5f, 0, true}, {3, 0, 3, false}};
  for (const Case& c : cases) {
    GameData game;
    game.SetUp(stage, 1);
    game.SetGameMode(GameMode::Playing);
    game.SetLeftTime(c.left);
    // -1 stands for a Finish that was never announced, as no time left can be negative.
    float leftAtFinish = -1;
    auto sub = game.Mode().Changes().Subscribe([&](GameMode m) {
      if (m == GameMode::Finish) leftAtFinish = game.GameLeftTime().Value();
    });
    GameSequencer::GamePlayingProc(game, c.step);
    EXPECT_EQ(game.GameLeftTime().Value(), c.after) << c.left << " - " << c.step;
    EXPECT_EQ(game.Mode().Value(), c.finished ? GameMode::Finish : GameMode::Playing) << c.left << " - " << c.step;
    // In the second case the subscriber must have read 0.25, the time before the step, and not the
    // 0 that is shown afterwards.
    EXPECT_EQ(leftAtFinish, c.finished ? c.left : -1) << c.left << " - " << c.step;
  }
}

}  // namespace
