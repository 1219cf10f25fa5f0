#pragma once
// The stage's one player: an invisible cursor on the field that follows the
// main finger, lifts the linked group under a tapped or dragged cell, carries
// it above the field, turns it, and puts it down or harvests it where the
// finger lets go. Built from an authored template with its input, carrying
// layer, drop guide and follow spring; initialised once per stage scene and
// set up again for every play.

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/layers/dustbox/pick_up_carrier.h"
#include "framework/players/touch/gesture_state.h"
#include "framework/players/touch/touch_position_converter.h"
#include "framework/stage/display/fever/fever_box.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace CorvatApp::Harvest {

class GameData;
class Stage;
class StageMapInfo;
class TouchPickUpLayer;
class TouchPlayerInput;
class TouchPlayerMovement;
class TouchPlayerPickUpPointGuide;

class TouchPlayer : public engine::Component, public IPickUpCarrier, public IFeverBoxPlayer {
 public:
  // One cell along world +z: a group lifted by a drag rides above the finger.
  static inline const engine::Vec3 AdditionalPickUpOffset{0, 0, 0.5f};
  // The physics layer of the farm animals' balloon icons.
  static constexpr int TouchRayHitLayerIndex = 12;
  static constexpr const char* PickUpSE = "SE_004";
  static constexpr const char* PutDownSE = "SE_005";
  static constexpr const char* harvestSE = "SE_012";

  engine::Ref<TouchPlayerInput> playerInput;
  engine::Ref<TouchPickUpLayer> pickUpLayer;
  engine::Ref<TouchPlayerPickUpPointGuide> pickUpGuide;
  engine::Ref<TouchPlayerMovement> touchPlayerMovement;

  // Once per stage scene. `harvestLayer` is where harvested objects are
  // re-parented while they fly to the cage.
  virtual void Initialize(Stage* stage, engine::SceneObject& harvestLayer, GameData& gameData);
  // At spawning, and at every stage start or retry: drops what is carried.
  virtual void SetUp();
  // A quarter turn of the carried group, clockwise seen from above for +1.
  void Rotate(int sign);

  // The cursor's world position plus the carrying offset.
  engine::Vec3 TouchPlayerPosition() const override;
  bool IsOnPickUp() const override;
  int GamePlayerID() const override { return gamePlayerID_; }
  GestureState TouchGestureState() const;
  TouchPickUpLayer* PickUpLayer() const;
  TouchPlayerInput* PlayerInput() const;

  static void Describe(engine::Describer<TouchPlayer>& d);

 private:
  bool IsPlayable() const;
  void Subscribe();
  bool CheckAnimalHarvest(engine::Vec3 fieldPos);
  bool PickUp(engine::Vec2i cell);
  void PickUpProc(engine::Vec2i cell) { PickUp(cell); }
  bool PutDown(engine::Vec2i cell);
  void PutDownProc(engine::Vec2i cell);
  bool Harvest(engine::Vec2i cell);
  void HarvestProc(engine::Vec2i cell);
  void PlaceCursor(engine::Vec3 fieldPos);
  engine::Vec3 FieldPos(engine::Vec2 screenPos) const;
  void Step();

  engine::Ref<engine::Camera> mainCamera;
  engine::Vec3 touchPlayerOffset{0};
  StageMapInfo* mapInfo = nullptr;
  TouchPositionConverter touchPosConverter;
  engine::Ref<Stage> stage_;
  GameData* gameData_ = nullptr;
  int gamePlayerID_ = 0;
  engine::rx::Disposables disposables_{this};
};

}  // namespace CorvatApp::Harvest
