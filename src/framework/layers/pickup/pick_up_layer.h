#pragma once
// The component under a player that lifts a whole link group, carries it on
// its own transform, turns it by quarter turns and puts it down. Whether a
// pick-up or put-down is allowed is the caller's question to the stage.

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "framework/layers/pickup/pick_up_cell_data.h"

namespace CorvatApp::Harvest {

class IPickUpStage;
class StageMapInfo;

class PickUpLayer : public engine::Component {
 public:
  static constexpr float ExpandScale = 1.5f;
  static constexpr float ExpandDuration = 0.08f;
  static inline const engine::Vec3 PickUpScale{1, 1, 1};

  const engine::rx::ReactiveProperty<bool>& IsOnPickUp() const { return isOnPickUp; }
  bool IsCarrying() const { return isOnPickUp.Value(); }
  const PickUpCellData& PickUpData() const { return *pickUpData; }
  PickUpCellData& PickUpData() { return *pickUpData; }

  // Every play: a group still carried is dropped and its objects destroyed.
  virtual void SetUp();
  void Clear();
  void PickUp(IPickUpStage& stage, engine::Vec2i pickUpOffset);
  void PutDown(IPickUpStage& stage, engine::Vec2i putDownOffset);
  // A quarter turn, clockwise seen from above for +1.
  void Rotate(int rotSign);
  // The refusal: a quick swell and back.
  void Shake();

  static void Describe(engine::Describer<PickUpLayer>&) {}

 private:
  void StopShake();

  engine::tween::Tween shakeTweener;
  engine::rx::ReactiveProperty<bool> isOnPickUp{false};
  std::shared_ptr<PickUpCellData> pickUpData = std::make_shared<PickUpCellData>();
};

// The put-down placement every item layer performs first: the carried cells
// and object records go into the grids at their new offsets and the objects
// come back under the layer onto their cells.
class PutDownPlacement {
 public:
  static void Place(StageMapInfo& mapInfo, const PickUpCellData& pickUpData, engine::Vec2i putDownOffset,
                    engine::SceneObject& layer);
};

}  // namespace CorvatApp::Harvest
