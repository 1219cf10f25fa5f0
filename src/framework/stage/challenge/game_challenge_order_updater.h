#pragma once
// Runs the challenge orders of a stage with helper challenge data: after a
// lottery interval a challenge asks for one block of a kind and at least a
// rank within a time; a block meeting it as it leaves the field pays its
// reward to the player who harvested it.

#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "framework/field/data/sproutling_challenge_data.h"
#include "framework/stage/orders/game_challenge_order_data.h"
#include "framework/stage/orders/game_order_holder.h"

namespace CorvatApp::Harvest {

class GameData;
class GameScoreUpdater;
class StageData;

class GameChallengeOrderUpdater : public engine::Component {
 public:
  // Every play. A stage without challenge sizes has no challenge orders.
  void SetUp(GameData& gameData, const StageData& stageData);

  static void ResetInterval(GameChallengeOrderData& order, const SproutlingChallengeData& data);
  static bool LotteryChallenge(const SproutlingChallengeData& data);
  static int LotterySize(const SproutlingChallengeData& data);
  // The draws on a given value: in [0, 100], and in [0, sum of the rates].
  static bool LotteryChallenge(const SproutlingChallengeData& data, float roll);
  static int LotterySize(const SproutlingChallengeData& data, float roll);
  static bool IsChallengeLimit(const GameChallengeOrderListData& list, const SproutlingChallengeData& data);
  // The first block of the order's kind and at least its size meets it.
  static bool CheckOrderSuccess(GameChallengeOrderData& order, const HarvestBatch& items, int& playerID);

  // One frame of the lottery and of the order's timer.
  void LotteryStep(GameData& gameData, const SproutlingChallengeData& data, float deltaTime);
  static void OrderTimerStep(GameChallengeOrderData& order, float deltaTime);

  bool IsAcceptChallenge() const { return isAcceptChallenge; }

  engine::Ref<GameScoreUpdater> scoreUpdater;

  static void Describe(engine::Describer<GameChallengeOrderUpdater>& d);

 private:
  int RewardScore(const FieldItemTypeData* kind, int size) const;

  bool isAcceptChallenge = false;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
