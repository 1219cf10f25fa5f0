/*
 * Turns the gesture streams into cursor moves, pick-ups, put-downs and harvests. Initialize wires
 * the parts and then subscribes; each handler and the per-frame Step first ask IsPlayable. The
 * cursor is this object's position, and touchPlayerOffset is what a group lifted by a drag adds to
 * it. The carrying layer and the guide read the sum, and a release uses the same sum to choose its
 * cell, so a group lands where it is shown. A refused drop or harvest shakes the group and keeps
 * it carried.
 */
#include "framework/players/touch/touch_player.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "framework/field/area/field_playable_area.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/players/touch/touch_harvest_target.h"
#include "framework/players/touch/touch_pick_up_layer.h"
#include "framework/players/touch/touch_player_input.h"
#include "framework/sound/se_player.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/time_scale_manager.h"

namespace CorvatApp::Harvest {

void TouchPlayer::Describe(engine::Describer<TouchPlayer>& d) {
  d.Field("playerInput", &TouchPlayer::playerInput).Required();
  d.Field("pickUpLayer", &TouchPlayer::pickUpLayer).Required();
  d.Field("pickUpGuide", &TouchPlayer::pickUpGuide).Required();
  d.Field("touchPlayerMovement", &TouchPlayer::touchPlayerMovement).Required();
}

void TouchPlayer::Initialize(Stage* stage, engine::SceneObject& harvestLayer, GameData& gameData) {
  mainCamera = engine::Camera::Main();
  stage_ = stage;
  gameData_ = &gameData;
  mapInfo = stage ? &stage->MapInfo() : nullptr;
  touchPosConverter = TouchPositionConverter();
  // Without a stage nothing is subscribed, because the handlers need mapInfo and Subscribe needs
  // stage_.
  if (!stage) return;
  if (FieldPlayableArea* area = stage->PlayableArea()) playerInput->Initialize(*area);
  pickUpLayer->Initialize(gameData, *this, harvestLayer);
  pickUpGuide->Initialize(*stage, *this, *pickUpLayer);
  Subscribe();
}

void TouchPlayer::SetUp() {
  if (TouchPickUpLayer* layer = pickUpLayer.Get()) layer->SetUp();
}

void TouchPlayer::Rotate(int sign) {
  TouchPickUpLayer* layer = pickUpLayer.Get();
  if (!layer) return;
  layer->Rotate(sign);
  // A turn leaves the carrying state as it was, so the guide's subscription does not fire and the
  // footprint is renewed here.
  if (TouchPlayerPickUpPointGuide* guide = pickUpGuide.Get()) guide->UpdateGuide(*layer);
}

engine::Vec3 TouchPlayer::TouchPlayerPosition() const {
  return Object().Position() + touchPlayerOffset;
}

TouchPickUpLayer* TouchPlayer::PickUpLayer() const {
  return pickUpLayer.Get();
}
TouchPlayerInput* TouchPlayer::PlayerInput() const {
  return playerInput.Get();
}

bool TouchPlayer::IsOnPickUp() const {
  const TouchPickUpLayer* layer = pickUpLayer.Get();
  return layer && layer->IsCarrying();
}

GestureState TouchPlayer::TouchGestureState() const {
  const TouchPlayerInput* input = playerInput.Get();
  return input ? input->State() : GestureState::None;
}

// A missing pause manager counts as not paused, but missing game data counts as not playable.
bool TouchPlayer::IsPlayable() const {
  if (const PauseManager* pause = PauseManager::Instance(); pause && pause->IsPause()) return false;
  return gameData_ && gameData_->Mode().Value() == GameMode::Playing;
}

engine::Vec3 TouchPlayer::FieldPos(engine::Vec2 screenPos) const {
  const engine::Camera* camera = mainCamera.Get();
  return camera ? touchPosConverter.GetFieldPos(*camera, screenPos) : engine::Vec3(0);
}

void TouchPlayer::PlaceCursor(engine::Vec3 fieldPos) {
  Object().SetPosition(fieldPos);
}

// Adds to disposables_ without clearing it, so run it once: a second run would answer each gesture
// twice.
void TouchPlayer::Subscribe() {
  TouchPlayerInput& input = *playerInput;
  FieldPlayableArea* area = stage_->PlayableArea();
  const engine::Ref<FieldPlayableArea> areaRef(area);

  input.OnTouch().Subscribe(disposables_, [this](engine::Vec2 p) {
    if (!IsPlayable() || playerInput->IsStartPointerOverUI()) return;
    // A new touch drops the offset of an earlier drag. A group already in hand is then carried
    // directly at the cursor, since OnDrag returns early while carrying.
    touchPlayerOffset = engine::Vec3(0);
    touchPlayerMovement->targetPos = FieldPos(p);
  });

  // `p` is where the touch began, not where the finger is now, so the group lifted is the one
  // first touched, however fast the finger moved.
  input.OnDrag().Subscribe(disposables_, [this](engine::Vec2 p) {
    if (!IsPlayable() || IsOnPickUp() || playerInput->IsStartPointerOverUI()) return;
    const engine::Vec3 f = FieldPos(p);
    PlaceCursor(f);
    // An animal's icon wins over the group on the field behind it.
    if (CheckAnimalHarvest(f)) return;
    touchPlayerOffset = AdditionalPickUpOffset;
    PickUp(mapInfo->PosToOffset(f));
  });

  input.OnRelease().Subscribe(disposables_, [this, areaRef](engine::Vec2 p) {
    if (!IsPlayable() || !IsOnPickUp()) return;
    FieldPlayableArea* playable = areaRef.Get();
    const engine::Vec3 f = FieldPos(p);
    PlaceCursor(f);
    // After a lift by drag, a finger at z = 3 gives g at z = 3.5. The cell comes from g, while the
    // cursor stays at f.
    const engine::Vec3 g = f + touchPlayerOffset;
    const engine::Vec2i c = mapInfo->PosToOffset(g);
    if (playable && playable->IsCarriedOverHarvestArea(g, f)) {
      HarvestProc(c);
    } else {
      PutDownProc(c);
    }
    // The drag is over, so from the next Step the cursor springs to this point. A group that was
    // refused outside the field thereby comes back within it.
    touchPlayerMovement->targetPos = playable ? playable->GetWithinFieldAreaPos(f) : f;
  });

  input.OnTap().Subscribe(disposables_, [this, areaRef](engine::Vec2 p) {
    if (!IsPlayable()) return;
    FieldPlayableArea* playable = areaRef.Get();
    const bool overUI = playerInput->IsStartPointerOverUI();
    const engine::Vec3 f = FieldPos(p);
    const engine::Vec2i c = mapInfo->PosToOffset(f);
    const engine::Vec3 within = playable ? playable->GetWithinFieldAreaPos(f) : f;
    if (IsOnPickUp()) {
      // The harvest area is tested before overUI, so a tap that began over a user-interface
      // element can still harvest there. Putting down needs a tap that began clear of the
      // interface.
      if (playable && playable->IsOnFieldHarvestArea(f)) {
        PlaceCursor(f);
        HarvestProc(c);
        if (!overUI) touchPlayerMovement->targetPos = within;
      } else if (!overUI) {
        PutDownProc(c);
        touchPlayerMovement->targetPos = within;
      }
      return;
    }
    // With empty hands, a tap tries the animal first and lifts a group only if none was hit.
    if (overUI || CheckAnimalHarvest(f)) return;
    PlaceCursor(f);
    PickUp(c);
  });

  input.OnRotate().Subscribe(disposables_, [this](int sign) {
    if (IsPlayable() && IsOnPickUp() && TouchGestureState() == GestureState::Drag) Rotate(sign);
  });

  engine::rx::EveryUpdate().Subscribe(disposables_, [this](engine::rx::Unit) {
    if (IsPlayable()) Step();
  });
}

void TouchPlayer::Step() {
  // During a drag the cursor sits on the finger, held within the playable area, with no spring.
  // The target moves along, so when the drag ends the spring does not pull back to an old point.
  if (TouchGestureState() == GestureState::Drag) {
    FieldPlayableArea* playable = stage_ ? stage_->PlayableArea() : nullptr;
    const engine::Vec2 finger = playerInput->CurrentPosition();
    const engine::Vec2 s = playable ? playable->GetWithinPlayableAreaPos(finger) : finger;
    const engine::Vec3 f = FieldPos(s);
    touchPlayerMovement->targetPos = f;
    PlaceCursor(f);
    return;
  }
  const engine::Vec3 cursor = Object().Position();
  PlaceCursor(cursor + touchPlayerMovement->GetVelocity(cursor));
}

// Casts a ray from the camera through the field point. True means the gesture is used up, and
// callers then skip the pick-up.
bool TouchPlayer::CheckAnimalHarvest(engine::Vec3 fieldPos) {
  const engine::Camera* camera = mainCamera.Get();
  Stage* stage = stage_.Get();
  if (!camera || !stage) return false;
  const engine::Vec3 k = camera->Object().Position();
  const engine::Vec3 dir = fieldPos - k;
  // A zero direction cannot be normalised.
  if (dir == engine::Vec3(0)) return false;
  const auto hit = engine::Physics::Raycast(k, glm::normalize(dir), camera->farClip,
                                            engine::Physics::LayerMask(TouchRayHitLayerIndex));
  if (!hit || !hit->collider) return false;
  // The collider may sit on a child of the object that owns the produce.
  auto* target = hit->collider->Object().GetComponentInParent<ITouchHarvestTarget>();
  if (!target) return false;
  target->HarvestByTouch(*stage, gamePlayerID_);
  SEPlayer::Play(harvestSE);
  return true;
}

bool TouchPlayer::PickUp(engine::Vec2i cell) {
  Stage* stage = stage_.Get();
  if (!stage || !stage->CanPickUp(cell)) return false;
  pickUpLayer->PickUp(*stage, cell);
  pickUpLayer->SetPickUpGuideActivation(true);
  FieldCellDataMap& map = mapInfo->FieldDataMap();
  // Cleared before marking, so that cells of an earlier group do not stay marked beside the new
  // ones.
  map.ClearPlayerPickUpMap();
  for (const FieldCellPtr& picked : pickUpLayer->PickUpData().LinkedData.LinkedData) {
    map.SetPlayerPickUpMap(picked->Offset());
  }
  SEPlayer::Play(PickUpSE);
  return true;
}

bool TouchPlayer::PutDown(engine::Vec2i cell) {
  Stage* stage = stage_.Get();
  // The test comes before any change: on refusal the group, marker and map marks stay as they
  // were.
  if (!stage || !stage->CanPutDown(pickUpLayer->PickUpData(), cell)) return false;
  pickUpLayer->PutDown(*stage, cell);
  pickUpLayer->SetPickUpGuideActivation(false);
  mapInfo->FieldDataMap().ClearPlayerPickUpMap();
  SEPlayer::Play(PutDownSE);
  return true;
}

void TouchPlayer::PutDownProc(engine::Vec2i cell) {
  if (!PutDown(cell)) pickUpLayer->Shake();
}

// The cell plays no part: callers have already tested the harvest area, and the carried item
// decides whether it can be harvested.
bool TouchPlayer::Harvest(engine::Vec2i) {
  Stage* stage = stage_.Get();
  if (!stage || !pickUpLayer->Harvest(*stage, gamePlayerID_)) return false;
  pickUpLayer->SetPickUpGuideActivation(false);
  mapInfo->FieldDataMap().ClearPlayerPickUpMap();
  return true;
}

void TouchPlayer::HarvestProc(engine::Vec2i cell) {
  if (!Harvest(cell)) pickUpLayer->Shake();
}

}  // namespace CorvatApp::Harvest
