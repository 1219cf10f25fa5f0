#pragma once
// What a crop object asks of the pieces that show frost and hazard hits.
// The frozen panel of a sky stage and the hit-effect spawner implement these;
// the crop object finds them on its template by type.

#include "engine/core/math.h"
#include "framework/field/cells/field_cell_data.h"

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

}  // namespace CorvatApp::Harvest
