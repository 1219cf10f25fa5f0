#pragma once
// The one challenge order of a play: harvest a block of a kind and at least a
// rank within a time. It waits for a lottery, runs while active, and cools
// down while the display shows the outcome.

#include <cstdint>

#include "engine/rx/subject.h"
#include "framework/stage/orders/order_list_data.h"

namespace CorvatApp::Harvest {

class GameChallengeOrderData {
 public:
  enum class State : std::int32_t { Wait = 0, Active = 1, Cool = 2 };
  enum class Result : std::int32_t { None = -1, Success = 0, Failed = 1 };

  GameChallengeOrderData() = default;
  GameChallengeOrderData(const GameChallengeOrderData&) = delete;
  GameChallengeOrderData& operator=(const GameChallengeOrderData&) = delete;

  // A new order is active at once, but may be met only once it has been shown.
  void UpdateOrder(const OrderData& order, int size, float time, int score);
  void SetResult(Result result);
  // The display's cue that the outcome presentation has ended.
  void FinishCool() { onCoolFinished.OnNext(this); }
  void SetAcceptHarvest(bool accept) { IsAcceptHarvest = accept; }
  void SetLeftTime(float time) { leftTime.SetValue(time); }
  void ResetInterval(float interval);
  void SetInterval(float interval) { Interval = interval; }
  void SetCool() { ChallengeState = State::Cool; }

  bool IsAcceptUpdateOrder() const { return ChallengeState == State::Wait && Interval <= 0; }
  const engine::rx::ReactiveProperty<float>& LeftTime() const { return leftTime; }
  engine::rx::Observable<GameChallengeOrderData*> OnOrderUpdated() const { return onOrderUpdated.AsObservable(); }
  engine::rx::Observable<GameChallengeOrderData*> OnOrderFinished() const { return onOrderFinished.AsObservable(); }
  engine::rx::Observable<GameChallengeOrderData*> OnCoolFinished() const { return onCoolFinished.AsObservable(); }

  const FieldItemTypeData* OrderItem = nullptr;
  int Size = 0;
  float LimitTime = 0;
  int RewardScore = 0;
  bool IsAcceptHarvest = false;
  float Interval = 0;
  State ChallengeState = State::Wait;
  Result ChallengeResult = Result::None;

 private:
  engine::rx::Subject<GameChallengeOrderData*> onOrderUpdated;
  engine::rx::Subject<GameChallengeOrderData*> onOrderFinished;
  engine::rx::Subject<GameChallengeOrderData*> onCoolFinished;
  engine::rx::ReactiveProperty<float> leftTime{0.0f};
};

// Made new for every play.
class GameChallengeOrderListData {
 public:
  void SetOrder(const OrderData& order, int size, float time, int score) {
    CurrentOrder.UpdateOrder(order, size, time, score);
    ChallengeCount += 1;
  }

  int ChallengeCount = 0;
  GameChallengeOrderData CurrentOrder;
};

}  // namespace CorvatApp::Harvest
