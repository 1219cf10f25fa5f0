#pragma once
// How a farm animal finds a fodder roll to go for: first a roll block that a
// player carries within reach and in view, then the nearest occupied cell it
// sees on the field, if that is an unfrozen roll (a crop or rock in front
// hides what lies behind). Reach and view widen in fever. While chasing, a
// nearer roll of the same kind may replace the target.

#include <cstdint>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace CorvatApp::Harvest {

class AnimalBaseParamData;
class FieldCellData;
class FieldCellDataMap;
class FieldFodderRollObject;
class FieldGameObjectMap;
class GameData;
class PlayerList;
class StageMapInfo;

class FodderRollFinder : public engine::Component {
 public:
  enum class TargetRoll : std::int32_t { None = -1, Player = 0, Map = 1 };

  const AnimalBaseParamData* paramData = nullptr;

  void SetUp(GameData& gameData, StageMapInfo& mapInfo);
  void ResetTarget();
  void SetTarget(FieldFodderRollObject* target, TargetRoll targetType);

  FieldFodderRollObject* LockOnRoll() const;
  TargetRoll TargetType() const { return targetType; }
  FieldCellDataMap& DataMap() const;
  FieldGameObjectMap& ObjMap() const;
  // A target that is still in play.
  bool IsLockOn() const;
  int SearchRange() const;
  float FieldOfView() const;

  bool LockOnPlayersFodderRoll(const PlayerList* playerList);
  bool LockOnMapFodderRoll();
  // Every second of a chase: a nearer roll of the same kind replaces the target.
  bool UpdateLockOnFodderRoll(const PlayerList* playerList);

  static bool IsRollExsistsonMap(const FieldCellData* cell);
  // Whether an animal may start a meal on it: a roll, not frozen, and not of a
  // group a meal has already finished on.
  static bool IsEatable(const FieldCellData* cell);
  // Whether a meal already started on it may go on: a roll, not frozen.
  static bool IsMealGoingOn(const FieldCellData* cell);
  static bool IsEatableRollExsistsOnMap(const FieldCellData* cell);
  // The angle in degrees, on the ground plane, between `forward` and the way
  // from `from` to `to`; 90 when either way is zero.
  static float ViewAngle(engine::Vec3 forward, engine::Vec3 from, engine::Vec3 to);

  static void Describe(engine::Describer<FodderRollFinder>& d);

 private:
  FieldFodderRollObject* SearchPlayersFodderRoll(const PlayerList* playerList) const;
  FieldFodderRollObject* SearchMapFodderRoll() const;
  FieldFodderRollObject* GetNearestFodderRoll(FieldFodderRollObject* a, FieldFodderRollObject* b) const;
  bool IsCellOnView(engine::Vec3 cellPosition) const;

  GameData* gameData = nullptr;
  StageMapInfo* mapInfo = nullptr;
  engine::Ref<FieldFodderRollObject> lockOnRoll;
  TargetRoll targetType = TargetRoll::None;
};

}  // namespace CorvatApp::Harvest
