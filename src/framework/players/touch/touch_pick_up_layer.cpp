/*
 * Places the carried group between camera and cursor, hands it over for harvest, and computes the
 * cursor's spring step and the drop guide. Two per-frame subscriptions read TouchPlayerPosition:
 * one moves the layer, the other updates the grid under the cursor. The guide's footprint also
 * changes whenever carrying starts or stops. Subscriptions hold Refs and test them on each run, so
 * a missing player, camera or stage skips that update.
 */
#include "framework/players/touch/touch_pick_up_layer.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/item_data_utility.h"
#include "framework/field/layer/field_layer_base.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/field/objects/field_game_object_data.h"
#include "framework/layers/harvest/harvestable_layer.h"
#include "framework/players/touch/touch_player.h"
#include "framework/players/touch/touch_position_converter.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"

namespace CorvatApp::Harvest {

void TouchPickUpLayer::Describe(engine::Describer<TouchPickUpLayer>& d) {
  d.Field("pickUpHeight", &TouchPickUpLayer::pickUpHeight);
  d.Field("pickUpPointObj", &TouchPickUpLayer::pickUpPointObj);
}

// Similar triangles on the line from camera to cursor. With the camera 10 above RayHitHeight and a
// height of 1, the factor is 0.9: the point lies nine tenths of the way to the cursor, 1 above a
// cursor at RayHitHeight. A camera exactly at RayHitHeight would divide by zero, so the group is
// then set straight above the cursor.
engine::Vec3 TouchPickUpLayer::CarryPosition(engine::Vec3 k, engine::Vec3 q, float height) {
  const float above = k.y - TouchPositionConverter::RayHitHeight;
  if (above == 0) return q + engine::Vec3(0, height, 0);
  return k + (q - k) * ((above - height) / above);
}

void TouchPickUpLayer::Initialize(GameData& gameData, TouchPlayer& player, engine::SceneObject& harvestParent) {
  parent = &harvestParent;
  mainCamera = engine::Camera::Main();
  // Earlier subscriptions go first, or a second Initialize would leave two followers moving the
  // layer.
  disposables.Clear();
  engine::rx::EveryUpdate()
      .Where([&gameData](engine::rx::Unit) { return gameData.Mode().Value() == GameMode::Playing; })
      .Subscribe(disposables, [this, p = engine::Ref<TouchPlayer>(&player)](engine::rx::Unit) {
        const engine::Camera* camera = mainCamera.Get();
        const TouchPlayer* owner = p.Get();
        if (!camera || !owner) return;
        Object().SetPosition(CarryPosition(camera->Object().Position(), owner->TouchPlayerPosition(), pickUpHeight));
      });
}

void TouchPickUpLayer::SetUp() {
  PickUpLayer::SetUp();
  SetPickUpGuideActivation(false);
}

void TouchPickUpLayer::SetPickUpGuideActivation(bool isActive) {
  engine::SceneObject* marker = pickUpPointObj.Get();
  if (marker && marker->ActiveSelf() != isActive) marker->SetActive(isActive);
}

void TouchPickUpLayer::SetPickUpGuideIcon(const StageMapInfo& mapInfo) {
  engine::SceneObject* marker = pickUpPointObj.Get();
  const PickUpCellData& data = PickUpData();
  // With no picked cell the marker is neither moved nor shown.
  if (!marker || !data.PickUpCell) return;
  marker->SetPosition(mapInfo.OffsetToPos(data.PickUpCell->Offset(), 1));
  SetPickUpGuideActivation(true);
}

bool TouchPickUpLayer::IsHarvestable() const {
  if (!IsCarrying()) return false;
  const PickUpCellData& data = PickUpData();
  return data.PickUpCell && ItemDataUtility::IsHarvestable(data.PickUpCell->ItemData());
}

// Every false return leaves the group carried, which lets the caller shake it. The steps after the
// layer lookup are the ones that give the group away.
bool TouchPickUpLayer::Harvest(Stage& stage, int playerID) {
  if (!IsHarvestable()) return false;
  Object().SetLocalScale({1, 1, 1});
  const PickUpCellData& data = PickUpData();
  auto* layer = dynamic_cast<IHarvestableLayer*>(stage.GetLayer(data.PickUpCell->ItemData()->GetItemType()));
  if (!layer) return false;
  // The harvest layer gets the data while the group is still whole; Clear has to wait until the
  // loop below has finished with it.
  layer->HarvestPickUpObject(data, playerID);
  for (const PickUpBindData& bind : data.BindData) {
    if (!bind.ObjData) continue;
    // Moved out from under this layer, the object no longer follows the cursor. Its panel goes
    // even when there is no field object to move.
    if (FieldGameObject* object = bind.ObjData->FieldObject()) object->Object().SetParent(parent.Get(), true);
    bind.ObjData->DestroyPanel();
  }
  Clear();
  return true;
}

void TouchPlayerMovement::Describe(engine::Describer<TouchPlayerMovement>& d) {
  d.Field("speed", &TouchPlayerMovement::speed);
  d.Field("attenuation", &TouchPlayerMovement::attenuation);
}

// Changes `velocity`, so call it once per frame. From rest, with d = 1, speed 12 and attenuation
// 0.5, velocity becomes 6, a step of 0.1 at 60 frames a second; the next frame has d = 0.9,
// velocity 8.4 and a step of 0.14.
engine::Vec3 TouchPlayerMovement::GetVelocity(engine::Vec3 target, engine::Vec3 current) {
  const engine::Vec3 d = target - current;
  velocity = (velocity + d * speed) * attenuation;
  const engine::Vec3 step = velocity * engine::Time::Delta();
  // A step longer than the remaining way is cut to that way, compared by squares to spare the
  // roots. `velocity` is not cut; on a resting target it shrinks by attenuation each frame while
  // the returned step stays zero.
  if (glm::dot(step, step) > glm::dot(d, d)) return d;
  return step;
}

void TouchPlayerPickUpPointGuide::Describe(engine::Describer<TouchPlayerPickUpPointGuide>& d) {
  d.Field("gridHolder", &TouchPlayerPickUpPointGuide::gridHolder).Required();
  d.Field("colorData", &TouchPlayerPickUpPointGuide::colorData).Required();
}

void TouchPlayerPickUpPointGuide::Initialize(Stage& stage, TouchPlayer& player, TouchPickUpLayer& pickUpLayer) {
  gridHolder->Initialize();
  disposables.Clear();
  engine::rx::EveryUpdate().Subscribe(disposables,
                                      [this, s = engine::Ref<Stage>(&stage), p = engine::Ref<TouchPlayer>(&player),
                                       l = engine::Ref<TouchPickUpLayer>(&pickUpLayer)](engine::rx::Unit) {
                                        Stage* st = s.Get();
                                        TouchPlayer* pl = p.Get();
                                        TouchPickUpLayer* layer = l.Get();
                                        if (st && pl && layer) UpdateGridGuide(*st, pl->TouchPlayerPosition(), *layer);
                                      });
  // Reacts to changes of the carrying state only; a turn of the group has to call UpdateGuide
  // itself.
  pickUpLayer.IsOnPickUp().AsObservable().DistinctUntilChanged().Subscribe(
      disposables, [this, l = engine::Ref<TouchPickUpLayer>(&pickUpLayer)](bool) {
        if (TouchPickUpLayer* layer = l.Get()) UpdateGuide(*layer);
      });
}

void TouchPlayerPickUpPointGuide::UpdateGuide(TouchPickUpLayer& pickUpLayer) {
  if (pickUpLayer.IsCarrying()) {
    PutDownGuide(pickUpLayer);
  } else {
    gridHolder->ReturnGuides();
  }
}

}  // namespace CorvatApp::Harvest
