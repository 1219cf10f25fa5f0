#pragma once
// Where the players start. A stage's data may list start positions for every
// player count; a stage that does not uses the default points placed in the
// stage scene, one set per player count.

#include <span>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace CorvatApp::Harvest {

class StageData;

// The default start points for one player count.
class FieldPlayerLocation : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> points;

  std::span<const engine::Ref<engine::SceneObject>> Points() const { return points; }
  int Count() const { return static_cast<int>(points.size()); }

  static void Describe(engine::Describer<FieldPlayerLocation>& d) { d.Field("points", &FieldPlayerLocation::points); }
};

class FieldPlayerLocationHolder : public engine::Component {
 public:
  std::vector<engine::Ref<FieldPlayerLocation>> localtions;

  // The start of player `index` (0-based) among `playerCount` players on the
  // current stage.
  engine::Vec3 GetPlayerSpawnPos(int playerCount, int index) const;
  static bool IsExsistsPlayerPos(const StageData& stageData);
  // The positions for that many players; null when the stage lists none.
  static const std::vector<engine::Vec3>* GetPlayerPositions(const StageData& stageData, int playerCount);
  // The first default set with exactly `count` points, or null.
  FieldPlayerLocation* GetDefaultLocationData(int count) const;

  static void Describe(engine::Describer<FieldPlayerLocationHolder>& d) {
    d.Field("localtions", &FieldPlayerLocationHolder::localtions);
  }
};

}  // namespace CorvatApp::Harvest
