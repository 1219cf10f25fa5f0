#pragma once
// Plays the order row and the challenge display in the development scene
// that shows them, with no field: a normal play whose visible orders get a
// block of a random rank every few seconds through the real order holder
// (the updater ships what is complete), and a challenge play whose challenge
// is dealt, run down and decided in turn.

#include <memory>
#include <vector>

#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "framework/field/data/stage_data.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {

class GameOrderUpdater;
class OrderListViewPresenter;
class SproutlingChallengeView;

class OrderBoardsDevDriver : public engine::Component {
 public:
  const OrderListData* orders = nullptr;
  const FieldItemTypeData* challengeItem = nullptr;
  engine::Ref<OrderListViewPresenter> presenter;
  engine::Ref<GameOrderUpdater> orderUpdater;
  engine::Ref<SproutlingChallengeView> challengeView;
  float deliveryInterval = 2.4f;
  float challengeTime = 8;

  // Delivers one block of `rank` to the order in `slot`, as a harvest would.
  void Deliver(int slot, int rank);
  GameData& Play() { return play; }
  GameData& ChallengePlay() { return challengePlay; }

  void OnStart() override;
  void OnUpdate() override;
  static void Describe(engine::Describer<OrderBoardsDevDriver>& d);

 private:
  StageData stage;
  StageData challengeStage;
  GameData play;
  GameData challengePlay;
  std::vector<std::unique_ptr<FieldItemData>> items;
  float untilDelivery = 0;
  float challengeClock = 0;
  bool started = false;
  bool coolReported = false;
};

}  // namespace CorvatApp::Harvest
