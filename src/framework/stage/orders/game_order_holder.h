#pragma once
// The orders of a play and the two steps by which harvests reach them. The
// pre-harvest step books each block of one harvest against the first visible
// order of its kind that takes bookings and gives it a result; the delivery
// step counts a block into its order when it reaches the cage and announces
// the harvest to fever, score and display.

#include <memory>
#include <vector>

#include "engine/rx/subject.h"
#include "framework/stage/orders/game_challenge_order_data.h"
#include "framework/stage/orders/game_order_data.h"

namespace CorvatApp::Harvest {

class FeverModeData;
class StageData;

using HarvestBatch = std::vector<HarvestItemPtr>;

class GameOrderHolder {
 public:
  GameOrderHolder();
  GameOrderHolder(const GameOrderHolder&) = delete;
  GameOrderHolder& operator=(const GameOrderHolder&) = delete;

  // Every play: new orders, challenge order and streams; the previous play's
  // subscribers are dropped with the old streams.
  void SetUp(const StageData& stageData, FeverModeData& feverData, int playerCount);
  // One batch is every rank block of one harvest action, booked together so
  // that a single harvest can count as a one-shot.
  void PreHarvestProc(const HarvestBatch& items);
  void SetHarvestData(const HarvestItemPtr& item);

  // floor(((rank - 1) x 0.5 + 1) x rank x rank), in single precision.
  static int CalcHarvestCount(int rank);

  const OrderListData* BaseOrderData() const { return baseOrderData; }
  GameOrderListData& GameOrder() { return *gameOrder; }
  const GameOrderListData& GameOrder() const { return *gameOrder; }
  GameChallengeOrderListData& ChallengeOrder() { return *challengeOrder; }
  const GameChallengeOrderListData& ChallengeOrder() const { return *challengeOrder; }
  engine::rx::Observable<GameOrderPtr> OnValueChanged() const { return onValueChanged->AsObservable(); }
  engine::rx::Observable<HarvestBatch> OnPreHarvest() const { return onPreHarvest->AsObservable(); }
  engine::rx::Observable<HarvestItemPtr> OnHarvest() const { return onHarvest->AsObservable(); }

 private:
  HarvestResultType ResultTypeOf(const HarvestItemData& item, bool isOnFever) const;
  void UnlockAchievementProc(const HarvestBatch& items) const;

  bool isChallengeMode = false;
  FeverModeData* feverData = nullptr;
  const OrderListData* baseOrderData = nullptr;
  std::unique_ptr<GameOrderListData> gameOrder;
  std::unique_ptr<GameChallengeOrderListData> challengeOrder;
  std::unique_ptr<engine::rx::Subject<GameOrderPtr>> onValueChanged;
  std::unique_ptr<engine::rx::Subject<HarvestBatch>> onPreHarvest;
  std::unique_ptr<engine::rx::Subject<HarvestItemPtr>> onHarvest;
};

}  // namespace CorvatApp::Harvest
