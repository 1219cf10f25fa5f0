#pragma once
// Development scene driver for the fever display: a play on a stage of one
// order list, whose deliveries arrive at a steady beat through the real
// orders and fever controller, so that the gauge fills, fever starts, the
// overlay climbs its three stages and fever runs out. No game flow reaches it.

#include <memory>

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"

namespace CorvatApp::Harvest {

class FeverGaugeView;
class FeverModeController;
class FeverModeViewPresenter;
class FieldItemData;
class GameData;
class OrderListData;
class StageData;

class FeverDisplayPreview : public engine::Component {
 public:
  const OrderListData* orderList = nullptr;
  // The item of every delivered block.
  const FieldItemData* harvestItem = nullptr;
  int harvestRank = 2;
  float deliveryInterval = 0.6f;
  bool powerPlus = true;
  engine::Ref<FeverModeController> feverController;
  engine::Ref<FeverGaugeView> gauge;
  engine::Ref<FeverModeViewPresenter> presenter;
  engine::Ref<engine::SceneObject> effectParent;
  bool playOnStart = true;

  // Sets the display up for one play and starts delivering.
  void Play();
  // One thrown block of the item, booked and delivered at once.
  void Deliver();
  GameData* Data() const { return gameData.get(); }

  ~FeverDisplayPreview() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<FeverDisplayPreview>& d);

 private:
  std::unique_ptr<GameData> gameData;
  std::unique_ptr<StageData> stage;
  bool initialized = false;
  float untilDelivery = 0;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
