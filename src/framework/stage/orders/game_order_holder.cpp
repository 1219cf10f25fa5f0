/*
 * Takes harvests through two steps that share a result object on each block. PreHarvestProc
 * creates the result, books the block's count in preCount and sets its type; SetHarvestData later
 * moves that count into current and announces it. An order is thus fully delivered when current
 * has caught up with preCount. SetUp replaces the orders and streams, so subscribers have to
 * subscribe again after it.
 */
#include "framework/stage/orders/game_order_holder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "framework/field/data/stage_data.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/stage_records.h"

namespace CorvatApp::Harvest {

GameOrderHolder::GameOrderHolder()
    : gameOrder(std::make_unique<GameOrderListData>(nullptr, false)),
      challengeOrder(std::make_unique<GameChallengeOrderListData>()),
      onValueChanged(std::make_unique<engine::rx::Subject<GameOrderPtr>>()),
      onPreHarvest(std::make_unique<engine::rx::Subject<HarvestBatch>>()),
      onHarvest(std::make_unique<engine::rx::Subject<HarvestItemPtr>>()) {}

void GameOrderHolder::SetUp(const StageData& stageData, FeverModeData& fever, int playerCount) {
  const float multiplier = stageData.multiplierData.GetOrderMultiplier(playerCount);
  isChallengeMode = stageData.IsChallengeMode();
  feverData = &fever;
  baseOrderData = stageData.orderListData;
  gameOrder = std::make_unique<GameOrderListData>(baseOrderData, isChallengeMode);
  // Set before any order is dealt, because the deck scales each count at the moment of dealing.
  gameOrder->Deck().SetMultiplier(multiplier);
  challengeOrder = std::make_unique<GameChallengeOrderListData>();
  onValueChanged = std::make_unique<engine::rx::Subject<GameOrderPtr>>();
  onPreHarvest = std::make_unique<engine::rx::Subject<HarvestBatch>>();
  onHarvest = std::make_unique<engine::rx::Subject<HarvestItemPtr>>();
}

int GameOrderHolder::CalcHarvestCount(int rank) {
  const float r = static_cast<float>(rank);
  // Rank 1 gives 1, rank 2 gives 1.5 x 4 = 6, and rank 3 gives 2 x 9 = 18.
  const float n = ((r - 1.0f) * 0.5f + 1.0f) * r * r;
  return static_cast<int>(std::floor(n));
}

void GameOrderHolder::PreHarvestProc(const HarvestBatch& items) {
  for (const auto& order : gameOrder->CurrentOrder().orders) {
    // temporaryCount must cover this batch alone, since ResultTypeOf compares it with the total
    // booked.
    if (order) order->temporaryCount = 0;
  }
  const bool isOnFever = feverData && feverData->IsOnFeverMode();
  for (const auto& item : items)
    item->resultData = std::make_shared<HarvestResultData>(CalcHarvestCount(item->rank), isOnFever);

  for (const auto& item : items) {
    // Outside challenge mode, fever harvests book nothing and end up OutOfOrder; in challenge mode
    // they still fill orders.
    if (isOnFever && !isChallengeMode) continue;
    GameOrderPtr order = gameOrder->GetOrderData(item->TypeData());
    if (!order) continue;
    const int n = item->resultData->harvestCount;
    order->preCount += n;
    order->temporaryCount += n;
    item->resultData->order = order;
  }

  // Typed after the whole batch is booked, so that the blocks of one batch on
  // one order share one type.
  StageRecorder& records = StageRecorder::Current();
  for (const auto& item : items) {
    item->resultData->resultType = ResultTypeOf(*item, isOnFever);
    if (const FieldItemTypeData* kind = item->TypeData()) records.AddHarvestData(kind->id);
  }

  onPreHarvest->OnNext(items);
  UnlockAchievementProc(items);
}

HarvestResultType GameOrderHolder::ResultTypeOf(const HarvestItemData& item, bool isOnFever) const {
  const GameOrderPtr order = item.resultData->Order();
  if (!order || (isOnFever && !isChallengeMode)) return HarvestResultType::OutOfOrder;
  const int p = order->preCount;
  const int c = order->count;
  // One-shot means that the whole booking came from this batch. For a count of 10, two rank 2
  // blocks book 12 at once, which is OneShotOver; with 4 booked earlier, one such block reaches 10
  // and stays Default.
  const bool oneShot = p >= c && p == order->temporaryCount;
  if (p > c) return oneShot ? HarvestResultType::OneShotOver : HarvestResultType::Over;
  return oneShot ? HarvestResultType::OneShot : HarvestResultType::Default;
}

// Runs after the batch is recorded, so the all-items check already includes it. Ranks match
// exactly: a rank 4 block does not unlock the rank 3 achievement.
void GameOrderHolder::UnlockAchievementProc(const HarvestBatch& items) const {
  StageRecorder& records = StageRecorder::Current();
  auto unlockOnce = [&records](StageAchievement id, int playerID) {
    if (!records.IsUnlocked(id)) records.Unlock(id, playerID);
  };
  for (const auto& item : items) {
    switch (item->rank) {
      case 3: unlockOnce(StageAchievement::BigHarvest, item->playerID); break;
      case 5: unlockOnce(StageAchievement::MoreBiggerHarvest, item->playerID); break;
      case 7: unlockOnce(StageAchievement::SurprisinglyBigHarvest, item->playerID); break;
      default: break;
    }
    if (records.IsAllHarvestItemFlag()) unlockOnce(StageAchievement::HarvestMaster, -1);
  }
}

void GameOrderHolder::SetHarvestData(const HarvestItemPtr& item) {
  if (!item || !item->resultData) {
    // Only booked blocks can be delivered; an unbooked one would be scored
    // and counted without a result.
    engine::Log::Error("GameOrderHolder::SetHarvestData: the block has not been through the pre-harvest");
    return;
  }
  HarvestResultData& result = *item->resultData;
  GameOrderPtr order = result.Order();
  if (result.resultType != HarvestResultType::OutOfOrder && order) {
    const int before = order->current;
    order->ApplyHarvestItemData(item);
    // Announced before the temporary flags are cleared, so subscribers can still read them. The
    // flags last until everything booked has arrived.
    onValueChanged->OnNext(order);
    if (order->current >= order->preCount) order->ClearTemporaryResultFlag();
    // Counts just this block's share of the excess. For a count of 10, going from 8 to 14 gives 4,
    // and a further 6 from 14 to 20 gives 6.
    if (order->current > order->count) result.overCount = order->current - std::max(before, order->count);
  }
  // Sent for out-of-order blocks as well, and after overCount is set, so that listeners can read
  // it.
  onHarvest->OnNext(item);
}

}  // namespace CorvatApp::Harvest
