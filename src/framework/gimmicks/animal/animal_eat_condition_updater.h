#pragma once
// Times every running meal of the farm animals. A finished meal queues one
// produce record per rank block of the eaten roll group in the animal; a meal
// ends early when the animal is stunned or the roll is gone or frozen. The
// last animal to finish a group takes it off the field and books its respawn;
// an eaten group whose last animal lets go without finishing leaves the same
// way. Each frame the rolls of every group hide while any animal eats them.

#include <memory>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace CorvatApp::Harvest {

class FieldAnimal;
class FieldCellData;
class FodderRollReserver;
class GameData;
class LinkedFieldCellData;
class StageMapInfo;

class AnimalEatCondition {
 public:
  AnimalEatCondition(FieldAnimal& animal, engine::Vec2i offset);

  engine::Ref<FieldAnimal> animal;
  engine::Vec2i offset;
  float elapsedTime = 0;
  bool isFinished = false;
};

class AnimalEatConditionUpdater : public engine::Component {
 public:
  engine::Ref<FodderRollReserver> reserver;

  // Every play: the meals of the play before are dropped.
  void SetUp(GameData& gameData, StageMapInfo& mapInfo);
  // An animal starts eating at the roll cell `offset`; another cell sends it back to Idle.
  void Register(FieldAnimal& animal, engine::Vec2i offset);
  std::size_t MealCount() const { return conditionList.size(); }

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<AnimalEatConditionUpdater>& d);

 private:
  void UpdateCondition();
  void UpdateEatFlag();
  static void SetHarvestData(FieldAnimal& animal, const LinkedFieldCellData* group);
  static void DecrementEatCount(FieldCellData* cell);
  void CheckDestroy(const std::shared_ptr<LinkedFieldCellData>& group);
  void SettleLeftovers(const std::shared_ptr<LinkedFieldCellData>& group);
  void SetEatFlag(const LinkedFieldCellData& group, bool isOnEat);
  void UnlockAchievementProc(engine::Vec2i offset);

  StageMapInfo* mapInfo = nullptr;
  engine::rx::Disposables disposables{this};
  // Kept with its room, so that a meal begun allocates nothing once warmed.
  std::vector<AnimalEatCondition> conditionList;
  std::vector<std::shared_ptr<LinkedFieldCellData>> eatenUp_;  // this frame's, to take off after the sweep
};

}  // namespace CorvatApp::Harvest
