/*
 * Moves the challenge order from waiting to active and back, handing subscribers a pointer to the
 * order itself.
 */
#include "framework/stage/orders/game_challenge_order_data.h"

namespace CorvatApp::Harvest {

void GameChallengeOrderData::UpdateOrder(const OrderData& order, int size, float time, int score) {
  Size = size;
  OrderItem = order.item;
  LimitTime = time;
  leftTime.SetValue(time);
  RewardScore = score;
  ChallengeState = State::Active;
  ChallengeResult = Result::None;
  onOrderUpdated.OnNext(this);
  // Cleared after the notification, so an accept set by a subscriber during it does not last.
  IsAcceptHarvest = false;
}

void GameChallengeOrderData::SetResult(Result result) {
  ChallengeResult = result;
  onOrderFinished.OnNext(this);
}

void GameChallengeOrderData::ResetInterval(float interval) {
  ChallengeState = State::Wait;
  Interval = interval;
}

}  // namespace CorvatApp::Harvest
