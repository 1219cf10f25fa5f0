#pragma once
// The beach's hazard: coconuts fall onto the field at random intervals. Each
// fall is announced by a flashing marker on the landing cell, a shadow and
// the warning sound; after the warning's delay the coconut drops onto that
// cell and the coconut layer takes it (it strikes what lies there). Active
// only on stages that list beach gimmick data; it never refuses a pick-up,
// put-down or harvest.

#include <optional>
#include <span>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "framework/gimmicks/bridge/field_gimmick_layer_bridge.h"
#include "framework/gimmicks/drop/falling_hazard_warning.h"
#include "framework/presentation/prefab.h"
#include "framework/stage/tuning/game_data_gimmick_data.h"

namespace engine {
class SceneObject;
}

namespace CorvatApp::Harvest {

class FieldCoconutLayer;
class FieldDropShadowSpawner;
class FieldGuideColorData;
class FieldGuideGridHolder;
class GameDataDropEffectData;
class GameDataEffectTimeData;
class SpawnableMapData;
class StageMapInfo;

class BeachFieldGimmickLayer : public FieldGimickLayerBase {
 public:
  static constexpr const char* gimmickAlertSE = FallingHazardWarning::gimmickAlertSE;

  // A falling coconut (FieldCoconutObject at its root).
  Prefab coconutPrefab;
  engine::Ref<FieldDropShadowSpawner> dropShadowSpawner;
  const GameDataDropEffectData* effectData = nullptr;
  engine::Ref<FieldGuideGridHolder> gridHolder;
  const FieldGuideColorData* colorData = nullptr;
  const GameDataEffectTimeData* guideData = nullptr;

  BeachFieldGimmickLayer();

  void Initialize(Stage& stage) override;
  void SetUp(GameData& gameData, Stage& stage, const PlayerList* playerList) override;
  bool CanPickUp(engine::Vec2i) override { return true; }
  bool CanPutDown(const PickUpCellData&, engine::Vec2i) override { return true; }
  bool CanHarvest(engine::Vec2i) override { return true; }
  void OnFever() override;

  // A uniform draw between the interval's ends, both included.
  float GetSpawnInterval() const;
  // Draws a landing cell and announces the fall there.
  void Spawn(Stage& stage);
  // A uniform draw from the mask's landing cells (`spawnableMap`, in mask
  // coordinates), as a grid offset; a stage without a mask gets a locatable
  // cell of the layout outside the dust box. None when there is nowhere to
  // land: a mask that marks no cell, or a layout without a cell.
  static std::optional<engine::Vec2i> GetLandingCell(std::span<const engine::Vec2i> spawnableMap,
                                                     const SpawnableMapData* coconutMapData,
                                                     const StageMapInfo& mapInfo);
  // The marker, shadow and warning over the cell at `position`; the fall
  // onto `offset` after the warning's delay.
  void SpawnGuide(engine::Vec3 position, engine::Vec2i offset);
  void SpawnCoconut(engine::Vec2i offset, engine::SceneObject* shadow);
  // Every coconut still falling goes.
  void DestroyCoconuts();

  bool IsActive() const { return isActive; }
  float SpawnTimer() const { return warning.SpawnTimer(); }
  const GameDataBeachGimmickData::IntervalData& IntervalData() const { return intervalData; }
  const std::vector<engine::Vec2i>& SpawnableMap() const { return spawnableMap; }
  FallingHazardWarning& Warning() { return warning; }

  void OnDestroy() override { warning.Stop(); }
  static void Describe(engine::Describer<BeachFieldGimmickLayer>& d);

 private:
  const GameDataDropEffectData& DropData() const;

  StageMapInfo* mapInfo = nullptr;
  FieldCoconutLayer* coconutLayer = nullptr;
  const SpawnableMapData* coconutMapData = nullptr;
  std::vector<engine::Vec2i> spawnableMap;
  bool isActive = false;
  GameDataBeachGimmickData::IntervalData intervalData;
  FallingHazardWarning warning;
};

}  // namespace CorvatApp::Harvest
