/*
 * Grows, merges, harvests and respawns crops by swapping the items of whole link groups and then
 * relinking the grid. A put-down runs through UpdateLayer, which either freezes the group, hands
 * it to the lava pool path or grows it with its like neighbours. GrownItem decides what a step of
 * growth yields, withering included. Harvested or broken cells go to the reserver, which later
 * places new crops and reports them back through OnRespawnProc. The neighbour list and growth
 * result are members reused between calls, so each path clears what it uses before filling it.
 */
#include "framework/layers/crop/field_crop_layer.h"

#include <algorithm>

#include "engine/core/random.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/geometry/cell_data_utility.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/items/item_data_utility.h"
#include "framework/field/objects/field_item_catalogues.h"
#include "framework/gimmicks/underground/underground_field_gimmick_layer.h"
#include "framework/layers/crop/crop_object_hooks.h"
#include "framework/layers/crop/field_crop_object.h"
#include "framework/layers/harvest/harvest_item_thrower.h"
#include "framework/layers/harvest/map_item_thrower.h"
#include "framework/layers/hiteffect/cell_strike.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/layers/pickup/pick_up_layer.h"
#include "framework/layers/pickup/pick_up_stage.h"
#include "framework/layers/pickup/put_down_steps.h"
#include "framework/layers/stage_map_cells.h"
#include "framework/stage/game_data.h"
#include "framework/stage/orders/game_order_data.h"
#include "framework/stage/stage_records.h"

namespace CorvatApp::Harvest {

namespace {

// A null item or one of another class gives null, which the growth methods take as nothing to
// grow.
const FieldItemCrop* AsCrop(const FieldItemData* item) {
  return dynamic_cast<const FieldItemCrop*>(item);
}

const FieldItemCropType* KindOf(const FieldItemData* item) {
  return item ? dynamic_cast<const FieldItemCropType*>(item->TypeData()) : nullptr;
}

// None stands for a null item as well as for one whose type data is not a crop's.
CropType CropTypeOf(const FieldItemData* item) {
  const FieldItemCropType* kind = KindOf(item);
  return kind ? kind->cropType : CropType::None;
}

void Play(const std::string& se) {
  StageRecorder::Current().PlayOneShotSE(se.c_str());
}

}  // namespace

// ---- respawn ----

void FieldCropObjectReserver::Describe(engine::Describer<FieldCropObjectReserver>& d) {
  DescribeReserver(d);
  d.Field("itemHolder", &FieldCropObjectReserver::itemHolder).Required();
}

// Turns the number of freed cells into block patterns and queues one respawn per pattern, each
// with its own draw of a crop. If the count is split into two patterns, two crops are drawn, and
// they may differ in kind.
void FieldCropObjectReserver::Reserve(FieldCellSpan cells) {
  const int count = GetRespawnCount(cells);
  if (count <= 0 || !GetGameData() || !PatternCreator()) return;
  GameData& game = *GetGameData();
  // Emptied first, so that without order data the list stays empty and GetRespawnCrop falls back
  // to a random crop instead of using the kinds of an earlier call.
  respawnTypeList.clear();
  if (const OrderListData* orders = game.Order().BaseOrderData())
    OrderTypeSelecter::GetEqualTypeOrder(*orders, game.Score().NextRank(), ItemType::Crop, respawnTypeList);
  const float time = timeData ? timeData->CropRespawnTime() : 0;
  for (const BlockPatternData* pattern : PatternCreator()->GetPattern(count)) {
    const FieldItemCrop* item = GetRespawnCrop(respawnTypeList);
    if (item) AddRespawnData(RespawnData(item, FieldCellData::RankMin, time, pattern));
  }
}

// Draws a kind from the list and looks up its first growth stage. An empty list, a kind that is
// not a crop or a gap in the catalogue leads to a random crop of that stage; without a catalogue
// the result is null and Reserve skips the pattern.
const FieldItemCrop* FieldCropObjectReserver::GetRespawnCrop(const std::vector<const FieldItemTypeData*>& list) const {
  if (!itemHolder) return nullptr;
  if (list.empty()) return itemHolder->GetRandomCropItem(FieldItemCropType::GrowthMin);
  const FieldItemTypeData* kind =
      list[static_cast<std::size_t>(engine::Random::Rules().Range(0, static_cast<int>(list.size())))];
  const auto* cropKind = dynamic_cast<const FieldItemCropType*>(kind);
  const FieldItemCrop* item =
      cropKind ? itemHolder->GetCropItem(cropKind->cropType, FieldItemCropType::GrowthMin) : nullptr;
  return item ? item : itemHolder->GetRandomCropItem(FieldItemCropType::GrowthMin);
}

// Returns false, with nothing placed, when the respawn has no pattern or no spot on the field fits
// it.
bool FieldCropObjectReserver::CreateRespawnData(RespawnData& data) {
  if (!data.pattern) return false;
  const std::optional<engine::Vec2i> place = GetRandomSpawnableOffset(*data.pattern);
  if (!place) return false;
  const FieldItemData* item = data.item;
  // Decided when the crop is placed, not when it was reserved: one queued before the fever still
  // comes up ripe during it, and one queued in the fever but placed afterwards comes up as
  // reserved. The respawn data keeps its item either way.
  if (GetGameData() && GetGameData()->FeverData().IsOnFeverMode() && itemHolder) {
    if (const FieldItemCrop* ripe = itemHolder->GetHarvestableCropItem(CropTypeOf(item))) item = ripe;
  }
  // Builds a separate cell for each place of the pattern; they share the item and the rank.
  PlaceRespawn(*place, *data.pattern, item, [&](std::size_t, engine::Vec2i at) {
    return std::make_shared<FieldCellData>(item, data.rank, at.x, at.y);
  });
  return true;
}

// ---- creator ----

void CropFieldCreator::Describe(engine::Describer<CropFieldCreator>& d) {
  DescribeCreator(d);
  d.Field("reserver", &CropFieldCreator::reserver).Required();
}

bool CropFieldCreator::IsCreatable(const FieldItemData* item) const {
  return item && item->GetItemType() == ItemType::Crop && !item->IsEmpty();
}

void CropFieldCreator::SetUp(GameData& gameData, StageMapInfo& mapInfo) {
  FieldCreatorFromFactory::SetUp(gameData, mapInfo);
  // The reserver gets the crop map as its stage mask, and this creator to work with.
  if (reserver) reserver->SetUpWithStageMask(gameData, mapInfo, &SpawnableMapListData::cropMap, this);
}

// ---- the layer ----

FieldCropLayer::FieldCropLayer() = default;
FieldCropLayer::~FieldCropLayer() = default;

void FieldCropLayer::Describe(engine::Describer<FieldCropLayer>& d) {
  d.Field("harvestSE", &FieldCropLayer::harvestSE);
  d.Field("largeHarvestSE", &FieldCropLayer::largeHarvestSE);
  d.Field("witheredHarvestSE", &FieldCropLayer::witheredHarvestSE);
  d.Field("growSE", &FieldCropLayer::growSE);
  d.Field("largeGrowSE", &FieldCropLayer::largeGrowSE);
  d.Field("harvestableSE", &FieldCropLayer::harvestableSE);
  d.Field("largeHarvestableSE", &FieldCropLayer::largeHarvestableSE);
  d.Field("witheredSE", &FieldCropLayer::witheredSE);
  d.Field("fieldCreator", &FieldCropLayer::fieldCreator).Required();
  d.Field("itemHolder", &FieldCropLayer::itemHolder).Required();
  d.Field("thrower", &FieldCropLayer::thrower).Required();
  d.Field("spawnEffectApplyer", &FieldCropLayer::spawnEffectApplyer);
}

FieldCellDataMap& FieldCropLayer::DataMap() const {
  return mapInfo->FieldDataMap();
}
FieldGameObjectMap& FieldCropLayer::ObjMap() const {
  return mapInfo->FieldObjMap();
}

FieldGameObjectReserver* FieldCropLayer::Reserver() {
  return fieldCreator ? fieldCreator->Reserver() : nullptr;
}

void FieldCropLayer::Initialize() {
  mapItemThrower = std::make_unique<CropMapItemThrower>(*thrower);
  fieldCreator->Initialize();
}

void FieldCropLayer::SetUp(GameData& data, StageMapInfo& info) {
  // SetUp may run again on the same layer. Dropping the old subscription first keeps a respawn
  // from being handled twice.
  disposables.Clear();
  gameData = &data;
  mapInfo = &info;
  fieldCreator->SetUp(data, info);
  if (FieldCropObjectReserver* reserver = fieldCreator->Reserver())
    reserver->OnRespawn().Subscribe(disposables, [this](SimpleLinkedData* respawn) { OnRespawnProc(*respawn); });
  if (mapItemThrower) mapItemThrower->SetUp(info);
  if (ISpawnAreaFiller* filler = SpawnAreaFiller()) filler->SetUp(info, fieldCreator.Get());
}

// Null when no component is set or when it does not implement the interface; callers then leave
// lava pools out.
ISpawnAreaFiller* FieldCropLayer::SpawnAreaFiller() const {
  return dynamic_cast<ISpawnAreaFiller*>(spawnEffectApplyer.Get());
}

void FieldCropLayer::CreateLayerData() {
  FillCellsFromStageMap<FieldCellData>(
      *mapInfo, [](const FieldItemData* item) { return item && item->GetItemType() == ItemType::Crop; });
}

void FieldCropLayer::CreateField(bool isAnimation) {
  fieldCreator->CreateField(isAnimation);
}

// Gives 0 for an empty list and passes over groups whose item is not a crop, so the result can go
// straight into a maximum.
int FieldCropLayer::GetMaxGrowthStage(const OrderedSet<LinkedFieldCellData>& list) {
  int stage = 0;
  for (const LinkedFieldCellPtr& group : list) {
    if (const FieldItemCrop* crop = AsCrop(group->Item())) stage = std::max(stage, crop->GrowthStage());
  }
  return stage;
}

void FieldCropLayer::SetCropItem(FieldCellSpan cells, const FieldItemData* item) {
  for (const FieldCellPtr& cell : cells) {
    if (cell) cell->SetItemData(item);
  }
}

// Returns the item a crop becomes after the given steps, or null when the item is no crop, there
// is no catalogue or the catalogue lacks the stage. It changes no cell; LinkGrowProc and GrowCrop
// apply the result.
const FieldItemCrop* FieldCropLayer::GrownItem(const FieldItemCrop* cropItem, int stage,
                                               int additionalGrowStage) const {
  const FieldItemCropType* kind = KindOf(cropItem);
  if (!kind || !itemHolder) return nullptr;
  // Withered crops put together stay withered: they have no stages to grow through.
  if (cropItem->IsWithered()) return itemHolder->WitheredCropItem();
  const bool fever = gameData && gameData->FeverData().IsOnFeverMode();
  const bool bless = gameData && (static_cast<int>(gameData->SproutlingEffectFlags()) &
                                  static_cast<int>(HelperSproutlingEffectFlag::GoddessBless)) != 0;
  // The cap decides between ripe and withered. Say growthMax is 3 and WitheredStage() is 4: a crop
  // at 3 with one more step reaches 4 and withers, but during fever or under the blessing it is
  // held at 3 and stays ripe.
  const int cap = fever || bless ? kind->growthMax : kind->WitheredStage();
  const int newStage = std::min(cap, stage + additionalGrowStage);
  if (newStage >= kind->WitheredStage()) return itemHolder->WitheredCropItem();
  return itemHolder->GetCropItem(kind->cropType, newStage);
}

// Brings the given cells and the neighbouring groups to one common item. The highest stage among
// them is the base and the step is added once, however many groups touch: cells at stage 1 beside
// groups at 0 and 2 give 2, and one step makes it 3 for them all. Links are left to the caller.
void FieldCropLayer::LinkGrowProc(FieldCellSpan cells, const FieldItemCrop* cropItem,
                                  const OrderedSet<LinkedFieldCellData>& list, int additionalGrowStage) {
  if (!cropItem) return;
  const int stage = std::max(cropItem->GrowthStage(), GetMaxGrowthStage(list));
  // A stage the catalogue lacks leaves the crops as they are.
  const FieldItemCrop* item = GrownItem(cropItem, stage, additionalGrowStage);
  if (!item) return;
  SetCropItem(cells, item);
  for (const LinkedFieldCellPtr& group : list)
    SetCropItem(group->Cells(), item);
}

// Steps a single group from its own stage, without regard to its neighbours.
void FieldCropLayer::GrowCrop(const LinkedFieldCellData& group, int additionalGrowStage) {
  const FieldItemCrop* crop = AsCrop(group.Item());
  if (!crop) return;
  if (const FieldItemCrop* item = GrownItem(crop, crop->GrowthStage(), additionalGrowStage))
    SetCropItem(group.Cells(), item);
}

// Adds to the result instead of replacing it, so several groups can be gathered into one sound.
// The caller clears the result beforehand.
void FieldCropLayer::CalcGrowResult(const LinkedFieldCellData* group, GrowResult& result) const {
  if (!group) return;
  const FieldItemCrop* crop = AsCrop(group->Item());
  if (!crop) return;
  result.isWithered |= crop->IsWithered();
  result.isHarvestable |= crop->IsHarvestable();
  if (CheckIsLarge(group->RankBindData)) result.isLarge = true;
}

// Silent unless something grew. Withering takes precedence over ripeness, so the two follow-up
// sounds do not play together.
void FieldCropLayer::PlayGrowSE(const GrowResult& result) const {
  if (!result.isGrow) return;
  Play(result.isLarge ? largeGrowSE : growSE);
  if (result.isWithered)
    Play(witheredSE);
  else if (result.isHarvestable)
    Play(result.isLarge ? largeHarvestableSE : harvestableSE);
}

// The order of steps carries the result: neighbours are collected and given their new item before
// the relink, so that UpdateLink sees the final items. Ranks follow the links, and the growth
// result is read last, since its size flag comes from the rank blocks.
void FieldCropLayer::UpdateLayer(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) {
  PutDownPlacement::Place(*mapInfo, pickUpData, putDownOffset, Object());
  FieldCellSpan cells = pickUpData.LinkedData.Cells();

  // A group that froze on landing neither grows nor merges.
  if (PutDownFreeze::FreezeOnLanding(DataMap(), cells)) return;

  // On an underground stage a group put down on a lava pool's centre fills the pool.
  ISpawnAreaFiller* filler = UndergroundFieldGimmickLayer::IsNullInstance() ? nullptr : SpawnAreaFiller();
  if (filler && filler->IsOnSpawnAreaEffect(pickUpData.LinkedData)) {
    LavaGrocProc(pickUpData.LinkedData, putDownOffset, *filler);
    return;
  }

  interactCellList.Clear();
  growResult.Clear();
  const FieldItemData* picked = pickUpData.PickUpCell->ItemData();
  CellDataUtility::GetNeighboringLinkCell(interactCellList, picked, cells, DataMap());
  // A group put down without like neighbours does not grow and makes no growth sound, but is still
  // linked and ranked.
  if (interactCellList.size() > 0) {
    growResult.isGrow = true;
    LinkGrowProc(cells, AsCrop(picked), interactCellList, 1);
  }
  DataMap().UpdateLink(putDownOffset);
  DataMap().UpdateRank();
  CalcGrowResult(DataMap().GetLinkData(putDownOffset).get(), growResult);
  PlayGrowSE(growResult);
  fieldCreator->UpdateField(putDownOffset);
}

// Grows the groups of a filled pool in two passes. The first evens out the stages of each filled
// group and its neighbours without a step; after the relink the second gives each merged group its
// one step. Stepping in the first pass would let two filled groups that share neighbours raise
// them twice.
void FieldCropLayer::LavaGrocProc(const LinkedFieldCellData& group, engine::Vec2i putDownOffset,
                                  ISpawnAreaFiller& filler) {
  growResult.Clear();
  const OrderedSet<LinkedFieldCellData> filled = filler.ApplySpawnAreaEffect(group, putDownOffset, true);
  // The first cell of every filled group stands for it across the relinks below.
  std::vector<FieldCellPtr> firstCells;
  std::vector<FieldCellPtr> grown;
  for (const LinkedFieldCellPtr& g : filled) {
    if (g->LinkedData.empty()) continue;
    firstCells.push_back(g->LinkedData.front());
    interactCellList.Clear();
    CellDataUtility::GetNeighboringLinkCell(interactCellList, g->Item(), g->Cells(), DataMap());
    // At least two neighbouring groups are needed here, where an ordinary put-down needs one.
    if (interactCellList.size() >= 2) {
      growResult.isGrow = true;
      LinkGrowProc(g->Cells(), AsCrop(g->Item()), interactCellList, 0);
      grown.push_back(g->LinkedData.front());
    }
  }
  for (const FieldCellPtr& first : firstCells)
    DataMap().UpdateLink(first->Offset());
  OrderedSet<LinkedFieldCellData> once;
  // The groups are looked up again by cell, since the relink may have joined them. If two filled
  // groups have become one, both cells lead to the same group, and the set lets it grow once.
  for (const FieldCellPtr& cell : grown) {
    const LinkedFieldCellPtr& current = DataMap().GetLinkData(cell->Offset());
    if (current && once.Add(current)) GrowCrop(*current, 1);
  }
  // Comes after the last change of items, and before the blocks are gathered from the ranks.
  DataMap().UpdateRank();
  // Also feeds the groups to CalcGrowResult through the callback, so the sound has to wait for
  // this call.
  const std::vector<RankBindCellPtr> blocks = FilledPool::Groups(
      DataMap(), firstCells, [this](const LinkedFieldCellData& g) { CalcGrowResult(&g, growResult); });
  PlayGrowSE(growResult);
  fieldCreator->UpdateField(blocks, putDownOffset);
}

// Ripens crops of any stage, one link group at a time. The cells of a group receive the same item,
// so they still match one another and the group needs no relink. Withered crops stay withered.
void FieldCropLayer::OnFever() {
  // Walks a copy of the list, so the loop does not depend on the map's own list staying unchanged.
  const std::vector<LinkedFieldCellPtr> groups = DataMap().LinkList().Items();
  for (const LinkedFieldCellPtr& group : groups) {
    const CropType type = CropTypeOf(group->Item());
    // The map also holds groups of other layers, which are not this layer's to change.
    if (group->Item() && group->Item()->GetItemType() != ItemType::Crop) continue;
    if (type == CropType::None || type == CropType::Withered) continue;
    if (const FieldItemCrop* ripe = itemHolder->GetHarvestableCropItem(type)) SetCropItem(group->Cells(), ripe);
  }
}

// The empty test guards the item access after it. A frozen crop cannot be harvested, ripe or not.
bool FieldCropLayer::IsHarvestable(engine::Vec2i offset) {
  const FieldCellPtr& cell = DataMap().GetCell(offset.y, offset.x);
  if (CellDataUtility::IsEmptyCell(cell.get())) return false;
  if (cell->ItemData()->GetItemType() != ItemType::Crop || cell->IsOnFreeze()) return false;
  return ItemDataUtility::IsHarvestable(cell->ItemData());
}

// Harvests the whole link group of the aimed cell by one of two ways: withered crops are recorded
// on the spot, others are handed to the thrower. Both reserve a respawn for the freed cells and
// leave the group on the grid until the last line, because its blocks are read up to then.
void FieldCropLayer::Harvest(engine::Vec2i offset, int playerID) {
  const FieldCellPtr cell = DataMap().GetCell(offset.y, offset.x);
  if (CellDataUtility::IsEmptyCell(cell.get())) return;
  const LinkedFieldCellPtr group = DataMap().GetLinkData(offset);
  if (!group) return;
  const std::vector<FieldCellPtr> cells = group->LinkedData;

  if (CropTypeOf(cell->ItemData()) == CropType::Withered) {
    // One record per rank block, not per cell: a withered group of two blocks gives two records.
    std::vector<HarvestItemPtr> list;
    for (const RankBindCellPtr& block : group->RankBindData) {
      ObjMap().DestroyPanel(*block);
      list.push_back(HarvestItemData::Create(*block, playerID, false));
    }
    // Withered crops do not fly: both steps at once.
    gameData->Order().PreHarvestProc(list);
    for (const HarvestItemPtr& record : list)
      gameData->Order().SetHarvestData(record);
    ReserveRespawn(cells);
    Play(witheredHarvestSE);
    StageRecorder& recorder = StageRecorder::Current();
    // The unlock is tied to harvesting withered crops and is credited to the player who did it.
    if (!recorder.IsUnlocked(StageAchievement::GrowingUpToo)) recorder.Unlock(StageAchievement::GrowingUpToo, playerID);
  } else {
    // The throw comes before the panels are destroyed, while the group's objects are still on the
    // field.
    mapItemThrower->ThrowItem(*gameData, *group, playerID);
    ReserveRespawn(cells);
    const bool large = CheckIsLarge(group->RankBindData);
    for (const RankBindCellPtr& block : group->RankBindData)
      ObjMap().DestroyPanel(*block);
    Play(large ? largeHarvestSE : harvestSE);
  }
  DataMap().RemoveLinkedCell(group);
}

// The crops are in a player's hands, so there is no cell to clear, but their cells still count
// towards the respawn.
void FieldCropLayer::HarvestPickUpObject(const PickUpCellData& pickUpData, int playerID) {
  mapItemThrower->ThrowPickUpItem(*gameData, pickUpData, playerID);
  ReserveRespawn(pickUpData.LinkedData.Cells());
  bool large = false;
  for (const PickUpBindData& bind : pickUpData.BindData)
    large |= bind.CellData->Rank() > FieldCellData::RankMin;
  Play(large ? largeHarvestSE : harvestSE);
}

// Does nothing without a creator or a reserver, so harvests and strikes can call it freely.
void FieldCropLayer::ReserveRespawn(FieldCellSpan cells) {
  if (FieldCropObjectReserver* reserver = fieldCreator ? fieldCreator->Reserver() : nullptr) reserver->Reserve(cells);
}

void FieldCropLayer::ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i offset, engine::Vec3 affecterPos) {
  CellStrike::PassToObject(ObjMap(), affecter, offset, affecterPos);
  // The result is empty when the strike broke nothing, and then no respawn is reserved. Otherwise
  // the freed cells are replaced like harvested ones.
  if (const auto freed = CellStrike::BreakBlock(*mapInfo, affecter.GimmickType(), offset)) ReserveRespawn(*freed);
}

// Levels a new crop with its like neighbours: one at stage 0 beside groups at 1 and 2 puts them
// all at 2, so the lower group rises too. A crop that came up ripe in a fever lifts its neighbours
// in the same way. Without neighbours or a matching catalogue item nothing changes.
void FieldCropLayer::RespawnGrow(FieldCellSpan cells, const FieldItemCrop* item) {
  if (!item || !itemHolder) return;
  interactCellList.Clear();
  CellDataUtility::GetNeighboringLinkCell(interactCellList, item, cells, DataMap());
  if (interactCellList.size() == 0) return;
  // A respawn joins its neighbours' stage, without a step and without the cap.
  const int stage = std::max(item->GrowthStage(), GetMaxGrowthStage(interactCellList));
  const FieldItemCrop* grown = itemHolder->GetCropItem(CropTypeOf(item), stage);
  if (!grown) return;
  SetCropItem(cells, grown);
  for (const LinkedFieldCellPtr& group : interactCellList)
    SetCropItem(group->Cells(), grown);
}

// Frozen respawns stop here and keep their stage. For the rest the stage is settled before the
// relink, so that UpdateLink compares the final items. The empty test is needed because the first
// cell gives the offset to relink from.
void FieldCropLayer::OnRespawnProc(SimpleLinkedData& respawn) {
  FieldCellSpan cells = respawn.Cells();
  if (cells.empty()) return;
  if (PutDownFreeze::FreezeRespawn(DataMap(), cells)) return;
  RespawnGrow(cells, AsCrop(respawn.ItemData()));
  DataMap().UpdateLink(cells.front()->Offset());
}

}  // namespace CorvatApp::Harvest
