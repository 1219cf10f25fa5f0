#pragma once
// A farm animal: it walks about the field on the navigation mesh, goes for a
// fodder roll it sees (lying on the field or carried by a player), eats it,
// then stands with its produce in a balloon until a player harvests it and it
// falls asleep. Hazards stun it. The machine runs only while the stage plays;
// every state entry cancels the timers and routines of the state it leaves.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/describe.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/drawing_component.h"
#include "engine/render/ground_lines.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/rx/disposable.h"
#include "engine/rx/routine.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/layers/hiteffect/gimmick_affecter.h"
#include "framework/presentation/animation_helpers.h"
#include "framework/stage/orders/harvest_item_data.h"

namespace CorvatApp::Harvest {

class AnimalBaseParamData;
class AnimalEatConditionUpdater;
class AnimalEmotionIconView;
class FieldAnimalItemSpawner;
class FieldItemData;
class FodderRollFinder;
class GameData;
class HarvestItemThrower;
class PlayerList;
class StageMapInfo;

// Stopping and resuming an agent at once, on the mesh or off it.
class NavMeshUtility {
 public:
  static void StopImmediate(engine::NavMeshAgent& agent);
  static void ResumeImmediate(engine::NavMeshAgent& agent);
};

// What the mover draws of its agent's way in the development build: the
// line through the path's corners, from where the agent stands to the path's
// end, blue while the agent has a path and white while it has none, and a
// small red ball on the last corner.
struct AgentPathDrawing {
  using Line = std::pair<engine::Vec3, engine::Vec3>;
  static constexpr std::uint32_t kWithPath = 0xffff0000u;  // blue
  static constexpr std::uint32_t kNoPath = 0xffffffffu;    // white
  static constexpr std::uint32_t kEndColor = 0xff0000ffu;  // red
  static constexpr float kEndRadius = 0.1f;

  std::vector<Line> lines;
  std::uint32_t lineColor = kNoPath;
  std::optional<engine::Vec3> end;

  static AgentPathDrawing Of(std::span<const engine::Vec3> corners, bool hasPath);
};

class FieldAnimalMover : public engine::DrawingComponent {
 public:
  // The way is drawn in the development build only.
  FieldAnimalMover() : DrawingComponent(Builds::DevelopmentOnly) {}
  engine::Ref<engine::NavMeshAgent> agent;

  engine::NavMeshAgent& Agent() const { return *agent; }

  void SetBaseParameter(const AnimalBaseParamData& param);
  void SetLockOnParameter(const AnimalBaseParamData& param);
  // An agent whose path is invalid ignores new destinations.
  void SetDestination(engine::Vec3 pos);
  void SetDestination();
  // Picks random free cells until the agent has a complete path to one.
  engine::rx::Routine SetWalkDestination(StageMapInfo* mapInfo);
  bool IsGoal(float goalJudgeDistance) const;
  bool IsGoalAsStopDistance() const;
  bool IsGoalAsRadius() const;

  AgentPathDrawing PathDrawing() const;

  void DrawInCamera(engine::Renderer& renderer, const engine::Camera& camera) override;

  static void Describe(engine::Describer<FieldAnimalMover>& d);

 private:
  engine::GroundLines lines_;
};

class FieldAnimal : public engine::Component, public ICollisionGimmickApplyer {
 public:
  enum class AnimalType : std::int32_t { Cow = 0, Donkey = 1, Sheep = 2, Chicken = 3 };
  enum class AnimalState : std::int32_t {
    Idle = 0,
    Walk = 1,
    OnTargetFound = 2,
    LockOn = 3,
    OnReward = 4,
    Harvestable = 5,
    Sleep = 6,
    Stun = 7
  };

  AnimalType animalType = AnimalType::Cow;
  engine::Ref<FieldAnimalMover> animalMover;
  engine::Ref<SimpleAnimationChanger> animationChanger;
  // The motions, registered as states of their labels.
  const AnimationClipData* clipData = nullptr;
  const AnimalBaseParamData* animalData = nullptr;
  engine::Ref<FieldAnimalItemSpawner> itemSpawner;
  // A component that implements IHitEffects; may be absent.
  engine::Ref<engine::Component> effectSpawner;

  FieldAnimal();
  ~FieldAnimal() override;

  void ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec3 affecterPos) override;
  virtual void OnStateChanged(StageMapInfo& mapInfo) = 0;
  virtual void UpdateOnState(StageMapInfo& mapInfo) = 0;
  virtual void SetPlayerList(const PlayerList* list) { playerList = list; }
  virtual void SetUp(GameData& gameData, StageMapInfo& mapInfo, AnimalEatConditionUpdater& conditionUpdater);
  virtual void SetUpMovement();
  virtual void Harvest(HarvestItemThrower& thrower, int playerID) {
    (void)thrower;
    (void)playerID;
  }

  void SetState(AnimalState s) { state.SetValue(s); }
  const engine::rx::ReactiveProperty<AnimalState>& State() const { return state; }
  bool IsHarvestable() const;
  float EatTime() const;
  std::deque<HarvestItemPtr>& HarvestData() { return harvestData; }
  const std::deque<HarvestItemPtr>& HarvestData() const { return harvestData; }
  FieldAnimalMover& AnimalMover() const { return *animalMover; }
  const FieldItemData* SpawnItemData() const;
  AnimalType GetAnimalType() const { return animalType; }
  GameData* GetGameData() const { return gameData; }

  void OnDestroy() override;

  template <class T>
  static void DescribeAnimal(engine::Describer<T>& d) {
    d.Field("animalType", &FieldAnimal::animalType);
    d.Field("animalMover", &FieldAnimal::animalMover).Required();
    d.Field("animationChanger", &FieldAnimal::animationChanger).Required();
    d.Field("clipData", &FieldAnimal::clipData).Required();
    d.Field("animalData", &FieldAnimal::animalData).Required();
    d.Field("itemSpawner", &FieldAnimal::itemSpawner).Required();
    d.Field("effectSpawner", &FieldAnimal::effectSpawner);
  }

 protected:
  float GetSleepTime() const;
  float GetWaitTime() const;
  int GetHarvestableRank() const;
  bool IsPlaying() const;
  void CrossFade(const char* stateName, float fadeLength);

  GameData* gameData = nullptr;
  StageMapInfo* mapInfo = nullptr;
  const PlayerList* playerList = nullptr;
  AnimalEatConditionUpdater* conditionUpdater = nullptr;
  engine::rx::Disposables baseDisposables{this};
  engine::rx::ReactiveProperty<AnimalState> state{AnimalState::Idle};

 private:
  std::deque<HarvestItemPtr> harvestData;
  bool statesAdded = false;
};

constexpr auto EnumNames(FieldAnimal::AnimalType) {
  using T = FieldAnimal::AnimalType;
  using E = engine::EnumName<T>;
  return std::array{E{"Cow", T::Cow}, E{"Donkey", T::Donkey}, E{"Sheep", T::Sheep}, E{"Chicken", T::Chicken}};
}

// The one kind every farm animal template uses.
class FieldAnimalCommon : public FieldAnimal {
 public:
  static constexpr float UpdateTargetInterval = 1;
  static constexpr const char* IdleAnim = "Idle";
  static constexpr const char* WalkAnim = "Walk";
  static constexpr const char* EatAnim = "Eat";
  static constexpr const char* HarvestableAnim = "Harvestable";
  static constexpr const char* SleepInAnim = "SleepIn";
  static constexpr const char* SleepingAnim = "Sleeping";
  static constexpr const char* SleepOutAnim = "SleepOut";

  engine::Ref<FodderRollFinder> rollFinder;
  engine::Ref<AnimalEmotionIconView> emotionIconView;
  std::string lockOnSE = "SE_026";
  std::string harvestableSE = "SE_027";

  void SetUp(GameData& gameData, StageMapInfo& mapInfo, AnimalEatConditionUpdater& conditionUpdater) override;
  void SetUpMovement() override;
  void Harvest(HarvestItemThrower& thrower, int playerID) override;
  void OnStateChanged(StageMapInfo& mapInfo) override;
  void UpdateOnState(StageMapInfo& mapInfo) override;
  FodderRollFinder& RollFinder() const;

  void OnDestroy() override;

  static void Describe(engine::Describer<FieldAnimalCommon>& d);

 private:
  void WalkOrder();
  void WakeUp();
  bool SearchFodderRoll();
  void SetTargetDestination();
  bool IsPathVerified() const;
  void EnterOnReward(StageMapInfo& mapInfo);
  void UpdateLockOn(StageMapInfo& mapInfo);
  void TurnToRoll();
  void AfterMotion(const char* stateName, std::function<void()> then);

  SimpleAnimationWaiter animationWaiter;
  engine::rx::Disposables stateDisposables{this};
  bool isReserveLockOn = false;
};

}  // namespace CorvatApp::Harvest
