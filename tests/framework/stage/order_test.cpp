// Booking blocks against orders, their result types and item counts, and the
// deck and slots the orders are dealt from.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/stage/orders/game_order_holder.h"
#include "stage_fixture.h"
#include "support/engine_fixture.h"

namespace {

using namespace stage_test;
using R = HarvestResultType;

// Deals every visible slot from the first rank's deck, as a play's set-up does.
void Deal(GameData& game) {
  // Choosing a deck leaves the visible slots as they are, so each slot has to be dealt afterwards.
  game.Order().GameOrder().ChangeDeck(game.Score().NextRank());
  for (int i = 0; i < game.Order().GameOrder().VisibleCount(); ++i)
    game.Order().GameOrder().SetNextOrder(i);
}

TEST(OrderHarvestCount, ItemsOfEachRank) {
  // The numbers follow rank x rank x (rank + 1) / 2: rank 2 gives 4 x 3 / 2 = 6 and rank 10 gives
  // 100 x 11 / 2 = 550.
  const int expected[] = {1, 6, 18, 40, 75, 126, 196, 288, 405, 550};
  for (int rank = 1; rank <= 10; ++rank)
    EXPECT_EQ(GameOrderHolder::CalcHarvestCount(rank), expected[rank - 1]) << "rank " << rank;
}

// One order and the harvests made against it. The types and over counts run on through all
// batches, so both lists need one entry for each block.
struct BookingCase {
  const char* name;
  int orderCount;
  std::vector<std::vector<int>> batches;  // ranks of the blocks of each harvest
  std::vector<R> types;                   // per block, all batches in order
  std::vector<int> overCounts;            // per block, after delivery
  int current;
  bool complete;
};

TEST(OrderBooking, ResultTypesAndCountsOfWorkedCases) {
  // An order filled by a single batch is OneShot when met exactly and OneShotOver when exceeded;
  // filled over several batches, the last one is Default or Over. The type goes to the whole
  // batch, but the excess goes to the block that causes it: two blocks of 6 on an order of 10 are
  // both OneShotOver, with over counts of 0 and 12 - 10 = 2.
  const BookingCase cases[] = {
      {"three rank-1 blocks on 3", 3, {{1}, {1}, {1}}, {R::Default, R::Default, R::Default}, {0, 0, 0}, 3, true},
      {"one rank-2 block on 6", 6, {{2}}, {R::OneShot}, {0}, 6, true},
      {"one rank-2 block on 5", 5, {{2}}, {R::OneShotOver}, {1}, 6, true},
      {"two rank-2 batches on 10", 10, {{2}, {2}}, {R::Default, R::Over}, {0, 2}, 12, true},
      {"two rank-2 blocks in one batch on 12", 12, {{2, 2}}, {R::OneShot, R::OneShot}, {0, 0}, 12, true},
      {"two rank-2 blocks in one batch on 10", 10, {{2, 2}}, {R::OneShotOver, R::OneShotOver}, {0, 2}, 12, true},
      {"rank-1 then rank-2 on 6", 6, {{1}, {2}}, {R::Default, R::Over}, {0, 1}, 7, true},
      {"one rank-1 block on 3", 3, {{1}}, {R::Default}, {0}, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Book, stage and game are made anew for each case, so no booking carries over.
    Book book;
    const auto* tomato = book.Kind(ItemType::Crop, TypeDataID::Crop_Tomato);
    const auto* item = book.Item(tomato);
    auto& orders = book.Orders({{tomato, c.orderCount}}, {}, {}, 1);
    StageData stage = MakeStage(orders);
    GameData game;
    game.SetUp(stage, 1);
    Deal(game);

    std::vector<HarvestItemPtr> all;
    for (const auto& ranks : c.batches) {
      HarvestBatch batch;
      for (int r : ranks)
        batch.push_back(Block(item, r));
      for (const auto& b : Harvest(game.Order(), batch))
        all.push_back(b);
    }
    ASSERT_EQ(all.size(), c.types.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
      EXPECT_EQ(TypeOf(all[i]), c.types[i]) << "block " << i;
      EXPECT_EQ(all[i]->resultData->overCount, c.overCounts[i]) << "block " << i;
    }
    const auto& order = game.Order().GameOrder().CurrentOrder().orders[0];
    EXPECT_EQ(order->current, c.current);
    // preCount rises when a block is booked and current when it is delivered. With every block
    // delivered the two must agree.
    EXPECT_EQ(order->preCount, c.current);
    EXPECT_EQ(order->IsCompleted(), c.complete);
  }
}

// Two crops of the same item type but of different kinds, to show that orders are matched by kind.
struct TwoKinds : ::testing::Test {
  Book book;
  const FieldItemTypeData* tomato = book.Kind(ItemType::Crop, TypeDataID::Crop_Tomato);
  const FieldItemTypeData* carrot = book.Kind(ItemType::Crop, TypeDataID::Crop_Carrot);
  const FieldItemData* tomatoItem = book.Item(tomato);
  const FieldItemData* carrotItem = book.Item(carrot);
  GameData game;

  // Looks the order up on each call, because SetUp replaces the orders and a reference kept from
  // before would point to the old ones.
  GameOrderData& Slot(int i) { return *game.Order().GameOrder().CurrentOrder().orders[static_cast<std::size_t>(i)]; }
};

TEST_F(TwoKinds, TheLowestAcceptingSlotOfTheSameKindTakesTheWholeBatch) {
  auto& orders = book.Orders({{carrot, 6}, {tomato, 6}, {tomato, 6}});
  StageData stage = MakeStage(orders);
  game.SetUp(stage, 1);
  Deal(game);

  // The batch brings 6 + 1 = 7 items for orders of 6. The extra item does not spill over into the
  // second tomato order; the first one takes all 7 and is exceeded.
  auto batch = Harvest(game.Order(), {Block(tomatoItem, 2), Block(tomatoItem, 1)});
  EXPECT_EQ(Slot(0).preCount, 0) << "a crop of another kind is not the same order";
  EXPECT_EQ(Slot(1).preCount, 7);
  EXPECT_EQ(Slot(2).preCount, 0);
  EXPECT_EQ(TypeOf(batch[0]), R::OneShotOver);
  EXPECT_EQ(batch[0]->resultData->Order().get(), &Slot(1));

  // Once it stops taking bookings the next slot of that kind does.
  Slot(1).IsAccept = false;
  auto next = Harvest(game.Order(), {Block(tomatoItem, 1)});
  EXPECT_EQ(next[0]->resultData->Order().get(), &Slot(2));
  EXPECT_EQ(TypeOf(next[0]), R::Default);
}

TEST_F(TwoKinds, AKindNoVisibleOrderAsksForIsOutOfOrderAndStillAnnounced) {
  auto& orders = book.Orders({{tomato, 6}});
  StageData stage = MakeStage(orders);
  game.SetUp(stage, 1);
  Deal(game);
  std::vector<HarvestItemPtr> heard;
  auto sub = game.Order().OnHarvest().Subscribe([&](const HarvestItemPtr& h) { heard.push_back(h); });
  // Counts the announcements of changed order values, which must stay away when a harvest matches
  // no order, while the harvest itself is still announced.
  int changed = 0;
  auto valueSub = game.Order().OnValueChanged().Subscribe([&] { ++changed; });

  auto batch = Harvest(game.Order(), {Block(carrotItem, 2)});
  EXPECT_EQ(TypeOf(batch[0]), R::OutOfOrder);
  EXPECT_EQ(batch[0]->resultData->Order(), nullptr);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], batch[0]);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(Slot(0).current, 0);
}

TEST_F(TwoKinds, DuringFeverANormalStageBooksNothingAndAChallengeStageBooksAsUsual) {
  for (bool challenge : {false, true}) {
    SCOPED_TRACE(challenge ? "challenge stage" : "normal stage");
    auto& orders = book.Orders({{tomato, 6}});
    StageData stage = MakeStage(orders);
    stage.sproutlingChallengeData.isChallengeMode = challenge;
    game.SetUp(stage, 1);
    Deal(game);
    // Fever is switched on directly in the data, without a controller, since the booking looks at
    // nothing but the mode.
    game.FeverData().DoFeverMode(20);

    auto batch = Harvest(game.Order(), {Block(tomatoItem, 2)});
    EXPECT_TRUE(batch[0]->resultData->isOnFever);
    // The same block would fill the order in one go. In the normal stage it is out of order and
    // the counts stay at 0; in the challenge stage it is booked in full.
    EXPECT_EQ(TypeOf(batch[0]), challenge ? R::OneShot : R::OutOfOrder);
    EXPECT_EQ(Slot(0).current, challenge ? 6 : 0);
    EXPECT_EQ(Slot(0).preCount, challenge ? 6 : 0);
  }
}

TEST_F(TwoKinds, OrderCountsScaleByThePlayerCountFactor) {
  auto& orders = book.Orders({{tomato, 5}});
  StageData stage = MakeStage(orders);
  stage.multiplierData.threePlayerOrderMultiplier = 2.5f;
  // 5 items are scaled by 1, 2, 2.5 and 4 for one to four players. For three players 12.5 becomes
  // the whole number 12.
  const std::pair<int, int> cases[] = {{1, 5}, {2, 10}, {3, 12}, {4, 20}};
  for (auto [players, count] : cases) {
    game.SetUp(stage, players);
    Deal(game);
    EXPECT_EQ(Slot(0).count, count) << players << " players";
  }
}

TEST_F(TwoKinds, APlayerCountWithoutAFactorLogsAndPlaysWithOne) {
  auto& orders = book.Orders({{tomato, 5}});
  StageData stage = MakeStage(orders);
  std::vector<std::string> lines;
  auto listen = engine::Log::Listen([&](const engine::LogMessage& m) { lines.push_back(m.text); });
  // 0 and 5 lie just outside the supported one to four players. Each leaves the order at its own
  // count of 5 and logs a line.
  for (int players : {0, 5}) {
    game.SetUp(stage, players);
    Deal(game);
    EXPECT_EQ(Slot(0).count, 5);
  }
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Not found multiplier. PlayerCount: 0"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Not found multiplier. PlayerCount: 5"), lines.end());
}

TEST_F(TwoKinds, ABatchIsAnnouncedOnceAndRecordsKindsAndBigHarvests) {
  Recorder records;
  auto& orders = book.Orders({{tomato, 6}});
  StageData stage = MakeStage(orders);
  game.SetUp(stage, 1);
  Deal(game);
  int batches = 0;
  std::size_t size = 0;
  auto sub = game.Order().OnPreHarvest().Subscribe([&](const HarvestBatch& b) {
    ++batches;
    size = b.size();
    // Every block is typed before the batch is announced.
    for (const auto& h : b)
      EXPECT_NE(h->resultData, nullptr);
  });

  // Books without delivering, as announcement and records belong to the booking step. Ranks 3, 5
  // and 7 each unlock their own achievement for the player who harvested the block; the kinds are
  // recorded block by block, so tomato appears twice.
  game.Order().PreHarvestProc({Block(tomatoItem, 3, 1), Block(carrotItem, 5, 2), Block(tomatoItem, 7, 3)});
  EXPECT_EQ(batches, 1);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(records.harvested,
            (std::vector<TypeDataID>{TypeDataID::Crop_Tomato, TypeDataID::Crop_Carrot, TypeDataID::Crop_Tomato}));
  using A = StageAchievement;
  EXPECT_EQ(records.unlockedBy, (std::vector<std::pair<A, int>>{
                                    {A::BigHarvest, 1}, {A::MoreBiggerHarvest, 2}, {A::SurprisinglyBigHarvest, 3}}));

  // Each only once; the master of all kinds for nobody in particular.
  records.allHarvested = true;
  // Another rank-3 block must not unlock BigHarvest again, so the list grows from 3 to 4 through
  // HarvestMaster alone.
  game.Order().PreHarvestProc({Block(tomatoItem, 3, 0), Block(tomatoItem, 1, 0)});
  EXPECT_EQ(records.unlockedBy.size(), 4u);
  EXPECT_EQ(records.unlockedBy.back(), (std::pair<A, int>{A::HarvestMaster, -1}));
}

using OrderDelivery = testing_support::EngineTest;

TEST_F(OrderDelivery, ABlockThatMissedThePreHarvestIsRefused) {
  Book book;
  const auto* tomato = book.Kind(ItemType::Crop);
  auto& orders = book.Orders({{tomato, 6}});
  StageData stage = MakeStage(orders);
  GameData game;
  game.SetUp(stage, 1);
  Deal(game);
  int heard = 0;
  auto sub = game.Order().OnHarvest().Subscribe([&] { ++heard; });
  // Announces the one error that the refusal logs, so that it is expected here.
  ExpectErrors(1);
  // Delivered without PreHarvestProc, so the block was never booked against an order. It must
  // neither be announced nor counted.
  game.Order().SetHarvestData(Block(book.Item(tomato), 2));
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(game.Order().GameOrder().CurrentOrder().orders[0]->current, 0);
}

TEST(OrderDeck, DealsInOrderWrapsRoundAndRestartsOnADeckChange) {
  Book book;
  const auto* a = book.Kind(ItemType::Crop);
  const auto* b = book.Kind(ItemType::FishTank);
  const auto* c = book.Kind(ItemType::AnimalSpawned);
  // The first list is the deck of rank 1 with two orders, the second that of rank 2 with one.
  auto& orders = book.Orders({{a, 1}, {b, 2}}, {{c, 3}});
  GameOrderListData list(&orders, false);
  EXPECT_EQ(list.VisibleCount(), 3);
  int announced = -1;
  auto sub = list.OnChangeOrder().Subscribe([&](int i) { announced = i; });

  list.ChangeDeck(1);
  // Three slots from a deck of two: the third deal wraps round and gives the first order again.
  for (int i = 0; i < 3; ++i)
    list.SetNextOrder(i);
  const auto& slots = list.CurrentOrder().orders;
  EXPECT_EQ(slots[0]->item, a);
  EXPECT_EQ(slots[1]->item, b);
  EXPECT_EQ(slots[2]->item, a);
  EXPECT_EQ(slots[2]->index, 2);
  EXPECT_EQ(announced, 2);

  list.ChangeDeck(2);
  // Finishing slot 0 refills it from the start of the new deck, while slot 1 keeps its order from
  // the old one.
  list.FinishOrder(0);
  EXPECT_EQ(slots[0]->item, c);
  EXPECT_EQ(slots[1]->item, b) << "a deck change leaves the visible orders";
  EXPECT_EQ(list.GetOrderIndex(slots[1].get()), 1);
  // Has the same content as an order on show but is another object: the index is found by
  // identity, not by equal values.
  GameOrderData stray(OrderData{a, 1}, 1);
  EXPECT_EQ(list.GetOrderIndex(&stray), -1);

  GameOrderListData challenge(&orders, true);
  EXPECT_EQ(challenge.VisibleCount(), GameOrderListData::ChallengeVisibleOrderCount);
}

TEST(OrderShipment, CountsByKindCappedAndAnnouncesEveryKind) {
  Book book;
  ShipmentOrderRepository repo;
  std::vector<ItemType> heard;
  auto sub = repo.OnOrderFinished().Subscribe([&](ItemType t) { heard.push_back(t); });
  for (ItemType t : {ItemType::Crop, ItemType::FishTank, ItemType::AnimalSpawned, ItemType::Coconut})
    repo.AddFinishOrder(GameOrderData(OrderData{book.Kind(t), 1}, 1));
  EXPECT_EQ(repo.PlantOrderCount(), 1);
  EXPECT_EQ(repo.FishOrderCount(), 1);
  EXPECT_EQ(repo.AnimalOrderCount(), 1);
  // Coconut has no counter of its own here but is announced like the other three.
  EXPECT_EQ(heard.size(), 4u);

  // Starts at the cap, so that one more finished order would show a counter running past it.
  repo.SetPlantOrderCount(ShipmentOrderRepository::OrderCountMax);
  repo.AddFinishOrder(GameOrderData(OrderData{book.Kind(ItemType::Crop), 1}, 1));
  EXPECT_EQ(repo.PlantOrderCount(), ShipmentOrderRepository::OrderCountMax);
}

TEST(OrderTypeSelecter, KindsOfTheRankFirstThenOfTheOtherDecks) {
  Book book;
  const auto* tomato = book.Kind(ItemType::Crop);
  const auto* carrot = book.Kind(ItemType::Crop);
  const auto* trout = book.Kind(ItemType::FishTank);
  auto& orders = book.Orders({{tomato, 1}, {trout, 1}, {tomato, 2}}, {{trout, 1}}, {{carrot, 1}, {tomato, 1}});
  // The list starts with an entry that does not belong in the result, to show that it is replaced
  // and not added to.
  std::vector<const FieldItemTypeData*> list{trout};
  OrderTypeSelecter::GetEqualTypeOrder(orders, 1, ItemType::Crop, list);
  EXPECT_EQ(list, (std::vector<const FieldItemTypeData*>{tomato}));
  // The deck of rank 2 has no crop, so the other decks are searched: tomato from rank 1, then
  // carrot from rank 3, with each kind listed once however often it occurs. For rank 1 above, its
  // own tomato was enough and carrot was not added.
  OrderTypeSelecter::GetEqualTypeOrder(orders, 2, ItemType::Crop, list);
  EXPECT_EQ(list, (std::vector<const FieldItemTypeData*>{tomato, carrot}));
  OrderTypeSelecter::GetEqualTypeOrder(orders, 3, ItemType::Coconut, list);
  EXPECT_TRUE(list.empty());
}

TEST(OrderResultFlags, DeliveriesCollectTheirFlagsUntilEveryBookedItemHasArrived) {
  Book book;
  const auto* tomato = book.Kind(ItemType::Crop);
  const auto* item = book.Item(tomato);
  auto& orders = book.Orders({{tomato, 5}}, {}, {}, 1);
  StageData stage = MakeStage(orders);
  GameData game;
  game.SetUp(stage, 1);
  Deal(game);
  auto& order = *game.Order().GameOrder().CurrentOrder().orders[0];

  HarvestBatch batch{Block(item, 2), Block(item, 1)};
  // Booking and the two deliveries are called one by one, because the flags between the deliveries
  // are what is being tested. 6 + 1 = 7 items are booked on an order of 5.
  game.Order().PreHarvestProc(batch);
  game.Order().SetHarvestData(batch[0]);
  using F = GameOrderData::Result;
  EXPECT_EQ(order.TemporaryOrderResult, F::OneShot | F::Over) << "one block still in flight";
  EXPECT_EQ(order.JustAppliedHarvestData, batch[0]);
  // The first block brings 6 items for 5, so 1 is over. The second then finds the order full, and
  // its single item is over as well.
  EXPECT_EQ(batch[0]->resultData->overCount, 1);
  game.Order().SetHarvestData(batch[1]);
  // With the last booked item in, the collected flags have moved to the final result and the
  // temporary ones are back at their default.
  EXPECT_EQ(order.TemporaryOrderResult, F::Default);
  EXPECT_EQ(order.FinallyOrderResult, F::OneShot | F::Over);
  EXPECT_EQ(batch[1]->resultData->overCount, 1);
  EXPECT_TRUE(order.IsHarvestFinished());
}

}  // namespace
