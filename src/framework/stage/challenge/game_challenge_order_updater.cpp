/*
 * Runs a stage's side challenge, one order at a time: a lottery deals it, a timer or a harvest
 * ends it, and a cool-down leads to the next interval. SetUp wires this as subscriptions, and the
 * current order's state decides which step acts: LotteryStep only in Wait, OrderTimerStep and
 * CheckOrderSuccess only in Active. The subscribed steps stay idle until isAcceptChallenge is set,
 * a fixed delay after play first begins. The random draws are kept apart from the overloads that
 * take a roll, so the choice itself is deterministic.
 */
#include "framework/stage/challenge/game_challenge_order_updater.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/rx/frame.h"
#include "framework/field/data/stage_data.h"
#include "framework/stage/game_data.h"
#include "framework/stage/score/game_score_updater.h"
#include "framework/stage/tuning/game_data_score_data.h"

namespace CorvatApp::Harvest {

void GameChallengeOrderUpdater::Describe(engine::Describer<GameChallengeOrderUpdater>& d) {
  d.Field("scoreUpdater", &GameChallengeOrderUpdater::scoreUpdater).Required();
}

void GameChallengeOrderUpdater::SetUp(GameData& gameData, const StageData& stageData) {
  // Dropping the old subscriptions first lets SetUp run again without doubling the steps. The
  // lambdas keep raw pointers, so both arguments must outlive them.
  disposables.Clear();
  isAcceptChallenge = false;
  GameData* data = &gameData;
  const SproutlingChallengeData* challenge = &stageData.sproutlingChallengeData;
  ResetInterval(data->Order().ChallengeOrder().CurrentOrder, *challenge);
  if (challenge->SizeDataList().empty()) return;

  auto playing = [data] { return data->Mode().Value() == GameMode::Playing; };
  // Only the first entry into Playing starts the delay; returning from another mode later does not
  // restart it.
  data->Mode().AsObservable().First([](GameMode m) { return m == GameMode::Playing; }).Subscribe(disposables, [this] {
    engine::rx::Timer(SproutlingChallengeData::ChallengeWaitDuration).Subscribe(disposables, [this] {
      isAcceptChallenge = true;
    });
  });
  engine::rx::EveryUpdate()
      .Where([this, data, challenge, playing](engine::rx::Unit) {
        return isAcceptChallenge && playing() && !IsChallengeLimit(data->Order().ChallengeOrder(), *challenge);
      })
      .Subscribe(disposables, [this, data, challenge] { LotteryStep(*data, *challenge, engine::Time::Delta()); });
  // The challenge limit is not checked here or on harvests, so the last permitted challenge can
  // still expire or succeed.
  engine::rx::EveryUpdate()
      .Where([this, playing](engine::rx::Unit) { return isAcceptChallenge && playing(); })
      .Subscribe(disposables,
                 [data] { OrderTimerStep(data->Order().ChallengeOrder().CurrentOrder, engine::Time::Delta()); });
  data->Order()
      .OnPreHarvest()
      .Where([this, playing](const HarvestBatch&) { return isAcceptChallenge && playing(); })
      .Subscribe(disposables, [data](const HarvestBatch& items) {
        GameChallengeOrderData& order = data->Order().ChallengeOrder().CurrentOrder;
        int playerID = -1;
        // RewardScore is read after CheckOrderSuccess has set the result, so setting it must leave
        // the reward intact.
        if (CheckOrderSuccess(order, items, playerID)) data->Score().AddScore(playerID, order.RewardScore);
      });
  GameChallengeOrderData& order = data->Order().ChallengeOrder().CurrentOrder;
  order.OnOrderFinished()
      .Where([this](GameChallengeOrderData*) { return isAcceptChallenge; })
      .Subscribe(disposables, [](GameChallengeOrderData* o) { o->SetCool(); });
  order.OnCoolFinished()
      .Where([this](GameChallengeOrderData*) { return isAcceptChallenge; })
      .Subscribe(disposables, [challenge](GameChallengeOrderData* o) { ResetInterval(*o, *challenge); });
}

void GameChallengeOrderUpdater::ResetInterval(GameChallengeOrderData& order, const SproutlingChallengeData& data) {
  order.ResetInterval(data.ChallengeLotInterval());
}

bool GameChallengeOrderUpdater::LotteryChallenge(const SproutlingChallengeData& data) {
  return LotteryChallenge(data,
                          engine::Random::Rules().Range(0.0f, SproutlingChallengeData::LotProbabilityDenominator));
}

bool GameChallengeOrderUpdater::LotteryChallenge(const SproutlingChallengeData& data, float roll) {
  // The bound is inclusive: with a probability of 30 a roll of 30 wins and 30.5 loses.
  return roll <= data.ChallengeLotProbability();
}

int GameChallengeOrderUpdater::LotterySize(const SproutlingChallengeData& data) {
  float sum = 0;
  for (const auto& e : data.SizeDataList())
    sum += e.rate;
  return LotterySize(data, engine::Random::Rules().Range(0.0f, sum));
}

int GameChallengeOrderUpdater::LotterySize(const SproutlingChallengeData& data, float roll) {
  const auto& sizes = data.SizeDataList();
  if (sizes.empty()) return SproutlingChallengeData::ChallengeSizeMin;
  float total = 0;
  for (const auto& e : sizes) {
    // Each size owns a half-open stretch as long as its rate: with rates 50, 30 and 20, a roll of
    // 60 falls between 50 and 80 and picks the second. A roll equal to the sum matches none and
    // takes the last size.
    if (total <= roll && roll < total + e.rate) return e.size;
    total += e.rate;
  }
  return sizes.back().size;
}

bool GameChallengeOrderUpdater::IsChallengeLimit(const GameChallengeOrderListData& list,
                                                 const SproutlingChallengeData& data) {
  return list.ChallengeCount >= data.ChallengeCountMax();
}

bool GameChallengeOrderUpdater::CheckOrderSuccess(GameChallengeOrderData& order, const HarvestBatch& items,
                                                  int& playerID) {
  playerID = -1;
  if (order.ChallengeState != GameChallengeOrderData::State::Active || !order.IsAcceptHarvest) return false;
  for (const auto& item : items) {
    // Kinds are compared by address, and a null kind never matches. A higher rank also serves: for
    // Size 3 and items of the right kind with ranks 2 and 4, the second fulfils the order and its
    // player is reported.
    if (item->TypeData() && item->TypeData() == order.OrderItem && item->rank >= order.Size) {
      playerID = item->playerID;
      order.SetResult(GameChallengeOrderData::Result::Success);
      return true;
    }
  }
  return false;
}

int GameChallengeOrderUpdater::RewardScore(const FieldItemTypeData* kind, int size) const {
  const int count = GameOrderHolder::CalcHarvestCount(size);
  if (const GameScoreUpdater* scorer = scoreUpdater.Get()) return scorer->ConvertToChallengeScore(kind, count);
  // Without its score updater the reward is priced by the default tuning.
  const GameDataScoreData defaults;
  const GameDataScoreUnitData units;
  // Rounding down drops the fraction: a power of 1.5 on 15 points gives 22.5, so 22.
  return static_cast<int>(
      std::floor(defaults.PowerOnSproutlingChallenge() * static_cast<float>(count * units.ScoreUnit())));
}

void GameChallengeOrderUpdater::LotteryStep(GameData& gameData, const SproutlingChallengeData& data, float deltaTime) {
  // Outside challenge mode, fever freezes the interval, though a challenge already active keeps
  // its timer running.
  if (!gameData.IsChallengeMode() && gameData.FeverData().IsOnFeverMode()) return;
  GameChallengeOrderData& order = gameData.Order().ChallengeOrder().CurrentOrder;
  if (order.ChallengeState != GameChallengeOrderData::State::Wait) return;
  // The clamp makes zero the one value that opens the lottery: 0.01 left and a step of 0.016 give
  // 0, and the draw follows in the same call.
  order.Interval = std::max(0.0f, order.Interval - deltaTime);
  if (order.Interval > 0) return;
  if (!LotteryChallenge(data)) {
    ResetInterval(order, data);
    return;
  }
  const auto& slots = gameData.Order().GameOrder().CurrentOrder().orders;
  const GameOrderData* base = slots.empty() ? nullptr : slots.front().get();
  if (!base) {
    // The challenge takes its kind from the first visible order; with none
    // dealt there is nothing to ask for, so the lottery waits another round.
    ResetInterval(order, data);
    return;
  }
  const int size = LotterySize(data);
  gameData.Order().ChallengeOrder().SetOrder(*base, size, data.ChallengeOrderDuration(), RewardScore(base->item, size));
}

void GameChallengeOrderUpdater::OrderTimerStep(GameChallengeOrderData& order, float deltaTime) {
  if (order.ChallengeState != GameChallengeOrderData::State::Active) return;
  const float t = std::max(0.0f, order.LeftTime().Value() - deltaTime);
  // The time is written before the result, so whatever reacts to the failure finds zero left.
  order.SetLeftTime(t);
  if (t <= 0) order.SetResult(GameChallengeOrderData::Result::Failed);
}

}  // namespace CorvatApp::Harvest
