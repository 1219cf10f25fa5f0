/*
 * Two GameData objects run side by side here: play feeds the order row and challengePlay feeds the
 * challenge view. OnStart fills each StageData before handing it to its GameData, wires up the
 * views and deals the first challenge. OnUpdate then works from two clocks, untilDelivery for
 * harvest blocks sent through Deliver and challengeClock for the challenge countdown and the pause
 * after it.
 */
#include "framework/stage/display/orders/order_boards_dev_driver.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "framework/stage/display/challenge/challenge_views.h"
#include "framework/stage/display/orders/order_list_view_presenter.h"
#include "framework/stage/orders/game_order_updater.h"

namespace CorvatApp::Harvest {

void OrderBoardsDevDriver::Describe(engine::Describer<OrderBoardsDevDriver>& d) {
  d.Field("orders", &OrderBoardsDevDriver::orders).Required();
  d.Field("challengeItem", &OrderBoardsDevDriver::challengeItem).Required();
  d.Field("presenter", &OrderBoardsDevDriver::presenter).Required();
  d.Field("orderUpdater", &OrderBoardsDevDriver::orderUpdater).Required();
  d.Field("challengeView", &OrderBoardsDevDriver::challengeView);
  d.Field("deliveryInterval", &OrderBoardsDevDriver::deliveryInterval);
  d.Field("challengeTime", &OrderBoardsDevDriver::challengeTime);
}

void OrderBoardsDevDriver::OnStart() {
  // Without orders the flag stays false, so OnUpdate keeps returning at once and nothing below is
  // set up.
  if (started || !orders) return;
  started = true;
  stage.orderListData = orders;
  stage.borderScore = {1000, 2000, 3000};
  play.SetUp(stage, 1);
  if (OrderListViewPresenter* p = presenter.Get()) {
    p->Initialize(play, nullptr);
    if (GameOrderUpdater* u = orderUpdater.Get()) u->SetUp(play);
    p->SetUp(play);
  }
  play.SetGameMode(GameMode::Playing);

  challengeStage.orderListData = orders;
  challengeStage.borderScore = {1000, 2000, 3000};
  challengeStage.sproutlingChallengeData.isChallengeMode = true;
  challengePlay.SetUp(challengeStage, 1);
  if (SproutlingChallengeView* c = challengeView.Get()) {
    c->Initialize();
    c->SetUp(challengePlay);
    // This report is what lets OnUpdate deal again: it restarts the clock for the one-second
    // pause. With no challengeView there is no subscription, so the first challenge is also the
    // last.
    challengePlay.Order().ChallengeOrder().CurrentOrder.OnCoolFinished().Subscribe(Lifetime(),
                                                                                   [this](GameChallengeOrderData*) {
                                                                                     challengeClock = 0;
                                                                                     coolReported = true;
                                                                                   });
  }
  challengePlay.SetGameMode(GameMode::Playing);
  challengePlay.Order().ChallengeOrder().SetOrder(OrderData(challengeItem, 1), 3, challengeTime, 500);

  // Something on every board from the start: a part-filled first order and a grown crate.
  Deliver(0, 1);
  // A row with fewer than three orders ignores these two calls, because Deliver drops a slot
  // outside the list.
  Deliver(2, 1);
  Deliver(2, 1);
}

void OrderBoardsDevDriver::Deliver(int slot, int rank) {
  const auto& current = play.Order().GameOrder().CurrentOrder().orders;
  if (slot < 0 || slot >= static_cast<int>(current.size()) || !current[static_cast<std::size_t>(slot)]) return;
  // HarvestItemData is built from a raw pointer, so items takes ownership below and keeps the
  // address stable however far the vector grows. Entries stay there for the life of the driver.
  auto item = std::make_unique<FieldItemData>();
  item->typeData = current[static_cast<std::size_t>(slot)]->item;
  HarvestBatch batch{std::make_shared<HarvestItemData>(item.get(), rank, 0, true)};
  items.push_back(std::move(item));
  play.Order().PreHarvestProc(batch);
  for (const auto& b : batch)
    play.Order().SetHarvestData(b);
}

void OrderBoardsDevDriver::OnUpdate() {
  if (!started) return;
  const float dt = engine::Time::Delta();
  // The countdown starts at 0, so the first update already delivers. It is reset to the full
  // interval, not added to, so any overshoot is dropped.
  untilDelivery -= dt;
  if (untilDelivery <= 0) {
    untilDelivery = deliveryInterval;
    auto& random = engine::Random::Visual();
    Deliver(random.Range(0, play.Order().GameOrder().VisibleCount()), random.Range(1, 3));
  }
  GameChallengeOrderData& challenge = challengePlay.Order().ChallengeOrder().CurrentOrder;
  challengeClock += dt;
  if (challenge.ChallengeState == GameChallengeOrderData::State::Active) {
    // With the default 8 seconds, a clock at 3 shows 5 left; the floor of 0 covers the frame that
    // passes the end.
    challenge.SetLeftTime(std::max(0.0f, challengeTime - challengeClock));
    if (challengeClock >= challengeTime) {
      challenge.SetCool();
      challenge.SetResult(engine::Random::Visual().Range(0, 2) == 0 ? GameChallengeOrderData::Result::Success
                                                                    : GameChallengeOrderData::Result::Failed);
    }
  } else if (coolReported && challengeClock > 1) {
    // A second after the display has let the last one go, the next is dealt.
    coolReported = false;
    // The new countdown must start from 0, or the pause would be taken off its time.
    challengeClock = 0;
    challengePlay.Order().ChallengeOrder().SetOrder(OrderData(challengeItem, 1),
                                                    2 + engine::Random::Visual().Range(0, 4), challengeTime, 500);
  }
}

}  // namespace CorvatApp::Harvest
