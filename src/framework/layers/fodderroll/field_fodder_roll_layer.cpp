/*
 * Handles fodder rolls on the field: putting them down, joining them into groups, filling lava
 * pools and bringing them back after they go. UpdateLayer takes a drop through placing, then
 * freezing, then either pool filling or linking, and ends with the sound and the creator's
 * UpdateField. Cells that a gimmick breaks go to the reserver, which reports a later respawn
 * through OnRespawn, where the layer links the new cells. SetUp comes before the other field calls
 * because it stores the map they use.
 */
#include "framework/layers/fodderroll/field_fodder_roll_layer.h"

#include <algorithm>

#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/geometry/cell_data_utility.h"
#include "framework/field/grid/ordered_set.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/layers/fodderroll/field_fodder_roll_object.h"
#include "framework/layers/fodderroll/fodder_roll_cell_data.h"
#include "framework/layers/hiteffect/cell_strike.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/layers/pickup/pick_up_layer.h"
#include "framework/layers/pickup/pick_up_stage.h"
#include "framework/layers/pickup/put_down_steps.h"
#include "framework/layers/stage_map_cells.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/game_data.h"
#include "framework/stage/stage_records.h"
#include "framework/stage/tuning/game_data_time_data.h"

namespace CorvatApp::Harvest {

// ---- respawn ----

void FodderRollReserver::Describe(engine::Describer<FodderRollReserver>& d) {
  DescribeReserver(d);
  d.Field("feverPatternData_02", &FodderRollReserver::feverPatternData_02).Required();
  d.Field("itemFodderRoll", &FodderRollReserver::itemFodderRoll).Required();
}

// The count is split into shapes, and each shape becomes its own respawn entry that waits the
// tuned time, or 2 when no tuning data is set.
void FodderRollReserver::Reserve(FieldCellSpan cells) {
  const int count = GetRespawnCount(cells);
  if (count <= 0 || !PatternCreator()) return;
  const float time = timeData ? timeData->FodderRollRespawnTime() : 2;
  for (const BlockPatternData* pattern : PatternCreator()->GetPattern(count))
    AddRespawnData(RespawnData(itemFodderRoll, FieldCellData::RankMin, time, pattern));
}

bool FodderRollReserver::CreateRespawnData(RespawnData& data) {
  if (!data.pattern) return false;
  // Taken from the reserved shape, even if fever swaps in another. With 3 blocks reserved and a
  // fever shape of 5, cells 0 to 2 are respawnable and cells 3 and 4 are not, so fever doesn't
  // raise the number that keeps coming back.
  const int blockCount = data.pattern->BlockCount();
  const bool fever = GetGameData() && GetGameData()->FeverData().IsOnFeverMode();
  const BlockPatternData* pattern = fever && feverPatternData_02 ? feverPatternData_02 : data.pattern;
  // Room is sought for the shape that will really be placed, so a fever shape can fail where the
  // reserved one would fit.
  const std::optional<engine::Vec2i> place = GetRandomSpawnableOffset(*pattern);
  if (!place) return false;
  PlaceRespawn(*place, *pattern, data.item, [&](std::size_t i, engine::Vec2i at) {
    auto cell = std::make_shared<FodderRollCellData>(data.item, data.rank, at.x, at.y);
    // The extra rolls of a larger fever shape do not come back once they go.
    cell->SetIsRespawnable(static_cast<int>(i) < blockCount);
    return cell;
  });
  return true;
}

// ---- creator and lava pools ----

void FodderRollFieldCreator::Describe(engine::Describer<FodderRollFieldCreator>& d) {
  DescribeCreator(d);
  d.Field("fodderRollReserver", &FodderRollFieldCreator::fodderRollReserver).Required();
}

bool FodderRollFieldCreator::IsCreatable(const FieldItemData* item) const {
  return item && item->GetItemType() == ItemType::FodderRoll && !item->IsEmpty();
}

void FodderRollFieldCreator::SetUp(GameData& gameData, StageMapInfo& mapInfo) {
  FieldCreatorFromFactory::SetUp(gameData, mapInfo);
  if (FodderRollReserver* reserver = Reserver())
    reserver->SetUpWithStageMask(gameData, mapInfo, &SpawnableMapListData::fodderRollMap, this);
}

FieldCellPtr FodderRollSpawnEffectApplyer::SpawnCellData(const FieldItemData* item, engine::Vec2i offset) {
  return std::make_shared<FodderRollCellData>(item, FieldCellData::RankMin, offset.x, offset.y);
}

// ---- the layer ----

void FieldFodderRollLayer::Describe(engine::Describer<FieldFodderRollLayer>& d) {
  d.Field("growSE", &FieldFodderRollLayer::growSE);
  d.Field("largeGrowSE", &FieldFodderRollLayer::largeGrowSE);
  d.Field("fieldCreator", &FieldFodderRollLayer::fieldCreator).Required();
  d.Field("spawnEffectApplyer", &FieldFodderRollLayer::spawnEffectApplyer);
}

FieldCellDataMap& FieldFodderRollLayer::DataMap() const {
  return mapInfo->FieldDataMap();
}

FieldGameObjectReserver* FieldFodderRollLayer::Reserver() {
  return fieldCreator ? fieldCreator->Reserver() : nullptr;
}

void FieldFodderRollLayer::Initialize() {
  fieldCreator->Initialize();
}

void FieldFodderRollLayer::SetUp(GameData& gameData, StageMapInfo& info) {
  // Without this a second SetUp would add another respawn listener, and each respawn would be
  // handled twice.
  disposables.Clear();
  mapInfo = &info;
  fieldCreator->SetUp(gameData, info);
  if (FodderRollSpawnEffectApplyer* applyer = spawnEffectApplyer.Get()) applyer->SetUp(info, fieldCreator.Get());
  if (FodderRollReserver* reserver = fieldCreator->Reserver())
    reserver->OnRespawn().Subscribe(disposables, [this](SimpleLinkedData* respawn) { OnRespawnProc(*respawn); });
}

void FieldFodderRollLayer::CreateLayerData() {
  FillCellsFromStageMap<FodderRollCellData>(
      *mapInfo, [](const FieldItemData* item) { return item && item->GetItemType() == ItemType::FodderRoll; });
}

void FieldFodderRollLayer::CreateField(bool isAnimation) {
  fieldCreator->CreateField(isAnimation);
}

bool FieldFodderRollLayer::IsExsistsEatingAnimal(const LinkedFieldCellData* group) {
  if (!group) return false;
  return std::any_of(group->begin(), group->end(), [](const FieldCellPtr& cell) {
    const auto* roll = dynamic_cast<const FodderRollCellData*>(cell.get());
    return roll && roll->IsOnEat();
  });
}

bool FieldFodderRollLayer::CanPickUp(const FieldCellData& cell) {
  if (!dynamic_cast<const FodderRollCellData*>(&cell)) return false;
  // The whole linked group is asked, not just the touched cell: one roll being eaten at the far
  // end blocks the lift.
  return !IsExsistsEatingAnimal(DataMap().GetLinkData(cell.Offset()).get());
}

void FieldFodderRollLayer::PlayGrowSE() const {
  // isLarge alone makes no sound; it only picks the clip once the drop has joined or filled
  // something.
  if (!growResult.isChain) return;
  StageRecorder::Current().PlayOneShotSE((growResult.isLarge ? largeGrowSE : growSE).c_str());
}

void FieldFodderRollLayer::UpdateLayer(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) {
  PutDownPlacement::Place(*mapInfo, pickUpData, putDownOffset, Object());
  FieldCellSpan cells = pickUpData.LinkedData.Cells();
  // The size of the carried group, kept for comparison after linking: 2 rolls put next to 3 give a
  // group of 5 > 2, a chain, while 2 put down alone give 2 and no sound.
  const int count0 = static_cast<int>(cells.size());

  // A frozen drop stops here, without linking, ranking or a grow sound from this layer.
  if (PutDownFreeze::FreezeOnLanding(DataMap(), cells)) return;
  if (FodderRollSpawnEffectApplyer* filler = spawnEffectApplyer.Get();
      filler && filler->IsOnSpawnAreaEffect(pickUpData.LinkedData)) {
    LavaGrowProc(pickUpData.LinkedData, putDownOffset, count0);
    return;
  }

  // The relink comes first, because the group read below must already include the neighbours for
  // isChain to be right.
  DataMap().UpdateLink(putDownOffset);
  DataMap().UpdateRank();
  // Cleared first, since without a group the flags of an earlier drop would remain and play their
  // sound again.
  growResult = {};
  if (const LinkedFieldCellPtr& group = DataMap().GetLinkData(putDownOffset)) {
    growResult.isChain = static_cast<int>(group->size()) > count0;
    growResult.isLarge = CheckIsLarge(group->RankBindData);
  }
  PlayGrowSE();
  fieldCreator->UpdateField(putDownOffset);
}

void FieldFodderRollLayer::LavaGrowProc(const LinkedFieldCellData& group, engine::Vec2i putDownOffset, int count0) {
  growResult = {};
  const OrderedSet<LinkedFieldCellData> filled = spawnEffectApplyer->ApplySpawnAreaEffect(group, putDownOffset, false);
  // Cells are kept across the rank update rather than groups; the groups are looked up again from
  // them afterwards.
  const std::vector<FieldCellPtr> firstCells = FilledPool::FirstCells(filled);
  DataMap().UpdateRank();
  int sum = 0;
  const std::vector<RankBindCellPtr> blocks =
      FilledPool::Groups(DataMap(), firstCells, [&](const LinkedFieldCellData& g) {
        // One drop can fill several pools, so a single large group is enough and the sizes add up:
        // groups of 4 and 3 after a drop of 2 give 7 > 2, a chain.
        growResult.isLarge |= CheckIsLarge(g.RankBindData);
        sum += static_cast<int>(g.size());
      });
  growResult.isChain = sum > count0;
  PlayGrowSE();
  fieldCreator->UpdateField(blocks, putDownOffset);
}

void FieldFodderRollLayer::ReserveRespawn(FieldCellSpan cells) {
  if (FodderRollReserver* reserver = fieldCreator ? fieldCreator->Reserver() : nullptr) reserver->Reserve(cells);
}

void FieldFodderRollLayer::ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i affectOffset,
                                        engine::Vec3 affecterPos) {
  CellStrike::PassToObject(mapInfo->FieldObjMap(), affecter, affectOffset, affecterPos);
  if (const auto freed = CellStrike::BreakBlock(*mapInfo, affecter.GimmickType(), affectOffset)) ReserveRespawn(*freed);
}

void FieldFodderRollLayer::OnRespawnProc(SimpleLinkedData& respawn) {
  FieldCellSpan cells = respawn.Cells();
  // Has to come before front() is called below, which needs at least one cell.
  if (cells.empty()) return;
  if (PutDownFreeze::FreezeRespawn(DataMap(), cells)) return;
  DataMap().UpdateLink(cells.front()->Offset());
}

}  // namespace CorvatApp::Harvest
