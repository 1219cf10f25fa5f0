#pragma once
// What the respawn and creation rules ask of a stage's hazards. The lava
// stages' spawn-effect map and the sky stages' gimmick layer implement these
// and make themselves known to the stage's map information.

#include "engine/core/math.h"

namespace CorvatApp::Harvest {

class BlockPatternData;

// Live spawn-effect areas (lava pools), where nothing respawns.
class ISpawnEffectArea {
 public:
  // Whether any cell of the shape at `offset_lb` lies in a live area.
  virtual bool IsExsists(engine::Vec2i offset_lb, const BlockPatternData& pattern) const = 0;

 protected:
  ~ISpawnEffectArea() = default;
};

// A sky stage's gimmick layer.
class IFrozenObjectRefresher {
 public:
  // Pushes every block's freeze state to its object and clears thawed snowflakes.
  virtual void UpdateAllFreezeObj() = 0;

 protected:
  ~IFrozenObjectRefresher() = default;
};

}  // namespace CorvatApp::Harvest
