// Dealing, deck changes and shipping of complete orders, frame by frame.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "framework/stage/orders/game_order_updater.h"
#include "framework/stage/tuning/game_data_time_data.h"
#include "stage_fixture.h"
#include "support/engine_fixture.h"

namespace {

using namespace stage_test;

class OrderUpdater : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    updater = &engine::SceneObject::Create("Orders").AddComponent<GameOrderUpdater>();
    // The grace time of a complete order. The first test finds its order still open after 29
    // frames and shipped after 31, so a new value here needs new frame counts there.
    playable.orderUpdateInterval = 0.5f;
    updater->playableData = &playable;
  }
  void Play(OrderListData& orders) {
    stage = MakeStage(orders);
    game.SetUp(stage, 1);
    updater->SetUp(game);
    game.SetGameMode(GameMode::Playing);
  }
  // Looks the slot up afresh on each call, so after a shipment it gives the order dealt in the old
  // one's place.
  GameOrderData& Slot(int i) { return *game.Order().GameOrder().CurrentOrder().orders[static_cast<std::size_t>(i)]; }

  Book book;
  const FieldItemTypeData* tomato = book.Kind(ItemType::Crop);
  const FieldItemTypeData* carrot = book.Kind(ItemType::Crop);
  const FieldItemData* tomatoItem = book.Item(tomato);
  GameDataPlayableData playable;
  StageData stage;
  GameData game;
  GameOrderUpdater* updater = nullptr;
  Recorder records;
};

TEST_F(OrderUpdater, ACompleteOrderIsShippedWhenItsGraceTimeHasPassed) {
  auto& orders = book.Orders({{tomato, 6}, {carrot, 6}});
  Play(orders);
  // The deck of two repeats to fill the slots: tomato, carrot, tomato. Carrot is therefore next,
  // and slot 0 gets it after the shipment.
  EXPECT_EQ(Slot(0).item, tomato);
  EXPECT_EQ(Slot(1).item, carrot);
  EXPECT_EQ(Slot(2).item, tomato);

  Harvest(game.Order(), {Block(tomatoItem, 2)});
  // Copies the pointer so that the old order can still be compared and read once the slot holds
  // another.
  GameOrderPtr shipped = game.Order().GameOrder().CurrentOrder().orders[0];
  Frames(29);
  EXPECT_EQ(game.Order().GameOrder().CurrentOrder().orders[0], shipped) << "still taking bookings";
  EXPECT_TRUE(shipped->IsAccept);
  Frames(2);
  EXPECT_NE(game.Order().GameOrder().CurrentOrder().orders[0], shipped);
  EXPECT_FALSE(shipped->IsAccept);
  EXPECT_EQ(Slot(0).item, carrot) << "the deck's next order";
  EXPECT_EQ(game.Order().GameOrder().ShipmentOrder().PlantOrderCount(), 1);
  EXPECT_EQ(records.sounds, (std::vector<std::string>{"SE_017", "SE_016"}));
}

TEST_F(OrderUpdater, AnOrderIsShippedInTheStepThatFirstReachesTheGraceTime) {
  auto& orders = book.Orders({{tomato, 6}, {carrot, 6}});
  Play(orders);
  // With the component switched off, only the two direct calls below add time. 0.25 is exact in
  // binary, so 0.25 + 0.25 meets the 0.5 limit without rounding.
  updater->SetEnabled(false);
  Harvest(game.Order(), {Block(tomatoItem, 2)});
  GameOrderListData& list = game.Order().GameOrder();
  updater->UpdateOrder(list, 0.25f);
  EXPECT_EQ(list.CurrentOrder().orders[0]->item, tomato);
  updater->UpdateOrder(list, 0.25f);
  EXPECT_EQ(list.CurrentOrder().orders[0]->item, carrot);
}

TEST_F(OrderUpdater, AnOrderWaitsForBlocksStillInFlight) {
  auto& orders = book.Orders({{tomato, 6}});
  Play(orders);
  HarvestBatch first{Block(tomatoItem, 2)};
  // Booking and landing are separate: PreHarvestProc reserves a place in an order, SetHarvestData
  // delivers the block. The first block does both here, the flying one is only booked.
  game.Order().PreHarvestProc(first);
  game.Order().SetHarvestData(first[0]);
  HarvestBatch flying{Block(tomatoItem, 1)};
  game.Order().PreHarvestProc(flying);
  EXPECT_EQ(flying[0]->resultData->Order().get(), &Slot(0)) << "a complete order takes bookings in its grace time";

  // Well past the grace time of 0.5 the order is closed to bookings, yet it keeps its slot until
  // the booked block lands.
  Seconds(2);
  GameOrderData& order = Slot(0);
  EXPECT_FALSE(order.IsAccept);
  EXPECT_EQ(order.preCount, 7);
  game.Order().SetHarvestData(flying[0]);
  Frames(1);
  EXPECT_NE(&Slot(0), &order);
  EXPECT_EQ(records.sounds, (std::vector<std::string>{"SE_019", "SE_016"})) << "a one-shot, then an item beyond";
}

TEST_F(OrderUpdater, ARankRiseDuringPlayChangesTheDeckAndDuringFinishDoesNot) {
  auto& orders = book.Orders({{tomato, 6}}, {{carrot, 6}});
  Play(orders);
  // 1000 points reach the first star, so the next deal comes from the second deck. Orders already
  // on the board stay: slot 0 changes once shipped, slot 1 keeps its tomato.
  game.Score().AddScore(0, 1000);
  EXPECT_EQ(game.Score().CurrentRank().Value(), 1);
  Harvest(game.Order(), {Block(tomatoItem, 2)});
  Seconds(1);
  EXPECT_EQ(Slot(0).item, carrot) << "dealt from the second star's deck";
  EXPECT_EQ(Slot(1).item, tomato);

  game.SetGameMode(GameMode::Finish);
  game.Score().AddScore(0, 1000);
  EXPECT_EQ(game.Score().CurrentRank().Value(), 2);
  Harvest(game.Order(), {Block(book.Item(carrot), 2)});
  Seconds(1);
  EXPECT_EQ(Slot(0).item, carrot) << "orders still ship in Finish, from the same deck";
  EXPECT_EQ(game.Order().GameOrder().ShipmentOrder().PlantOrderCount(), 2);
}

TEST(OrderShipmentSound, ByTheOrdersCollectedResults) {
  using F = GameOrderData::Result;
  const std::pair<F, std::vector<std::string>> cases[] = {
      {F::Default, {"SE_016"}},
      {F::OneShot, {"SE_017", "SE_016"}},
      {F::Over, {"SE_018", "SE_016"}},
      {F::OneShot | F::Over, {"SE_019", "SE_016"}},
  };
  for (const auto& [flags, clips] : cases) {
    // The order needs no item, since the expected clips follow from the result flags alone. Both
    // flags together give SE_019, not SE_017 and SE_018 in a row.
    GameOrderData order(OrderData{nullptr, 1}, 1);
    order.FinallyOrderResult = flags;
    std::vector<std::string> got;
    for (const char* c : GameOrderUpdater::ShipmentSE(order))
      got.emplace_back(c);
    EXPECT_EQ(got, clips);
  }
}

}  // namespace
