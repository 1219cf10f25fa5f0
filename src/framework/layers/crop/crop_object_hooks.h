#pragma once
// What the crop objects and the crop layer ask of the components that show
// frost and hazard hits and of the lava pools. The frozen panel of a sky
// stage, the hit-effect spawner and the pools' filler implement these; the
// crop object and layer find them by type.

#include "engine/core/math.h"
#include "framework/field/cells/field_cell_data.h"
#include "framework/field/grid/ordered_set.h"
#include "framework/field/links/linked_field_cell_data.h"

namespace CorvatApp::Harvest {

// The ice over a freezable object.
class IFrozenPanel {
 public:
  virtual void Initialize() = 0;
  virtual void SetUp() = 0;
  virtual void SetState(FreezeCondition::State state) = 0;

 protected:
  ~IFrozenPanel() = default;
};

// The puffs of a struck object, scaled by its rank.
class IHitEffects {
 public:
  virtual void SpawnHitEffect(engine::Vec3 pos, int size) = 0;
  virtual void SpawnHitEffectWithRotate(engine::Vec3 pos, engine::Vec3 affecterPos, int size) = 0;
  virtual void SpawnLavaHitEffect(engine::Vec3 pos, int size) = 0;

 protected:
  ~IHitEffects() = default;
};

class FieldCreatorBase;
class StageMapInfo;

// The lava pools of an underground stage, as a layer fills them: a group put
// down on a pool's centre fills the pool's square with its item.
class ISpawnAreaFiller {
 public:
  virtual void SetUp(StageMapInfo& mapInfo, FieldCreatorBase* fieldCreator) = 0;
  // Some cell of the group is the centre of a live pool.
  virtual bool IsOnSpawnAreaEffect(const LinkedFieldCellData& linkedData) const = 0;
  // Fills the pools under the group and hands back the link groups of the
  // put-down cell and of the new cells.
  virtual OrderedSet<LinkedFieldCellData> ApplySpawnAreaEffect(const LinkedFieldCellData& linkedData,
                                                               engine::Vec2i putDownOffset, bool isUseMask) = 0;

 protected:
  ~ISpawnAreaFiller() = default;
};

}  // namespace CorvatApp::Harvest
