/*
 * Moves a link group between the field's grids and the player. PickUp takes the cells and object
 * records out of the grids and hangs the objects under this layer; Rotate then edits cell offsets
 * and object positions in place. PutDown notes where the layer stands and passes the data to the
 * stage, and Place writes the same records back, shifted to the target. Place therefore relies on
 * the picked cell kept by PickUp and the point noted by PutDown.
 */
#include "framework/layers/pickup/pick_up_layer.h"

#include "engine/scene/scene_object.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/field/rotation/matrix2x2.h"
#include "framework/layers/pickup/pick_up_stage.h"

namespace CorvatApp::Harvest {

namespace {

FieldGameObject* ObjectOf(const PickUpBindData& bind) {
  return bind.ObjData ? bind.ObjData->FieldObject() : nullptr;
}

}  // namespace

void PickUpLayer::StopShake() {
  shakeTweener.Kill(false);
  // Reset by hand, since the tween may be cut off in mid-swell.
  Object().SetLocalScale(engine::Vec3(1));
}

void PickUpLayer::SetUp() {
  StopShake();
  if (isOnPickUp.Value()) {
    // The carried cells already left the grid; their objects go with the play.
    for (const PickUpBindData& bind : pickUpData->BindData) {
      if (FieldGameObject* obj = ObjectOf(bind)) engine::Destroy(obj->Object());
    }
  }
  isOnPickUp.SetValue(false);
  // A fresh record also drops the old group copy, which PickUpCellData::Clear would keep.
  pickUpData = std::make_shared<PickUpCellData>();
}

// Lets go of the data only: unlike SetUp, it destroys no objects, even while a group is carried.
void PickUpLayer::Clear() {
  isOnPickUp.SetValue(false);
  pickUpData->Clear();
  StopShake();
}

void PickUpLayer::PickUp(IPickUpStage& stage, engine::Vec2i pickUpOffset) {
  pickUpData->Clear();
  StopShake();
  StageMapInfo& mapInfo = stage.MapInfo();
  FieldCellDataMap& dataMap = mapInfo.FieldDataMap();
  FieldGameObjectMap& objMap = mapInfo.FieldObjMap();
  const FieldCellPtr cell = dataMap.GetCell(pickUpOffset.y, pickUpOffset.x);
  pickUpData->PickUpCell = cell;

  ISkyFreezeRules* sky = ISkyFreezeRules::Current();
  // Remembered because the state is reset just below, while the neighbours are checked only after
  // the group has left the grid.
  const bool wasFrozen = cell->IsOnFreeze();
  if (wasFrozen) {
    cell->SetFreezeCondition(FreezeCondition::State::Default);
    if (sky) sky->ApplyPickUpDefrostGrow(*cell);
  }

  const LinkedFieldCellPtr group = dataMap.GetLinkData(pickUpOffset);
  pickUpData->LinkedData.Copy(group.get());
  // Object records are looked up by block anchor here, before the removal below takes them out of
  // the object map.
  for (const RankBindCellPtr& block : pickUpData->LinkedData.RankBindData) {
    const engine::Vec2i anchor = block->Offset();
    pickUpData->BindData.emplace_back(block, objMap.GetCell(anchor.y, anchor.x));
  }
  objMap.RemoveLinkedCell(pickUpData->LinkedData);
  if (group) dataMap.RemoveLinkedCell(group);

  // The picked cell's centre comes to the layer's origin and the group follows the layer.
  const engine::Vec3 delta = mapInfo.OffsetToPos(pickUpOffset, 1) - Object().Position();
  // With the cell centre at (3, 1, 5) and the layer at (3, 0, 4), delta is (0, 1, 1), so each
  // object moves by (0, -1, -1) and the group keeps its shape.
  for (const PickUpBindData& bind : pickUpData->BindData) {
    FieldGameObject* obj = ObjectOf(bind);
    if (!obj) continue;
    if (auto* pickupable = dynamic_cast<IPickupableobject*>(obj)) pickupable->OnPickUp();
    engine::SceneObject& o = obj->Object();
    o.SetParent(&Object(), true);
    o.SetPosition(o.Position() - delta);
  }
  // Raised once data and objects are in place, so an observer that reads PickUpData finds the
  // whole group.
  isOnPickUp.SetValue(true);
  if (wasFrozen && sky) sky->CheckPickupDefrost(stage, pickUpOffset);
  Object().SetLocalScale(PickUpScale);
}

// Expects +1 or -1; another factor would stretch the distances from the pivot. Without a picked
// cell nothing turns.
void PickUpLayer::Rotate(int rotSign) {
  if (!pickUpData->PickUpCell) return;
  const engine::Vec2i pivot = pickUpData->PickUpCell->Offset();
  const engine::Vec3 p = Object().Position();
  for (const PickUpBindData& bind : pickUpData->BindData) {
    FieldGameObject* obj = ObjectOf(bind);
    if (!obj) continue;
    engine::SceneObject& o = obj->Object();
    const engine::Vec3 pos = o.Position();
    const float dx = pos.x - p.x;
    const float dz = pos.z - p.z;
    // For +1 an object one unit along +x of the layer goes to one unit along -z; its height stays.
    o.SetPosition({p.x + static_cast<float>(rotSign) * dz, pos.y, p.z - static_cast<float>(rotSign) * dx});
    if (auto* pickupable = dynamic_cast<IPickupableobject*>(obj))
      pickupable->OnRotate(rotSign * RotateMatrixUtility::RotateUnit);
  }
  // The group's cells are the blocks' cells: each is turned once.
  for (const FieldCellPtr& cell : pickUpData->LinkedData.LinkedData) {
    const engine::Vec2i c = cell->Offset();
    // The same turn in grid terms: with pivot (3, 3) and +1, cell (4, 3) becomes (3, 2), matching
    // the move of its object.
    cell->SetOffset(pivot + engine::Vec2i(rotSign * (c.y - pivot.y), -rotSign * (c.x - pivot.x)));
  }
  // A block has an offset apart from its cells, so it is recalculated only after all of them have
  // turned.
  for (const PickUpBindData& bind : pickUpData->BindData)
    bind.CellData->RecalculateOffset();
}

void PickUpLayer::Shake() {
  StopShake();
  // Two yoyo loops take the scale from 1 to 1.5 and back to 1.
  shakeTweener = engine::tween::Scale(Object(), PickUpScale * ExpandScale, ExpandDuration)
                     .SetEase(engine::tween::Ease::InOutSine)
                     .SetLoops(2, engine::tween::LoopType::Yoyo);
}

void PickUpLayer::PutDown(IPickUpStage& stage, engine::Vec2i putDownOffset) {
  // The objects hang under the layer, so a swell left running would distort the world positions
  // that Place reads.
  StopShake();
  pickUpData->PickUpPoint = Object().Position();
  for (const PickUpBindData& bind : pickUpData->BindData) {
    FieldGameObject* obj = ObjectOf(bind);
    if (!obj) continue;
    obj->SetObstacleEnable(true);
    if (auto* pickupable = dynamic_cast<IPickupableobject*>(obj)) pickupable->OnPutDown();
  }
  // The group still counts as carried during the merge; observers hear of the end afterwards. The
  // data is not cleared here.
  stage.Merge(*pickUpData, putDownOffset);
  isOnPickUp.SetValue(false);
}

void PutDownPlacement::Place(StageMapInfo& mapInfo, const PickUpCellData& pickUpData, engine::Vec2i putDownOffset,
                             engine::SceneObject& layer) {
  // Added to each object's world position, this keeps its distance from the layer: with the layer
  // at x = 2 and the target centre at x = 5, everything moves by 3.
  const engine::Vec3 posDelta = mapInfo.OffsetToPos(putDownOffset, 1) - pickUpData.PickUpPoint;
  // Taken before the picked cell itself moves.
  const engine::Vec2i cellDelta = putDownOffset - pickUpData.PickUpCell->Offset();
  FieldCellDataMap& dataMap = mapInfo.FieldDataMap();
  FieldGameObjectMap& objMap = mapInfo.FieldObjMap();
  for (const PickUpBindData& bind : pickUpData.BindData) {
    // Emptied before the loop below enters the record at its new cells.
    if (bind.ObjData) bind.ObjData->Offsets().clear();
    for (const FieldCellPtr& cell : bind.CellData->BindCells()) {
      if (!cell) continue;
      // With the picked cell at (2, 3) put down at (5, 3), a carried cell at (2, 4) lands on (5,
      // 4). The cells are shared records, so they change although pickUpData is const.
      const engine::Vec2i offset = cell->Offset() + cellDelta;
      cell->SetOffset(offset);
      dataMap.SetData(offset, cell);
      if (bind.ObjData) objMap.SetData(offset, bind.ObjData);
    }
    bind.CellData->SetOffset(bind.CellData->Offset() + cellDelta);
    FieldGameObject* obj = ObjectOf(bind);
    if (!obj) continue;
    engine::SceneObject& o = obj->Object();
    o.SetParent(&layer, true);
    o.SetPosition(o.Position() + posDelta);
  }
}

}  // namespace CorvatApp::Harvest
