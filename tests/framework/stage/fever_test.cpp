// The fever gauge filling from deliveries, fever starting within the delivery
// that fills it and before that block is scored, and the fever time.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "framework/stage/fever/fever_mode_controller.h"
#include "framework/stage/score/game_score_updater.h"
#include "framework/stage/tuning/game_data_fever_data.h"
#include "framework/stage/tuning/game_data_score_data.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"
#include "stage_fixture.h"
#include "support/engine_fixture.h"

namespace {

using namespace stage_test;
using R = HarvestResultType;
using Mode = FeverModeData::Mode;

// Fixture for the fever tests: one stage of orders with a FeverModeController and a scorer on the
// same stage object. The controller is given the addresses of the fixture's tuning objects, so a
// test can change feverData before or after SetUp and the controller sees it.
class Fever : public StagePlay {
 protected:
  void SetUp() override {
    StagePlay::SetUp();
    controller = &stageObject->AddComponent<FeverModeController>();
    AddScorer();
    // With one gauge point per item, the expected points below can be read straight from the item
    // counts.
    feverData.powerDefault = 1;
    controller->feverData = &feverData;
    controller->sproutlingEffectData = &effect;
    stage = MakeStage(orders);
  }
  // A play set up in the stage presenter's order: game data, orders, fever, score.
  void Play(HelperSproutlingEffectFlag flags = HelperSproutlingEffectFlag::None) {
    // The fever controller is set up inside Start's callback, not before or after it, because its
    // place among the subscribers decides whether fever is on when a block is scored. Calling
    // Play() a second time in one test stands for a retry.
    Start([&] { controller->SetUp(game); }, flags);
  }
  // Builds a harvest whose result is filled in by hand instead of booked against an order, so any
  // mix of count, excess and type can be tried on ConvertToFeverPoint. Without an item it falls
  // back to tomatoItem.
  HarvestItemData Typed(int harvestCount, int overCount, R type, const FieldItemData* item = nullptr) {
    HarvestItemData h(item ? item : tomatoItem, 1, 0, true);
    h.resultData = std::make_shared<HarvestResultData>(harvestCount, false);
    h.resultData->overCount = overCount;
    h.resultData->resultType = type;
    return h;
  }

  GameDataFeverData feverData;
  GameDataSproutlingEffectData effect;
  FeverModeController* controller = nullptr;
};

TEST_F(Fever, GaugePointsOfWorkedCases) {
  const FieldItemData* golden = book.Item(tomato);
  feverData.specialItemList = {{golden, 5}};
  struct Case {
    const char* name;
    int n, o;
    R type;
    bool powerPlus;
    const FieldItemData* item;
    float points;
  };
  // Items within the order count 1 point each. Each item beyond it counts 8 for Over and 16 for
  // OneShotOver, so 18 items with 8 beyond give 10 + 64 = 74 or 10 + 128 = 138. OutOfOrder doubles
  // 6 to 12. PowerPlus multiplies the result by 1.2. A special item uses its own rate instead, 6 x
  // 5 = 30, and the OutOfOrder doubling is not added to it.
  const Case cases[] = {
      {"Default, 6 items", 6, 0, R::Default, false, nullptr, 6},
      {"Default, 6 items, PowerPlus", 6, 0, R::Default, true, nullptr, 7.2f},
      {"OneShot, 6 items", 6, 0, R::OneShot, false, nullptr, 6},
      {"OutOfOrder, 6 items", 6, 0, R::OutOfOrder, false, nullptr, 12},
      {"Over, 18 items, 8 beyond", 18, 8, R::Over, false, nullptr, 8 * 8 + 10},
      {"Over, 18 items, 8 beyond, PowerPlus", 18, 8, R::Over, true, nullptr, 1.2f * 74},
      {"OneShotOver, 18 items, 8 beyond", 18, 8, R::OneShotOver, false, nullptr, 8 * 16 + 10},
      {"None", 6, 0, R::None, false, nullptr, 0},
      {"special item, whatever its type", 6, 0, R::OutOfOrder, false, golden, 30},
      {"special item, PowerPlus", 6, 0, R::Default, true, golden, 1.2f * 30},
  };
  for (const auto& c : cases) {
    game.SetSproutlingEffectFlags(c.powerPlus ? HelperSproutlingEffectFlag::PowerPlus
                                              : HelperSproutlingEffectFlag::None);
    EXPECT_FLOAT_EQ(controller->ConvertToFeverPoint(game, Typed(c.n, c.o, c.type, c.item)), c.points) << c.name;
  }
  // Starts at -1 so that the check for 0 proves the miss writes the output, rather than leaving it
  // untouched.
  float point = -1;
  EXPECT_FALSE(controller->IsSpecialItem(Typed(1, 0, R::Default), point));
  EXPECT_EQ(point, 0);
}

TEST_F(Fever, AFullGaugeStartsFeverBeforeTheSameBlockIsScored) {
  Play();
  // 95 plus the block's 18 points passes the 100 that fill the gauge. The surplus of 13 is not
  // carried over: the gauge ends at 0.
  game.FeverData().SetFeverPoint(95);
  // Each gauge value is stored with the mode at that very moment, since the order of the two
  // changes cannot be told from the final state.
  std::vector<std::pair<float, Mode>> gauge;
  auto watch = game.FeverData().FeverPoint().Changes().Subscribe(
      [&](float v) { gauge.emplace_back(v, game.FeverData().FeverMode().Value()); });
  // The order holder's subscribers after fever and score see fever already on.
  bool feverWhenScored = false;
  auto after = game.Order().OnHarvest().Subscribe([&] { feverWhenScored = game.FeverData().IsOnFeverMode(); });

  auto batch = Harvest(game.Order(), {Block(tomatoItem, 3)});  // 18 items, 18 points
  // The gauge empties inside the announcement of the full gauge, before the mode turns.
  EXPECT_NE(std::find(gauge.begin(), gauge.end(), std::pair{0.0f, Mode::Normal}), gauge.end());
  EXPECT_EQ(game.FeverData().FeverPoint().Value(), 0);
  EXPECT_TRUE(game.FeverData().IsOnFeverMode());
  EXPECT_TRUE(feverWhenScored);
  EXPECT_EQ(game.FeverData().FeverCount(), 1);
  EXPECT_EQ(game.FeverData().LeftTime().Value(), 20);
  EXPECT_EQ(records.feverCount, 1);
  // 18 items for 1800 is 100 each, the rate without fever, although fever was already on when the
  // block was scored.
  EXPECT_EQ(game.Score().GetScore(0), 1800) << "the block keeps its own pre-harvest fever flag";

  // Harvested in fever: no gauge points, and the fever factor for the score.
  auto inFever = Harvest(game.Order(), {Block(tomatoItem, 2)});
  // The 6 items bring 900, which is 150 each against the 100 each of the block before.
  EXPECT_EQ(game.FeverData().FeverPoint().Value(), 0);
  EXPECT_EQ(game.Score().GetScore(0), 1800 + 900);
}

TEST_F(Fever, PointsCountOnlyWhileThePlayRunsAndFeverIsOff) {
  Play();
  Harvest(game.Order(), {Block(tomatoItem, 2)});
  // A rank-2 block holds 6 items, worth 6 points here. The same harvest after Finish must leave
  // this value as it is.
  EXPECT_EQ(game.FeverData().FeverPoint().Value(), 6);
  game.SetGameMode(GameMode::Finish);
  Harvest(game.Order(), {Block(tomatoItem, 2)});
  EXPECT_EQ(game.FeverData().FeverPoint().Value(), 6);
}

TEST_F(Fever, TheFeverTimeRunsDownWhilePlayingAndFeverEndsAtZero) {
  feverData.feverModeDuration = 0.5f;
  Play();
  // Exactly 100 points are enough to start fever; the gauge need not be exceeded.
  controller->AddFeverPoint(game.FeverData(), 100);
  ASSERT_TRUE(game.FeverData().IsOnFeverMode());
  Frames(10);
  // The remaining time is kept as a snapshot, because the exact value after ten frames does not
  // matter, just that it has begun to fall and then stops.
  const float left = game.FeverData().LeftTime().Value();
  EXPECT_LT(left, 0.5f);
  game.SetGameMode(GameMode::Finish);
  Frames(60);
  EXPECT_EQ(game.FeverData().LeftTime().Value(), left) << "stands still outside Playing";
  game.SetGameMode(GameMode::Playing);
  Seconds(1);
  EXPECT_EQ(game.FeverData().LeftTime().Value(), 0);
  EXPECT_FALSE(game.FeverData().IsOnFeverMode());

  // CountDown needs no scene or controller, so the edge is tried on bare data. Taking 0.25 from
  // 0.25 leaves exactly 0 without rounding.
  FeverModeData direct;
  direct.DoFeverMode(0.25f);
  FeverModeController::CountDown(direct, 0.25f);
  EXPECT_EQ(direct.FeverMode().Value(), Mode::Normal) << "reaching exactly 0 ends fever";
}

TEST_F(Fever, FeverAchievements) {
  Play();
  game.SetLeftTime(30);
  // Each round starts a fever and switches it off by hand, since points are not counted while
  // fever is on. After four rounds nothing is unlocked yet.
  for (int i = 0; i < 4; ++i) {
    controller->AddFeverPoint(game.FeverData(), 200);
    game.FeverData().SetFeverMode(Mode::Normal);
  }
  EXPECT_TRUE(records.unlocked.empty());
  // The lifetime counter is moved to 99 so that the next fever is both the fifth of this play and
  // the hundredth overall. With 30 seconds left it is not a last chance.
  records.feverCount = 99;
  controller->AddFeverPoint(game.FeverData(), 200);
  EXPECT_TRUE(records.IsUnlocked(StageAchievement::GroovySproutling)) << "the fifth fever of a play";
  EXPECT_TRUE(records.IsUnlocked(StageAchievement::FarmFestival)) << "the hundredth of all plays";
  EXPECT_FALSE(records.IsUnlocked(StageAchievement::LastChance));

  game.FeverData().SetFeverMode(Mode::Normal);
  // The sixth fever comes with 0.8 seconds left and adds LastChance alone; the two achievements
  // unlocked before are not reported again.
  game.SetLeftTime(0.8f);
  controller->AddFeverPoint(game.FeverData(), 200);
  EXPECT_TRUE(records.IsUnlocked(StageAchievement::LastChance));
  EXPECT_EQ(records.unlockedBy.size(), 3u) << "each once, for nobody in particular";
  for (const auto& [id, player] : records.unlockedBy)
    EXPECT_EQ(player, -1);
}

TEST_F(Fever, ARetryStartsNormalWithAnEmptyGauge) {
  Play();
  controller->AddFeverPoint(game.FeverData(), 100);
  ASSERT_TRUE(game.FeverData().IsOnFeverMode());
  // The second set-up happens while fever is still running, so mode, gauge, remaining time and
  // count must all be reset by it.
  Play();
  EXPECT_FALSE(game.FeverData().IsOnFeverMode());
  EXPECT_EQ(game.FeverData().FeverPoint().Value(), 0);
  EXPECT_EQ(game.FeverData().LeftTime().Value(), 0);
  EXPECT_EQ(game.FeverData().FeverCount(), 0);
}

TEST(FeverState, TheCountStopsAt999AndTheLifetimeCounterStillCounts) {
  Recorder records;
  FeverModeData fever;
  // Runs one fever more than the cap without ending the one before; each call counts all the same.
  // The play's own count stays at the cap while the recorder goes one past it.
  for (int i = 0; i < FeverModeData::FeverCountMax + 1; ++i)
    fever.DoFeverMode(1);
  EXPECT_EQ(fever.FeverCount(), FeverModeData::FeverCountMax);
  EXPECT_EQ(records.feverCount, FeverModeData::FeverCountMax + 1);

  int heard = 0;
  auto sub = fever.FeverPoint().Changes().Subscribe([&] { ++heard; });
  // A new gauge already holds 0, so this sets no new value.
  fever.SetFeverPoint(0);
  EXPECT_EQ(heard, 0) << "the same value announces nothing";
  fever.SetFeverPoint(3);
  EXPECT_EQ(heard, 1);
}

}  // namespace
