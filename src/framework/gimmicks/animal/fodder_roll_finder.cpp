/*
 * Picks the fodder roll an animal goes for and keeps hold of it. A lock-on call drops the old
 * target, runs one of two searches, over carried rolls or over the field, and notes which kind it
 * found; UpdateLockOnFodderRoll later repeats the search of that kind and keeps the nearer roll.
 * Both searches measure reach and view from this component's own object and find nothing until
 * SetUp has supplied the map. Target and kind have to be set together, because the update chooses
 * its search by the kind.
 */
#include "framework/gimmicks/animal/fodder_roll_finder.h"

#include "framework/layers/fodderroll/fodder_roll_cell_data.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/scene/scene_object.h"
#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/objects/field_game_object_data.h"
#include "framework/field/objects/field_game_object_map.h"
#include "framework/gimmicks/animal/animal_base_param_data.h"
#include "framework/layers/fodderroll/field_fodder_roll_object.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/players/player_list.h"
#include "framework/players/touch/touch_pick_up_layer.h"
#include "framework/players/touch/touch_player.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {

void FodderRollFinder::Describe(engine::Describer<FodderRollFinder>& d) {
  d.Field("paramData", &FodderRollFinder::paramData).Required();
}

void FodderRollFinder::SetUp(GameData& data, StageMapInfo& info) {
  gameData = &data;
  mapInfo = &info;
  // A target from an earlier play must not carry over into this one.
  ResetTarget();
}

void FodderRollFinder::ResetTarget() {
  lockOnRoll = nullptr;
  targetType = TargetRoll::None;
}

void FodderRollFinder::SetTarget(FieldFodderRollObject* target, TargetRoll type) {
  lockOnRoll = target;
  targetType = type;
}

FieldFodderRollObject* FodderRollFinder::LockOnRoll() const {
  return lockOnRoll.Get();
}

FieldCellDataMap& FodderRollFinder::DataMap() const {
  return mapInfo->FieldDataMap();
}
FieldGameObjectMap& FodderRollFinder::ObjMap() const {
  return mapInfo->FieldObjMap();
}

bool FodderRollFinder::IsLockOn() const {
  const FieldFodderRollObject* roll = lockOnRoll.Get();
  // A roll can still exist and yet be inactive, so both are tested.
  return roll && roll->IsActive();
}

// Read afresh by each search, so a change of fever takes effect in the middle of a chase. Without
// game data the normal value holds. The result is a number of cells.
int FodderRollFinder::SearchRange() const {
  const bool fever = gameData && gameData->FeverData().IsOnFeverMode();
  return fever ? paramData->FeverSearchRange() : paramData->NormalSearchRange();
}

float FodderRollFinder::FieldOfView() const {
  const bool fever = gameData && gameData->FeverData().IsOnFeverMode();
  return fever ? paramData->FeverFieldOfView() : paramData->NormalFieldOfView();
}

bool FodderRollFinder::IsRollExsistsonMap(const FieldCellData* cell) {
  return cell && cell->ItemData() && cell->ItemData()->GetItemType() == ItemType::FodderRoll;
}

// The item's type is not tested here; IsEatableRollExsistsOnMap adds that. A cell of another class
// than FodderRollCellData carries no eaten mark and passes.
bool FodderRollFinder::IsEatable(const FieldCellData* cell) {
  if (!IsMealGoingOn(cell)) return false;
  const auto* roll = dynamic_cast<const FodderRollCellData*>(cell);
  return !roll || !roll->IsEaten;
}

bool FodderRollFinder::IsMealGoingOn(const FieldCellData* cell) {
  return cell && cell->ItemData() && !cell->IsOnFreeze();
}

bool FodderRollFinder::IsEatableRollExsistsOnMap(const FieldCellData* cell) {
  return IsRollExsistsonMap(cell) && IsEatable(cell);
}

// Height is dropped from both directions. Facing (0,0,1) from the origin, a point at (1,0,1) gives
// 45 degrees, whichever side it lies on.
float FodderRollFinder::ViewAngle(engine::Vec3 forward, engine::Vec3 from, engine::Vec3 to) {
  const engine::Vec3 f(forward.x, 0, forward.z);
  const engine::Vec3 d(to.x - from.x, 0, to.z - from.z);
  const float lf = glm::length(f), ld = glm::length(d);
  if (lf <= 0 || ld <= 0) return 90;
  // Rounding can carry the product of two unit vectors past 1, and acos of
  // that is not a number: a roll dead ahead would never be seen.
  const float dot = std::clamp(glm::dot(f / lf, d / ld), -1.0f, 1.0f);
  return glm::degrees(std::acos(dot));
}

// The view value is the angle to either side of forward, so 60 covers a sector of 120 degrees, its
// edges included. A point with no ground distance from the animal measures 90 and is seen only
// with a view of at least 90.
bool FodderRollFinder::IsCellOnView(engine::Vec3 cellPosition) const {
  const engine::SceneObject& self = Object();
  return FieldOfView() >= ViewAngle(self.Forward(), self.Position(), cellPosition);
}

FieldFodderRollObject* FodderRollFinder::SearchPlayersFodderRoll(const PlayerList* playerList) const {
  if (!playerList || !mapInfo) return nullptr;
  const engine::Vec2i self = mapInfo->PosToOffset(Object().Position());
  const int range = SearchRange();
  // The first block that fits ends the search, in the order of players and then of their blocks,
  // so the result need not be the nearest one.
  for (const engine::Ref<TouchPlayer>& ref : playerList->List()) {
    TouchPlayer* player = ref.Get();
    TouchPickUpLayer* layer = player ? player->PickUpLayer() : nullptr;
    if (!layer || !layer->IsCarrying()) continue;
    const PickUpCellData& carried = layer->PickUpData();
    // Only the item type of the picked-up cell counts here; unlike the field search, this one does
    // not ask whether the roll is eaten or frozen.
    if (!IsRollExsistsonMap(carried.PickUpCell.get())) continue;
    for (const PickUpBindData& bind : carried.BindData) {
      FieldGameObject* obj = bind.ObjData ? bind.ObjData->FieldObject() : nullptr;
      if (!obj) continue;
      // Reach is measured to the block itself, not to the player who carries it, and forms a
      // square: a range of 2 covers 5 by 5 cells around the animal.
      const engine::Vec3 q = obj->Object().Position();
      const engine::Vec2i d = mapInfo->PosToOffset(q) - self;
      if (std::abs(d.x) <= range && std::abs(d.y) <= range && IsCellOnView(q))
        return dynamic_cast<FieldFodderRollObject*>(obj);
    }
  }
  return nullptr;
}

FieldFodderRollObject* FodderRollFinder::SearchMapFodderRoll() const {
  if (!mapInfo) return nullptr;
  const engine::Vec3 pos = Object().Position();
  const engine::Vec2i c = mapInfo->PosToOffset(pos);
  const int range = SearchRange();
  const FieldCellDataMap& map = DataMap();
  const FieldCellData* best = nullptr;
  // Squared distances are never negative, so -1 marks that nothing has been found yet.
  float bestDistance = -1;
  for (int dy = -range; dy <= range; ++dy) {
    for (int dx = -range; dx <= range; ++dx) {
      const engine::Vec2i at = c + engine::Vec2i(dx, dy);
      if (!map.IsOnMap(at.y, at.x)) continue;
      const FieldCellPtr& cell = map.GetCell(at.y, at.x);
      // Any item passes, not just rolls, because other things have to be able to hide a roll.
      if (!cell || !cell->ItemData()) continue;
      const engine::Vec3 p = mapInfo->OffsetToPos(cell->Offset(), 1);
      if (!IsCellOnView(p)) continue;
      const engine::Vec3 v = p - pos;
      const float s = glm::dot(v, v);
      // At equal distance the cell scanned first stays, that is the one with the lower y, then the
      // lower x.
      if (bestDistance < 0 || s < bestDistance) {
        best = cell.get();
        bestDistance = s;
      }
    }
  }
  // The nearest thing in view hides whatever lies behind it.
  if (!IsEatableRollExsistsOnMap(best)) return nullptr;
  const engine::Vec2i o = best->Offset();
  // The object map is looked up at the cell's own offset, row first. A missing record or an object
  // of another class gives null.
  const FieldGameObjectDataPtr& record = ObjMap().GetCell(o.y, o.x);
  FieldGameObject* obj = record ? record->FieldObject() : nullptr;
  return obj ? dynamic_cast<FieldFodderRollObject*>(obj) : nullptr;
}

FieldFodderRollObject* FodderRollFinder::GetNearestFodderRoll(FieldFodderRollObject* a,
                                                              FieldFodderRollObject* b) const {
  // Null comes back only when both are null.
  if (!a) return b;
  if (!b) return a;
  const engine::Vec3 pos = Object().Position();
  const engine::Vec3 va = a->Object().Position() - pos, vb = b->Object().Position() - pos;
  // Only a strictly nearer roll takes the old one's place.
  return glm::dot(va, va) > glm::dot(vb, vb) ? b : a;
}

// The old target goes before the search, so a failed call leaves no target and the kind None
// rather than a stale pair.
bool FodderRollFinder::LockOnPlayersFodderRoll(const PlayerList* playerList) {
  ResetTarget();
  lockOnRoll = SearchPlayersFodderRoll(playerList);
  if (lockOnRoll) targetType = TargetRoll::Player;
  return static_cast<bool>(lockOnRoll);
}

// This also drops a carried roll locked on before, whether or not the field has one to offer.
bool FodderRollFinder::LockOnMapFodderRoll() {
  ResetTarget();
  lockOnRoll = SearchMapFodderRoll();
  if (lockOnRoll) targetType = TargetRoll::Map;
  return static_cast<bool>(lockOnRoll);
}

// True means that a roll of the same kind is in view, not that the target changed. With the held
// roll at squared distance 4 and the found one at 9, the held one stays and the result is still
// true.
bool FodderRollFinder::UpdateLockOnFodderRoll(const PlayerList* playerList) {
  if (!IsLockOn() || targetType == TargetRoll::None) return false;
  FieldFodderRollObject* found =
      targetType == TargetRoll::Map ? SearchMapFodderRoll() : SearchPlayersFodderRoll(playerList);
  // The old target is left in place on failure; dropping it is up to the caller.
  if (!found) return false;
  // The search may return the held roll itself, which then simply stays.
  lockOnRoll = GetNearestFodderRoll(lockOnRoll.Get(), found);
  return true;
}

}  // namespace CorvatApp::Harvest
