/*
 * Ties the data assets authored for the map's unlocks to the component that plays them.
 * MapConditionData holds both what one production demands and what it plays; Condition() hands the
 * demands to the plain rules in map_rules, which decide whether it is due and in what order. Steps
 * name their models, effects and tweens by string, and the two repositories and the tween list
 * each offer a Find for such names. MapModelProduction refers to all of these and does its work in
 * routines spread over frames, with its running state kept in private fields behind getters.
 */
#pragma once
// The map's unlock productions: each a data asset with the conditions under
// which it is due and the steps it plays (tweens of named map models,
// effects, sounds, seed-get effects, a camera ride). The production player
// finds the due ones when the map starts and after every warp, plays them
// grouped by priority, records them as played and saves the slot.

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "framework/presentation/prefab.h"
#include "framework/worldmap/map_rules.h"

namespace CorvatApp::Harvest {

// Below it is used as the target of a Ref, so a declaration is enough and its header need not be
// included here.
class MapSeedGetEffectStarter;

// IsProductionDue tests the demands together: one that fails is enough to hold the production
// back, and a minimum is met by an equal value. The default star and seed minimums of 0 ask for
// nothing, but the map index still has to be set.
class MapConditionData : public engine::DataAsset {
 public:
  struct TweenAnimationData {
    std::string targetName;
    std::string animationName;
    float delay = 0;
    static void Describe(engine::Describer<TweenAnimationData>& d);
  };
  struct EffectSpawnData {
    std::string targetName;
    std::string effectName;
    engine::Vec3 offset{0};
    float delay = 0;
    static void Describe(engine::Describer<EffectSpawnData>& d);
  };
  struct SoundEffectData {
    std::string soundName;
    float delay = 0;
    static void Describe(engine::Describer<SoundEffectData>& d);
  };
  // MapSeedGetEffectStarter compares a seed name with the object names in its seed list, letter
  // for letter. A name it cannot match is logged as a warning and skipped.
  struct SeedGetEffectData {
    std::string seedName;
    engine::Vec3 offset{0};
    float delay = 0;
    static void Describe(engine::Describer<SeedGetEffectData>& d);
  };
  struct CameraControlData {
    std::string followTargetName;
    float followSpeed = 1;
    float productionWaitTime = 0;
    float camaraReturnWaitTime = 0;
    static void Describe(engine::Describer<CameraControlData>& d);
  };

  bool isSequenceTweenAnimation = true;
  std::vector<TweenAnimationData> tweenAnimationData;
  std::vector<EffectSpawnData> effectSpawnData;
  std::vector<SoundEffectData> soundEffectData;
  std::vector<SeedGetEffectData> seedGetEffectData;
  CameraControlData cameraControlData;
  bool isNonDisplayAtOpened = false;
  // Maps count from 1 and DueProductions walks 1 to 9, so the default 0, or a number past 9, keeps
  // the production from coming due.
  int mapIndex = 0;
  // A minimum: with 5 here, a recorded progress of 5 on that map passes and 4 does not.
  int mapProgress = 0;
  // Counts from 1, so 2 reads the second area's stars. At 0 or below areaStarCount is not looked
  // at.
  int areaIndex = 0;
  int totalStarCount = 0;
  int areaStarCount = 0;
  // Entry i is the minimum for key item flag i, and a flag the progress lacks counts as 0. A short
  // list leaves the later flags untested.
  std::vector<int> seedFlag;
  int totalSeedCount = 0;
  // Lower numbers play first. Productions sharing a number form one group, and the next group is
  // the next higher number in use, so gaps do no harm.
  int priority = 0;
  bool isMainMapOnly = true;

  // The production's name: the asset's own, as the game record stores it.
  std::string Name() const;
  // The rules also need hasCameraRide, which is no field of this asset and has to be derived here;
  // IsRestoreCamera depends on it.
  ProductionCondition Condition() const;
  static void Describe(engine::Describer<MapConditionData>& d);
};

class MapConditionListData : public engine::DataAsset {
 public:
  // Plain pointers: the list does not own the assets, so they must outlive it. Order matters,
  // since it settles which of two productions with the same map and priority plays first.
  std::vector<const MapConditionData*> conditionData;
  static void Describe(engine::Describer<MapConditionListData>& d);
};

class MapAreaData : public engine::DataAsset {
 public:
  // Both limits are stage numbers counted from 1 and both belong to the area: 3 and 5 cover stages
  // 3, 4 and 5. The default pair of zeros covers no stage.
  struct AreaData {
    int stageIndexLowerLimit = 0;
    int stageIndexUpperLimit = 0;
    static void Describe(engine::Describer<AreaData>& d);
  };
  std::vector<AreaData> areaData;
  static void Describe(engine::Describer<MapAreaData>& d);
};

class MapTweenAnimationData : public engine::DataAsset {
 public:
  enum class TweenType : std::int32_t { Move = 0, Rotate = 1, Scale = 2 };

  std::string tweenName;
  TweenType type = TweenType::Move;
  float duration = 1;
  engine::tween::Ease easeType = engine::tween::Ease::Linear;
  int loopCount = 1;
  engine::tween::LoopType loopType = engine::tween::LoopType::Restart;
  bool isToPlacement = false;
  engine::Vec3 value{0};
  engine::tween::RotateMode rotateMode = engine::tween::RotateMode::Fast;

  static void Describe(engine::Describer<MapTweenAnimationData>& d);
};

constexpr auto EnumNames(MapTweenAnimationData::TweenType) {
  using T = MapTweenAnimationData::TweenType;
  // The size is written out, so a new tween type needs both a new entry and a larger number here.
  return std::array<engine::EnumName<T>, 3>{{{"Move", T::Move}, {"Rotate", T::Rotate}, {"Scale", T::Scale}}};
}

class MapTweenAnimationListData : public engine::DataAsset {
 public:
  std::vector<const MapTweenAnimationData*> tweenAnimationData;
  const MapTweenAnimationData* Find(const std::string& name) const;
  static void Describe(engine::Describer<MapTweenAnimationListData>& d);
};

class MapModelRepository : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> modelRoots;

  engine::SceneObject* Find(const std::string& modelName);
  // Filled on the first look-up, once the scene has set the roots.
  static void Describe(engine::Describer<MapModelRepository>& d);

 private:
  void Fill();
  void Enter(engine::SceneObject& o);
  // A key occurs once, so of several models sharing a name a look-up can reach just one.
  std::unordered_map<std::string, engine::Ref<engine::SceneObject>> repository;
  bool filled = false;
};

class MapEffectRepository : public engine::Component {
 public:
  std::vector<Prefab> effectPrefabs;
  const Prefab* Find(const std::string& prefabName) const;
  static void Describe(engine::Describer<MapEffectRepository>& d);
};

class MapModelProduction : public engine::Component {
 public:
  const MapConditionListData* mapConditionListData = nullptr;
  const MapAreaData* mapAreaData = nullptr;
  const MapTweenAnimationListData* tweenAnimationListData = nullptr;
  engine::Ref<MapModelRepository> mapModelRepository;
  engine::Ref<MapEffectRepository> mapEffectRepository;
  engine::Ref<MapSeedGetEffectStarter> mapSeedGetEffectStarter;
  std::vector<engine::Ref<engine::camera::VirtualCamera>> productionCameras;
  engine::Ref<engine::camera::CameraBrain> cameraBrain;
  int productionCameraPriority = 20;

  bool IsRunning() const;
  bool IsCheckedProduction() const { return isCheckedProduction; }
  bool IsFindSeedGetEffect() const { return isFindSeedGetEffect; }
  int RunningProductionCount() const { return runningProductionCount; }

  void CheckProduction();
  void CheckModelActivity();
  void DebugFinishProduction();

  void OnStart() override;
  static void Describe(engine::Describer<MapModelProduction>& d);

 private:
  ProgressCounts CalculateStarAndSeedCount() const;
  // Appends the due productions of conditionData to addList, map by map.
  void AddListProduction(const std::vector<const MapConditionData*>& conditionData,
                         std::vector<const MapConditionData*>& addList, const ProgressCounts& counts) const;
  static bool CheckFindSeedGetEffect(const std::vector<const MapConditionData*>& list);
  // Asks for every sound of the list and returns their names.
  static std::vector<std::string> PreLoadSound(const std::vector<const MapConditionData*>& list);
  // The names come by value because the routine outlives the call that starts it; a reference to
  // the caller's vector could dangle after the first wait.
  engine::rx::Routine WaitAllSoundLoaded(std::vector<std::string> names);
  engine::rx::Routine ProductionProc(std::vector<const MapConditionData*> list, int seedCount);
  engine::rx::Routine ProductionProc(const MapConditionData* condition, bool isRestoreCamera);
  float TweenAnimationEventProc(const MapConditionData& c);
  float EffectSpawnEventProc(const MapConditionData& c);
  float SoundEffectEventProc(const MapConditionData& c);
  float SeedGetEffectProc(const MapConditionData& c);
  engine::tween::Tween MakeTween(engine::SceneObject& model, const MapTweenAnimationData& t);
  // The effect may be destroyed while the routine waits. A Ref can then be found empty, where a
  // plain reference would dangle.
  engine::rx::Routine DestroyParticle(engine::Ref<engine::SceneObject> effect);
  engine::camera::VirtualCamera* ProductionCamera() const;
  engine::camera::VirtualCamera* PrevProductionCamera() const;
  void UnlockSeedGetAchievementProc(int seedCount);

  int productionCameraPriorityOrigin = 0;
  float defaultCameraSpeedOrigin = 0;
  int runningProductionCount = 0;
  bool isSoundLoading = false;
  int currentCameraIndex = 0;
  bool isRunning = false;
  bool isFindSeedGetEffect = false;
  bool isCheckedProduction = false;
};

}  // namespace CorvatApp::Harvest
