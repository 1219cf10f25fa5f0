#pragma once
// The touch player's carrying layer, its follow spring and its drop guide.
// The carried group floats on the line from the camera to the cursor,
// pickUpHeight above the ground, so that it shows under the finger.

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/scene/ref.h"
#include "framework/layers/pickup/field_guide.h"
#include "framework/layers/pickup/pick_up_layer.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace CorvatApp::Harvest {

class GameData;
class Stage;
class StageMapInfo;
class TouchPlayer;

class TouchPickUpLayer : public PickUpLayer {
 public:
  float pickUpHeight = 1;
  // Shown while a group is carried.
  engine::Ref<engine::SceneObject> pickUpPointObj;

  // Keeps `parent` (where harvested objects go) and follows the player each
  // frame of play.
  void Initialize(GameData& gameData, TouchPlayer& player, engine::SceneObject& parent);
  // Drops what is carried and hides the marker.
  void SetUp() override;
  void SetPickUpGuideActivation(bool isActive);
  // The marker on the picked cell, shown.
  void SetPickUpGuideIcon(const StageMapInfo& mapInfo);
  // A group is carried and its picked item may be harvested by hand.
  bool IsHarvestable() const;
  // The carried group goes to its layer's harvest for that player; false
  // when it is not harvestable.
  bool Harvest(Stage& stage, int playerID);

  // Where the layer stands for a camera at k and a cursor at q.
  static engine::Vec3 CarryPosition(engine::Vec3 k, engine::Vec3 q, float pickUpHeight);

  static void Describe(engine::Describer<TouchPickUpLayer>& d);

 private:
  engine::Ref<engine::SceneObject> parent;
  engine::Ref<engine::Camera> mainCamera;
  engine::rx::Disposables disposables{this};
};

// The cursor's spring towards its target: it lands on the target and never
// overshoots.
class TouchPlayerMovement : public engine::Component {
 public:
  float speed = 12;
  float attenuation = 0.5f;
  engine::Vec3 targetPos{0};
  engine::Vec3 velocity{0};

  engine::Vec3 GetVelocity(engine::Vec3 current) { return GetVelocity(targetPos, current); }
  // This frame's step from `current` towards `target`.
  engine::Vec3 GetVelocity(engine::Vec3 target, engine::Vec3 current);
  void SetTargetPos(engine::Vec3 target) { targetPos = target; }

  static void Describe(engine::Describer<TouchPlayerMovement>& d);
};

// The footprint of the carried group under the cursor, coloured by whether it
// could be put down there.
class TouchPlayerPickUpPointGuide : public PickUpPointGuideLayer {
 public:
  void Initialize(Stage& stage, TouchPlayer& player, TouchPickUpLayer& pickUpLayer);
  void UpdateGuide(TouchPickUpLayer& pickUpLayer);

  static void Describe(engine::Describer<TouchPlayerPickUpPointGuide>& d);

 private:
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
