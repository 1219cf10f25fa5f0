#pragma once
// The hazards of an underground stage. At random intervals a lava size and a
// landing square are drawn and announced (flashing markers over the square,
// a shadow, the warning sound); after the warning's delay a lava falls there,
// burns what lies under it and leaves a cooling lava pool. No group may be
// put down over burning ground. The stage's one underground layer registers
// itself, so that the item layers and respawns can tell an underground stage.

#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/scene/ref.h"
#include "framework/field/data/block_pattern_data.h"
#include "framework/field/data/stage_layout_data.h"
#include "framework/gimmicks/bridge/field_gimmick_layer_bridge.h"
#include "framework/gimmicks/drop/falling_hazard_warning.h"
#include "framework/presentation/prefab.h"
#include "framework/stage/tuning/game_data_effect_data.h"
#include "framework/stage/tuning/game_data_gimmick_data.h"

namespace engine {
template <class T>
class Describer;
}

namespace CorvatApp::Harvest {

class FieldDropShadowSpawner;
class FieldGimmickLava;
class FieldGimmickLavaEffectSpawner;
class FieldGuideColorData;
class FieldGuideGridHolder;
class StageMapInfo;

class UndergroundFieldGimmickLayer : public FieldGimickLayerBase {
 public:
  static constexpr const char* gimmickAlertSE = FallingHazardWarning::gimmickAlertSE;

  // The cells that must all be landing cells for a lava of `size`.
  struct LavaPatternData {
    int size = 0;
    const BlockPatternData* pattern = nullptr;

    static void Describe(engine::Describer<LavaPatternData>& d);
  };

  std::vector<LavaPatternData> patternDataArray;
  Prefab lavaPrefab;
  engine::Ref<FieldDropShadowSpawner> dropShadowSpawner;
  engine::Ref<FieldGimmickLavaEffectSpawner> lavaEffectSpawner;
  engine::Ref<FieldGuideGridHolder> gridHolder;
  const FieldGuideColorData* colorData = nullptr;
  const GameDataEffectTimeData* guideData = nullptr;

  UndergroundFieldGimmickLayer();
  ~UndergroundFieldGimmickLayer() override;

  static UndergroundFieldGimmickLayer* Instance();
  static bool IsNullInstance() { return Instance() == nullptr; }

  void Initialize(Stage& stage) override;
  void SetUp(GameData& gameData, Stage& stage, const PlayerList* playerList) override;
  bool CanPickUp(engine::Vec2i) override { return true; }
  bool CanPutDown(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) override;
  bool CanHarvest(engine::Vec2i) override { return true; }
  void OnFever() override;
  // The result is up: whatever is announced, falling or burning goes, so
  // that none of it stands still over the result; the pools stay.
  void OnResult();

  // Seconds between two lavas, drawn between the stage's bounds for its player count.
  float GetSpawnInterval() const;
  // Draws a size and a landing square and announces the lava there.
  void Spawn(GameData& gameData, Stage& stage);
  // The pattern of the lava size; none when the table lacks it.
  const BlockPatternData* GetPattern(int size) const;
  // A lower-left corner, as a grid offset, at which the pattern lies on
  // landing cells of the stage's lava mask.
  std::optional<engine::Vec2i> GetRandomOffsetFromMap(const BlockPatternData& pattern);
  // The world positions of the warning markers around `offset`, `space` cells each way.
  std::vector<engine::Vec3> SpawnGuide(engine::Vec2i offset, int space) const;
  void SpawnLava(GameData& gameData, Stage& stage, engine::Vec2i offset, engine::Vec3 pos, int size,
                 engine::SceneObject* dropShadow);
  void DestroyLavas();

  bool IsActive() const { return isActive; }
  float SpawnTimer() const { return warning.SpawnTimer(); }
  const FallingHazardWarning& Warning() const { return warning; }
  FallingHazardWarning& Warning() { return warning; }
  const std::vector<engine::Ref<FieldGimmickLava>>& LavaList() const { return lavaList; }
  const GameDataUndergroundGimmickData* GimmickData() const { return gimmickData; }
  const GameDataUndergroundGimmickData::GimmickTimeData& GimmickTimeData() const { return gimmickTimeData; }

  void OnCreate() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<UndergroundFieldGimmickLayer>& d);

 private:
  FallingHazardWarning warning;
  // The play's end.
  engine::rx::Disposables disposables{this};
  StageMapInfo* mapInfo = nullptr;
  std::vector<engine::Ref<FieldGimmickLava>> lavaList;
  const SpawnableMapData* lavaMapData = nullptr;
  std::vector<engine::Vec2i> spawnableMap;
  engine::Vec3i stagePosition{0, 0, 0};
  bool isActive = false;
  const GameDataUndergroundGimmickData* gimmickData = nullptr;
  GameDataUndergroundGimmickData::GimmickTimeData gimmickTimeData;
};

}  // namespace CorvatApp::Harvest
