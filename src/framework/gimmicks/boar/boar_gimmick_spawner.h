#pragma once
// The boars of a farm stage. At random intervals, while the stage is played
// and fever is off, a wave is announced: a blinking warning sign on the order
// canvas and a blinking strip of markers over each coming lane. After the
// warning's delay the wave's boars run along their lanes; the strip stays,
// in the prediction colour, until the (last) boar has passed the far edge of
// the field. Fever ends whatever is announced or running and keeps the
// countdown to the next wave.

#include <memory>
#include <vector>

#include "engine/rx/disposable.h"
#include "engine/rx/object_pool.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/field/data/boar_pattern_data.h"
#include "framework/gimmicks/boar/boar_lane_selecter.h"
#include "framework/gimmicks/boar/field_gimmick_boar.h"
#include "framework/gimmicks/drop/falling_hazard_warning.h"
#include "framework/presentation/particle_effects.h"

namespace engine {
class ObjectTemplate;
template <class T>
class Describer;
}  // namespace engine

namespace CorvatApp::Harvest {

class FieldGuideColorData;
class FieldGuideGridHolder;
class GameData;
class GameDataEffectTimeData;
class GameDataFarmGimmickData;
class GimmickWarningGuide;
class GuideGridData;
class Stage;

class FieldGimmickBoarPool final : public engine::rx::ObjectPool<FieldGimmickBoar> {
 public:
  void Initialize(Stage& stage, const engine::ObjectTemplate* prefab, engine::SceneObject* parent);
  bool IsInitialized() const { return prefab != nullptr; }
  // The smash bursts of all the boars; null when the boar template has none.
  const std::shared_ptr<ParticleEffectPool>& BreakEffects() const { return breakEffects; }

 protected:
  FieldGimmickBoar& CreateInstance() override;

 private:
  engine::Ref<Stage> stage;
  const engine::ObjectTemplate* prefab = nullptr;
  engine::Ref<engine::SceneObject> parent;
  std::shared_ptr<ParticleEffectPool> breakEffects;
};

class BoarGimmickSpawner : public engine::Component {
 public:
  static constexpr const char* gimmickAlertSE = "SE_035";

  engine::Ref<BoarLaneSelecter> laneSelecter;
  const engine::ObjectTemplate* boarPrefab = nullptr;
  engine::Ref<FieldGuideGridHolder> gridHolder;
  const FieldGuideColorData* colorData = nullptr;
  const GameDataEffectTimeData* guideData = nullptr;
  const engine::ObjectTemplate* guidePrefab = nullptr;
  std::int32_t preloadCount = 32;
  // Smash bursts made in advance: a herd breaks a dozen blocks in a frame.
  std::int32_t breakEffectPreloadCount = 24;

  BoarGimmickSpawner() : warning(*this) {}

  void Initialize(Stage& stage);
  void SetUp(GameData& gameData, Stage& stage, const GameDataFarmGimmickData& gimmickData);
  void OnFever();
  // The result is up: every boar still on its lane finishes it at once and
  // leaves, and no announced wave comes, so that none stands over the result.
  void OnResult();
  // At the end of a play's set-up of a stage without boars.
  void Stop();

  const std::vector<engine::Ref<FieldGimmickBoar>>& BoarList() const { return boarList; }
  std::size_t GuideCount() const { return guideList.size(); }
  float SpawnTimer() const { return warning.SpawnTimer(); }
  int PooledCount() const { return pool.Count(); }
  const BoarPatternData* PatternData() const { return boarPatternData; }

  void OnDestroy() override;
  static void Describe(engine::Describer<BoarGimmickSpawner>& d);

 private:
  using LaneInfo = BoarLaneSelecter::LaneInfo;
  using GridPtr = std::shared_ptr<GuideGridData>;

  void Spawn(GameData& gameData, Stage& stage);
  void SpawnPatternNormal(GameData& gameData, Stage& stage);
  void SpawnPatternMultiple(GameData& gameData, Stage& stage);
  void SpawnPatternSeries(GameData& gameData, Stage& stage);
  void SpawnPatternParallel(GameData& gameData, Stage& stage);
  // One boar after the warning's delay, and the lane's strip gone once it has passed.
  void SpawnAfterDelay(GameData& gameData, Stage& stage, int size, const LaneInfo& lane, const GridPtr& guide);
  GridPtr SpawnGuide(const LaneInfo& lane);
  FieldGimmickBoar& SpawnBoar(GameData& gameData, Stage& stage, int spawnSize);
  void SetUpBoarLane(FieldGimmickBoar& boar, const LaneInfo& lane);
  void SetUpBoarGridGuide(FieldGimmickBoar& boar, const GridPtr& guide, const LaneInfo& lane);
  float GetSpawnInterval() const;
  void DestroyBoars();
  void DestroyGuides();
  void RemoveBoar(FieldGimmickBoar& boar);

  // The wave timer and the pending spawns and blinks (its SpawnDisposables).
  FallingHazardWarning warning;
  engine::rx::Disposables disposables{this};
  engine::rx::Disposables gridDisposables{this};
  std::vector<engine::Ref<GimmickWarningGuide>> guideList;
  float additionalInterval = 0;
  // The stage's rule; the stage data outlives the play.
  const BoarPatternData* boarPatternData = nullptr;
  FieldGimmickBoarPool pool;
  std::vector<engine::Ref<FieldGimmickBoar>> boarList;
};

}  // namespace CorvatApp::Harvest
