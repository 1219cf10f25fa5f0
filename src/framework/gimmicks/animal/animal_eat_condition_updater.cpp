#include "framework/gimmicks/animal/animal_eat_condition_updater.h"

#include <algorithm>
#include <vector>

#include "engine/core/time.h"
#include "engine/rx/frame.h"
#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/objects/field_game_object_data.h"
#include "framework/field/objects/field_game_object_map.h"
#include "framework/gimmicks/animal/field_animal.h"
#include "framework/gimmicks/animal/fodder_roll_finder.h"
#include "framework/layers/fodderroll/field_fodder_roll_layer.h"
#include "framework/layers/fodderroll/field_fodder_roll_object.h"
#include "framework/layers/fodderroll/fodder_roll_cell_data.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/stage/stage_records.h"

namespace CorvatApp::Harvest {

using State = FieldAnimal::AnimalState;

AnimalEatCondition::AnimalEatCondition(FieldAnimal& a, engine::Vec2i o) : animal(&a), offset(o) {}

void AnimalEatConditionUpdater::Describe(engine::Describer<AnimalEatConditionUpdater>& d) {
  d.Field("reserver", &AnimalEatConditionUpdater::reserver).Required();
}

void AnimalEatConditionUpdater::SetUp(GameData&, StageMapInfo& info) {
  disposables.Clear();
  conditionList.clear();
  mapInfo = &info;
  engine::rx::EveryUpdate().Subscribe(disposables, [this](engine::rx::Unit) {
    UpdateCondition();
    UpdateEatFlag();
  });
}

void AnimalEatConditionUpdater::Register(FieldAnimal& animal, engine::Vec2i offset) {
  FieldCellDataMap& map = mapInfo->FieldDataMap();
  auto* roll = map.IsOnMap(offset.y, offset.x)
                   ? dynamic_cast<FodderRollCellData*>(map.GetCell(offset.y, offset.x).get())
                   : nullptr;
  if (!roll) {
    animal.SetState(State::Idle);
    return;
  }
  ++roll->CurrentEatCount;
  conditionList.emplace_back(animal, offset);
  UnlockAchievementProc(offset);
}

void AnimalEatConditionUpdater::UnlockAchievementProc(engine::Vec2i offset) {
  const RankBindCellPtr& block = mapInfo->FieldDataMap().GetRankData(offset);
  if (!block) return;
  int sum = 0;
  for (const FieldCellPtr& cell : block->BindCells()) {
    if (const auto* roll = dynamic_cast<const FodderRollCellData*>(cell.get())) sum += roll->CurrentEatCount;
  }
  StageRecorder& recorder = StageRecorder::Current();
  if (sum >= 4 && !recorder.IsUnlocked(StageAchievement::HayParty))
    recorder.Unlock(StageAchievement::HayParty, PlayerAssigner::NobodyID);
}

void AnimalEatConditionUpdater::DecrementEatCount(FieldCellData* cell) {
  if (auto* roll = dynamic_cast<FodderRollCellData*>(cell))
    roll->CurrentEatCount = std::max(0, roll->CurrentEatCount - 1);
}

void AnimalEatConditionUpdater::SetHarvestData(FieldAnimal& animal, const LinkedFieldCellData* group) {
  if (!group) return;
  // The produce covers the whole link group, not only the block under the animal.
  for (const RankBindCellPtr& block : group->RankBindData)
    animal.HarvestData().push_back(
        std::make_shared<HarvestItemData>(animal.SpawnItemData(), block->Rank(), PlayerAssigner::NobodyID, true));
}

void AnimalEatConditionUpdater::CheckDestroy(const LinkedFieldCellPtr& group) {
  if (!group || FieldFodderRollLayer::IsExsistsEatingAnimal(group.get())) return;
  // Copies: removing the group from the grid empties the record.
  const std::vector<FieldCellPtr> cells = group->LinkedData;
  mapInfo->FieldDataMap().RemoveLinkedCell(group);
  for (const FieldCellPtr& cell : cells)
    mapInfo->FieldObjMap().DestroyObj(cell->Offset());
  if (FodderRollReserver* r = reserver.Get()) r->Reserve(cells);
}

void AnimalEatConditionUpdater::UpdateCondition() {
  if (!mapInfo) return;
  FieldCellDataMap& map = mapInfo->FieldDataMap();
  const float dt = engine::Time::Delta();
  // By index: a state set below may start another meal, which joins the list
  // and is timed from this frame on, and may move the list's storage.
  for (std::size_t i = 0; i < conditionList.size(); ++i) {
    FieldAnimal* animal = conditionList[i].animal.Get();
    const engine::Vec2i o = conditionList[i].offset;
    FieldCellData* cell = map.IsOnMap(o.y, o.x) ? map.GetCell(o.y, o.x).get() : nullptr;
    if (!animal) {
      // The animal went with its play; its place at the roll goes too.
      DecrementEatCount(cell);
      conditionList[i].isFinished = true;
      continue;
    }
    const LinkedFieldCellPtr group = map.GetLinkData(o);
    const State s = animal->State().Value();
    if (s != State::Stun && FodderRollFinder::IsRollExsistsonMap(cell) && FodderRollFinder::IsMealGoingOn(cell)) {
      conditionList[i].elapsedTime += dt;
      if (conditionList[i].elapsedTime >= animal->EatTime()) {
        // Marked before the state is set: the meal is not touched after it.
        conditionList[i].isFinished = true;
        SetHarvestData(*animal, group.get());
        if (group) {
          for (const FieldCellPtr& c : group->LinkedData)
            if (auto* roll = dynamic_cast<FodderRollCellData*>(c.get())) roll->IsEaten = true;
        }
        animal->SetState(State::Harvestable);
        DecrementEatCount(cell);
        CheckDestroy(group);
      }
    } else {
      conditionList[i].isFinished = true;
      DecrementEatCount(cell);
      if (s != State::Stun) animal->SetState(State::Idle);
    }
  }
  std::erase_if(conditionList, [](const AnimalEatCondition& meal) { return meal.isFinished; });
}

void AnimalEatConditionUpdater::SetEatFlag(const LinkedFieldCellData& group, bool isOnEat) {
  for (const RankBindCellPtr& block : group.RankBindData) {
    const engine::Vec2i o = block->Offset();
    const FieldGameObjectDataPtr& record = mapInfo->FieldObjMap().GetCell(o.y, o.x);
    if (!record || !record->IsObjExsists()) continue;
    if (auto* roll = dynamic_cast<FieldFodderRollObject*>(record->FieldObject())) roll->SetEatFlag(isOnEat);
  }
}

void AnimalEatConditionUpdater::UpdateEatFlag() {
  if (!mapInfo) return;
  for (const LinkedFieldCellPtr& group : mapInfo->FieldDataMap().LinkList()) {
    const FieldItemData* item = group->Item();
    if (!item || item->GetItemType() != ItemType::FodderRoll) continue;
    const bool eating = FieldFodderRollLayer::IsExsistsEatingAnimal(group.get());
    SetEatFlag(*group, eating);
    if (!eating) SettleLeftovers(group);
  }
  for (const LinkedFieldCellPtr& group : eatenUp_)
    CheckDestroy(group);
  eatenUp_.clear();  // the room is kept; the groups, pooled now, are not
}

// A group that a finished meal marked eaten (FodderRollCellData::IsEaten)
// takes no one new while animals are still at it. Once the last of them has
// let go without finishing (stunned, or its roll frozen), the group leaves
// as after a meal if all of it was eaten and none of it is frozen; otherwise
// it has rolls put down since, or frozen ones that split from it, and is
// eatable again, rather than staying on the field for good, eaten by no one.
void AnimalEatConditionUpdater::SettleLeftovers(const LinkedFieldCellPtr& group) {
  bool anyEaten = false, allEaten = true, frozen = false;
  for (const FieldCellPtr& c : group->LinkedData) {
    const auto* roll = dynamic_cast<const FodderRollCellData*>(c.get());
    const bool eaten = roll && roll->IsEaten;
    anyEaten = anyEaten || eaten;
    allEaten = allEaten && eaten;
    frozen = frozen || c->IsOnFreeze();
  }
  if (!anyEaten) return;
  if (allEaten && !frozen) {
    eatenUp_.push_back(group);
    return;
  }
  for (const FieldCellPtr& c : group->LinkedData)
    if (auto* roll = dynamic_cast<FodderRollCellData*>(c.get())) roll->IsEaten = false;
}

}  // namespace CorvatApp::Harvest
