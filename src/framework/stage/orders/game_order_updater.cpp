/*
 * Runs the orders of a play: it fills the slots at set-up, then checks every frame which complete
 * orders can ship. A complete order keeps taking bookings for an interval, closes, and ships once
 * its blocks in flight have arrived. A rank change during play swaps the deck, but visible orders
 * stay until they ship.
 */
#include "framework/stage/orders/game_order_updater.h"

#include "engine/core/time.h"
#include "engine/rx/frame.h"
#include "framework/stage/game_data.h"
#include "framework/stage/stage_records.h"
#include "framework/stage/tuning/game_data_time_data.h"

namespace CorvatApp::Harvest {

void GameOrderUpdater::Describe(engine::Describer<GameOrderUpdater>& d) {
  d.Field("playableData", &GameOrderUpdater::playableData).Required();
}

void GameOrderUpdater::SetUp(GameData& gameData) {
  // Drops the subscriptions of an earlier set-up, which would otherwise advance the orders twice a
  // frame. The new ones keep a plain pointer to gameData, so it must outlive them.
  disposables.Clear();
  SetUpOrder(gameData);
  GameData* data = &gameData;
  engine::rx::EveryUpdate().Subscribe(disposables,
                                      [this, data] { UpdateOrder(data->Order().GameOrder(), engine::Time::Delta()); });
  data->Score()
      .CurrentRank()
      .Changes()
      .Where([data](int) { return data->Mode().Value() == GameMode::Playing; })
      .Subscribe(disposables, [this, data] { SetOrderDeck(*data); });
}

void GameOrderUpdater::SetUpOrder(GameData& gameData) {
  // The deck has to be chosen before dealing, or the slots would stay empty.
  SetOrderDeck(gameData);
  GameOrderListData& orders = gameData.Order().GameOrder();
  for (int i = 0; i < orders.VisibleCount(); ++i)
    orders.SetNextOrder(i);
}

void GameOrderUpdater::SetOrderDeck(GameData& gameData) {
  gameData.Order().GameOrder().ChangeDeck(gameData.Score().NextRank());
}

float GameOrderUpdater::OrderUpdateInterval() const {
  return playableData ? playableData->OrderUpdateInterval() : GameDataPlayableData{}.OrderUpdateInterval();
}

void GameOrderUpdater::UpdateOrder(GameOrderListData& orders, float deltaTime) {
  const float interval = OrderUpdateInterval();
  for (int i = 0; i < orders.VisibleCount(); ++i) {
    // This copy of the pointer keeps the shipped order alive for its sound after FinishOrder has
    // refilled the slot.
    GameOrderPtr order = orders.CurrentOrder().orders[static_cast<std::size_t>(i)];
    if (!order || !order->IsCompleted()) continue;
    order->elapsedTime += deltaTime;
    if (order->IsAccept) {
      if (order->elapsedTime < interval) continue;
      order->IsAccept = false;
    }
    // With a count of 10, 10 delivered and 16 booked, the closed order waits for the last 6.
    if (order->IsCompleted() && order->IsHarvestFinished()) {
      orders.FinishOrder(i);
      PlayShipmentSE(*order);
    }
  }
}

std::vector<const char*> GameOrderUpdater::ShipmentSE(const GameOrderData& order) {
  using R = GameOrderData::Result;
  // Flags from separate harvests combine: a one-shot followed by an extra block before closing
  // plays the OneShotOver clip, then the default one.
  const R f = order.FinallyOrderResult;
  std::vector<const char*> clips;
  if (HasFlag(f, R::OneShot) && HasFlag(f, R::Over)) {
    clips.push_back(OneShotOverShipmentSE);
  } else if (HasFlag(f, R::OneShot)) {
    clips.push_back(OneShotShipmentSE);
  } else if (HasFlag(f, R::Over)) {
    clips.push_back(OverShipmentSE);
  }
  clips.push_back(DefaultShipmentSE);
  return clips;
}

void GameOrderUpdater::PlayShipmentSE(const GameOrderData& order) {
  for (const char* clip : ShipmentSE(order))
    StageRecorder::Current().PlayOneShotSE(clip);
}

}  // namespace CorvatApp::Harvest
