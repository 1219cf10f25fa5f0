#pragma once
// Decides when and where snowflakes fall on a sky stage. Each fall is
// announced by a flashing marker on the landing cell, a shadow and the
// warning sound; after the warning's delay the snowflake drops, and where it
// lands the snowflake layer freezes the field. The interval between falls
// follows the time left on the stage clock. Fever clears whatever is pending
// or still falling.

#include <optional>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/field/cells/field_cell_data.h"
#include "framework/field/grid/ordered_set.h"
#include "framework/gimmicks/drop/falling_hazard_warning.h"
#include "framework/presentation/prefab.h"
#include "framework/stage/tuning/game_data_gimmick_data.h"

namespace CorvatApp::Harvest {

class FieldDropShadowSpawner;
class FieldGuideColorData;
class FieldGuideGridHolder;
class FieldSnowflakeLayer;
class GameData;
class GameDataEffectTimeData;
class SpawnableMapData;
class Stage;
class StageMapInfo;

class SnowflakeGimmickSpawner : public engine::Component {
 public:
  static constexpr const char* gimmickAlertSE = FallingHazardWarning::gimmickAlertSE;

  // One landing: the region it froze (empty where it met no freezable item).
  struct FrozenInfo {
    OrderedSet<FieldCellData> interactCells;
  };

  Prefab prefab;
  engine::Ref<FieldDropShadowSpawner> dropShadowSpawner;
  engine::Ref<FieldGuideGridHolder> gridHolder;
  const FieldGuideColorData* colorData = nullptr;
  const GameDataEffectTimeData* guideData = nullptr;

  SnowflakeGimmickSpawner();

  // Every play of a stage with sky data.
  void SetUp(GameData& gameData, Stage& stage, const GameDataSkyGimmickData& gimmickData);
  // Seconds until the next fall with `leftTime` seconds of play left.
  float GetSpawnInterval(float leftTime) const;
  // Once per landing, after the field has frozen.
  engine::rx::Observable<FrozenInfo*> OnAddSnowflake() const { return onAddSnowflake.AsObservable(); }

  float SpawnTimer() const { return warning.SpawnTimer(); }
  const GameDataSkyGimmickData::GimmickTimeData& TimeData() const { return gimmickTimeData; }
  // The snowflakes still falling.
  int FallingCount() const;

  void OnCreate() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<SnowflakeGimmickSpawner>& d);

 private:
  void Spawn();
  void SpawnGuide(engine::Vec2i offset, engine::Vec3 position);
  void SpawnSnowflake(engine::Vec2i offset, engine::SceneObject* shadow);
  void DestroySnowflakes();
  std::optional<engine::Vec2i> PickLandingCell() const;

  FallingHazardWarning warning{*this};
  engine::rx::Disposables disposables{this};
  StageMapInfo* mapInfo = nullptr;
  FieldSnowflakeLayer* layer = nullptr;
  const SpawnableMapData* snowflakeMapData = nullptr;
  engine::Vec3i stagePosition{0, 0, 0};
  std::vector<engine::Vec2i> spawnableMap;
  GameDataSkyGimmickData::GimmickTimeData gimmickTimeData;
  std::optional<std::vector<GameDataSkyGimmickData::IntervalData>> intervalDataList;
  engine::rx::Subject<FrozenInfo*> onAddSnowflake;
};

}  // namespace CorvatApp::Harvest
