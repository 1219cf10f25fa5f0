/*
 * Runs fish tanks through waiting, merging, harvest, escape and respawn. Initialize builds the
 * thrower and the fish dictionary, SetUp then joins the parts for one play, and the later methods
 * rely on both. Waiting state sits in FishCellData on the shared cell map: the updater ages it
 * each frame and removes groups that waited too long, while joining put-downs, fever and respawns
 * reset it. Empty tanks take the fish of filled neighbours when groups meet. Harvested and escaped
 * cells go to FieldFishObjectReserver, which books timed respawns that OnRespawnProc links back
 * in.
 */
#include "framework/layers/fish/field_fish_layer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/rx/frame.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/geometry/cell_data_utility.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/items/item_data_utility.h"
#include "framework/field/objects/field_item_catalogues.h"
#include "framework/gimmicks/frost/frost_cell_utility.h"
#include "framework/layers/fish/field_fish_object.h"
#include "framework/layers/fish/field_fishing_proc.h"
#include "framework/layers/harvest/harvest_item_thrower.h"
#include "framework/layers/hiteffect/cell_strike.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/layers/pickup/pick_up_item_thrower.h"
#include "framework/layers/pickup/pick_up_layer.h"
#include "framework/layers/pickup/pick_up_stage.h"
#include "framework/layers/pickup/put_down_steps.h"
#include "framework/layers/stage_map_cells.h"
#include "framework/stage/game_data.h"
#include "framework/stage/orders/game_order_data.h"
#include "framework/stage/stage_records.h"

namespace CorvatApp::Harvest {

namespace {

// A null item or one of another class gives null, which lets IsFilled and IsEmptyTank take any
// item and answer false.
const FieldItemFish* AsFish(const FieldItemData* item) {
  return dynamic_cast<const FieldItemFish*>(item);
}

bool IsFishTank(const FieldItemData* item) {
  return item && item->GetItemType() == ItemType::FishTank;
}

bool IsFilled(const FieldItemData* item) {
  const FieldItemFish* fish = AsFish(item);
  return fish && fish->GetFishTankType() == FishTankType::Filled;
}

bool IsEmptyTank(const FieldItemData* item) {
  const FieldItemFish* fish = AsFish(item);
  return fish && fish->GetFishTankType() == FishTankType::Empty;
}

void Play(const std::string& se) {
  StageRecorder::Current().PlayOneShotSE(se.c_str());
}

}  // namespace

// ---- thrower ----

FishMapItemThrower::FishMapItemThrower(HarvestItemThrower& thrower)
    : MapItemThrower(thrower),
      fieldCellThrower(std::make_unique<FieldCellItemThrower>(*this)),
      pickUpItemThrower(std::make_unique<PickUpItemThrower>(*this)) {}

FishMapItemThrower::~FishMapItemThrower() = default;

void FishMapItemThrower::ThrowItem(GameData& gameData, const LinkedFieldCellData& group, int playerID) {
  fieldCellThrower->ThrowItem(gameData, group, playerID);
}

void FishMapItemThrower::ThrowPickUpItem(GameData& gameData, const PickUpCellData& pickUpData, int playerID) {
  pickUpItemThrower->Throw(gameData, pickUpData, playerID);
}

// harvestDataList is a reused member, rebuilt here in the order of the blocks, so entry i in the
// second pass belongs to block i.
void FishMapItemThrower::ThrowItem(GameData& gameData, FieldFishingProc& proc) {
  harvestDataList.clear();
  const std::vector<RankBindCellPtr> own = proc.GetOwnFishList();
  for (const RankBindCellPtr& block : own)
    harvestDataList.push_back(HarvestItemData::Create(*block, proc.PlayerID(), true));
  // Booked as one batch before anything flies, so that a single catch can count as a one-shot.
  gameData.Order().PreHarvestProc(harvestDataList);
  for (std::size_t i = 0; i < own.size(); ++i)
    Throw(*own[i], harvestDataList[i]);
}

// ---- creator and pools ----

void FishFieldCreator::Describe(engine::Describer<FishFieldCreator>& d) {
  DescribeCreator(d);
}

bool FishFieldCreator::IsCreatable(const FieldItemData* item) const {
  return IsFishTank(item) && !item->IsEmpty();
}

// Cells made by the spawn effect must be FishCellData, since the updater skips any cell that is
// not one and the tank would never wait or escape.
FieldCellPtr FishSpawnEffectApplyer::SpawnCellData(const FieldItemData* item, engine::Vec2i offset) {
  return std::make_shared<FishCellData>(item, FieldCellData::RankMin, offset.x, offset.y);
}

// ---- respawn ----

void FieldFishObjectReserver::Describe(engine::Describer<FieldFishObjectReserver>& d) {
  DescribeReserver(d);
}

void FieldFishObjectReserver::Reserve(FieldCellSpan cells) {
  FishReserveData data;
  data.AddRespawnable(cells);
  Reserve(data);
}

// Turns each entry's cell count into block patterns and books one respawn per pattern. The delay
// is drawn once per call, so blocks booked together share the same wait; a caller that wants
// separate waits calls once per block.
void FieldFishObjectReserver::Reserve(const FishReserveData& data) {
  if (!PatternCreator() || !timeData) return;
  const float delay = engine::Random::Rules().Range(timeData->FishRespawnTimeMin(), timeData->FishRespawnTimeMax());
  for (const FishReserveData::ReserveData& entry : data.ReserveList()) {
    if (entry.count <= 0 || !entry.item) continue;
    for (const BlockPatternData* pattern : PatternCreator()->GetPattern(entry.count))
      AddRespawnData(RespawnData(entry.item, FieldCellData::RankMin, delay, pattern));
  }
}

// False means that no tank was placed, either for want of a pattern or because
// GetRandomSpawnableOffset found no place for it.
bool FieldFishObjectReserver::CreateRespawnData(RespawnData& data) {
  if (!data.pattern) return false;
  const std::optional<engine::Vec2i> place = GetRandomSpawnableOffset(*data.pattern);
  if (!place) return false;
  const FieldItemFish* fish = nullptr;
  GameData* game = GetGameData();
  // In fever an empty tank comes back filled with a fish the next orders ask for.
  if (game && game->FeverData().IsOnFeverMode() && IsEmptyTank(data.item) && fishItemDictionary) {
    respawnTypeList.clear();
    if (const OrderListData* orders = game->Order().BaseOrderData())
      OrderTypeSelecter::GetEqualTypeOrder(*orders, game->Score().NextRank(), ItemType::FishTank, respawnTypeList);
    // Picked once per respawn, so all cells of the block get the same fish. A null pick leaves the
    // tank empty.
    fish = fishItemDictionary->GetRandomFishInType(respawnTypeList);
  }
  PlaceRespawn(*place, *data.pattern, data.item, [&](std::size_t, engine::Vec2i at) {
    auto cell = std::make_shared<FishCellData>(data.item, data.rank, at.x, at.y);
    if (fish) {
      cell->SetItemData(fish);
      cell->FishState = FishCellData::State::Harvestable;
    }
    return cell;
  });
  return true;
}

// ---- waiting and escape ----

void FieldFishLayerUpdater::Describe(engine::Describer<FieldFishLayerUpdater>& d) {
  d.Field("timeData", &FieldFishLayerUpdater::timeData).Required();
}

void FieldFishLayerUpdater::SetUp(GameData& data, StageMapInfo& info) {
  // A second SetUp would otherwise leave the old subscription running, and the timers would
  // advance twice per frame.
  disposables.Clear();
  gameData = &data;
  mapInfo = &info;
  if (timeData) fishTimeData = timeData->GetFishTimeData(data.PlayerCount());
  GameData* game = &data;
  engine::rx::EveryUpdate()
      .Where([game](engine::rx::Unit) { return game->Mode().Value() == GameMode::Playing; })
      .Subscribe(disposables, [this] { UpdateFrame(engine::Time::Delta()); });
}

// Ages the cells of filled groups, then either marks a group for escape or refreshes its tanks.
// One cell is enough to lose the group: with an escape time of 20, cells at 20.1 and 3 leave
// together.
void FieldFishLayerUpdater::UpdateFrame(float deltaTime) {
  if (!gameData || !mapInfo) return;
  FieldCellDataMap& map = mapInfo->FieldDataMap();
  // Fever and the GoddessBless bit stop the clocks, but the tanks are still refreshed below.
  const bool paused =
      gameData->FeverData().IsOnFeverMode() || (static_cast<int>(gameData->SproutlingEffectFlags()) &
                                                static_cast<int>(HelperSproutlingEffectFlag::GoddessBless)) != 0;
  escapeLinkList.clear();
  for (const LinkedFieldCellPtr& group : map.LinkList()) {
    if (!IsFilled(group->Item())) continue;
    bool escapes = false;
    for (const FieldCellPtr& cell : *group) {
      FishCellData* fish = AsFishCell(cell);
      if (!fish) continue;
      // Skipped cells keep their elapsed time, so after a thaw or a pause the wait goes on from
      // the same point.
      if (!paused && !fish->IsOnFreeze() && fish->FishState != FishCellData::State::OnHarvest)
        fish->ElapsedTime += deltaTime;
      escapes |= fish->ElapsedTime >= fishTimeData.EscapeTime;
    }
    if (escapes) {
      // Only collected here, because Escape removes the group from the link list this loop is
      // walking.
      escapeLinkList.push_back(group);
      continue;
    }
    for (const RankBindCellPtr& block : group->RankBindData) {
      const engine::Vec2i at = block->Offset();
      const FieldGameObjectDataPtr& objData = mapInfo->FieldObjMap().GetCell(at.y, at.x);
      auto* tank = objData ? dynamic_cast<FieldFishObjectHarvestable*>(objData->FieldObject()) : nullptr;
      // A block's tank shows the state of its anchor cell alone, not of the other cells it covers.
      const FishCellData* anchor = AsFishCell(map.GetCell(at.y, at.x));
      if (!tank || !anchor) continue;
      const bool harvestable = anchor->FishState == FishCellData::State::Harvestable && !anchor->IsOnFreeze();
      tank->SetHarvestable(harvestable);
      // The warning needs a harvestable tank as well, so a frozen one shows none however long it
      // has waited.
      tank->SetWarning(anchor->ElapsedTime >= fishTimeData.WarningTime && harvestable);
      tank->SetHit(anchor->IsCatched());
    }
  }
  for (const LinkedFieldCellPtr& group : escapeLinkList)
    Escape(group);
  escapeLinkList.clear();
}

// The respawn data and the block list are taken before RemoveLinkedCell, as both come from the
// group being taken apart. OnNext comes last and reaches fishReserver->Reserve through the
// subscription made in FieldFishLayer::SetUp.
void FieldFishLayerUpdater::Escape(const LinkedFieldCellPtr& group) {
  FishReserveData data;
  data.AddRespawnable(group->Cells());
  const std::vector<RankBindCellPtr> blocks = group->RankBindData;
  mapInfo->FieldDataMap().RemoveLinkedCell(group);
  // The fish swim off: the tanks fade and go back to their pool; nothing reaches the orders.
  for (const RankBindCellPtr& block : blocks)
    mapInfo->FieldObjMap().DestroyPanel(*block);
  onFishCellDestroy.OnNext(data);
}

// ---- the layer ----

FieldFishLayer::FieldFishLayer() = default;
FieldFishLayer::~FieldFishLayer() = default;

void FieldFishLayer::Describe(engine::Describer<FieldFishLayer>& d) {
  d.Field("harvestSE", &FieldFishLayer::harvestSE);
  d.Field("largeHarvestSE", &FieldFishLayer::largeHarvestSE);
  d.Field("growSE", &FieldFishLayer::growSE);
  d.Field("largeGrowSE", &FieldFishLayer::largeGrowSE);
  d.Field("harvestableSE", &FieldFishLayer::harvestableSE);
  d.Field("largeHarvestableSE", &FieldFishLayer::largeHarvestableSE);
  d.Field("fieldCreator", &FieldFishLayer::fieldCreator).Required();
  d.Field("layerUpdater", &FieldFishLayer::layerUpdater).Required();
  d.Field("itemHolder", &FieldFishLayer::itemHolder).Required();
  d.Field("timeData", &FieldFishLayer::timeData).Required();
  d.Field("thrower", &FieldFishLayer::thrower);
  d.Field("fishingProcUpdater", &FieldFishLayer::fishingProcUpdater).Required();
  d.Field("spawnEffectApplyer", &FieldFishLayer::spawnEffectApplyer);
  d.Field("fishReserver", &FieldFishLayer::fishReserver).Required();
}

FieldCellDataMap& FieldFishLayer::DataMap() const {
  return mapInfo->FieldDataMap();
}
FieldGameObjectMap& FieldFishLayer::ObjMap() const {
  return mapInfo->FieldObjMap();
}

// Has to run before SetUp and before a harvest, which use the objects made here. The dictionary is
// built before fishReserver->Initialize, which receives it.
void FieldFishLayer::Initialize() {
  // The stage scene points it at the stage's thrower.
  if (!thrower) throw std::logic_error("the fish layer has no harvest thrower");
  mapItemThrower = std::make_unique<FishMapItemThrower>(*thrower);
  fishItemDictionary = std::make_unique<FieldItemFishDataDictionary>(*itemHolder);
  fieldCreator->Initialize();
  fishReserver->Initialize(*fishItemDictionary);
}

// Runs for each play, after Initialize. Clearing the subscriptions first keeps old respawn, escape
// and fishing callbacks from firing beside the new ones. The game data and map are held by
// pointer, so they must outlive the play.
void FieldFishLayer::SetUp(GameData& data, StageMapInfo& info) {
  disposables.Clear();
  gameData = &data;
  mapInfo = &info;
  fieldCreator->SetUp(data, info);
  fishReserver->SetUpWithStageMask(data, info, &SpawnableMapListData::fishMap, fieldCreator.Get());
  fishReserver->OnRespawn().Subscribe(disposables, [this](SimpleLinkedData* respawn) { OnRespawnProc(*respawn); });
  fishingProcUpdater->SetUp(info);
  if (mapItemThrower) mapItemThrower->SetUp(info);
  if (FishSpawnEffectApplyer* filler = spawnEffectApplyer.Get()) filler->SetUp(info, fieldCreator.Get());
  layerUpdater->SetUp(data, info);
  // Closes the loop from escape to respawn: the updater reports the lost cells and the reserver
  // books them.
  layerUpdater->OnFishCellDestroy().Subscribe(disposables,
                                              [this](const FishReserveData& d) { fishReserver->Reserve(d); });
}

void FieldFishLayer::CreateLayerData() {
  FillCellsFromStageMap<FishCellData>(*mapInfo, IsFishTank);
}

void FieldFishLayer::CreateField(bool isAnimation) {
  fieldCreator->CreateField(isAnimation);
}

// Refuses fish cells in OnHarvest, so a group cannot be carried off in the middle of a harvest. A
// cell that is not a FishCellData is not held back here.
bool FieldFishLayer::CanPickUp(const FieldCellData& cell) {
  const auto* fish = dynamic_cast<const FishCellData*>(&cell);
  return !fish || fish->FishState != FishCellData::State::OnHarvest;
}

// The IsEmptyCell test has to come first, since the lines after it dereference the cell. Frozen
// cells, cells on process and empty tanks are refused.
bool FieldFishLayer::IsHarvestable(engine::Vec2i offset) {
  const FieldCellPtr& cell = DataMap().GetCell(offset.y, offset.x);
  if (CellDataUtility::IsEmptyCell(cell.get())) return false;
  if (!IsFishTank(cell->ItemData()) || cell->IsOnProcess() || cell->IsOnFreeze()) return false;
  return IsFilled(cell->ItemData());
}

// Gives the empty tanks in cells the item of one interacting cell, chosen by GetPriorityCell. A
// null or filled fishItem changes nothing, so callers can pass the result of AsFish unchecked.
void FieldFishLayer::LinkSpawn(const FieldItemFish* fishItem, FieldCellSpan cells) {
  if (!IsEmptyTank(fishItem)) return;
  CellDataUtility::GetInteractFishList(interactFishList, DataMap(), cells);
  if (interactFishList.empty()) return;
  const FieldCellPtr priority = CellDataUtility::GetPriorityCell(interactFishList.Items());
  if (!priority) return;
  // Only the item changes: state, timer and base item stay, so such a tank comes back empty.
  for (const FieldCellPtr& cell : cells) {
    if (cell) cell->SetItemData(priority->ItemData());
  }
}

// Expects the caller to have filled interactGroupList for this group. The group itself goes first,
// so neighbours handled later look at cells that may already hold its new fish.
void FieldFishLayer::SpreadAmong(const FieldItemData* item, const LinkedFieldCellData& group) {
  LinkSpawn(AsFish(item), group.Cells());
  // Read when its turn comes: a group an earlier call filled no longer counts as empty.
  for (const LinkedFieldCellPtr& other : interactGroupList.Items())
    LinkSpawn(AsFish(other->Item()), other->Cells());
}

// Both flags only ever turn on here, so one filled or large group decides the sound for the entire
// put-down; UpdateLayer clears them beforehand.
void FieldFishLayer::FoldGrowResult(const LinkedFieldCellData& group) {
  growResult.isHarvestable |= IsFilled(group.Item());
  growResult.isLarge |= CheckIsLarge(group.RankBindData);
}

// A filled result plays two sounds, growth and then harvestable. One large empty group and one
// small filled group together set both flags, so both sounds are the large ones.
void FieldFishLayer::PlayGrowSE() const {
  if (!growResult.isGrow) return;
  Play(growResult.isLarge ? largeGrowSE : growSE);
  if (growResult.isHarvestable) Play(growResult.isLarge ? largeHarvestableSE : harvestableSE);
}

// Once placed, a group freezes, goes through LavaGrowProc, stays alone or joins other tanks.
// Staying alone keeps the elapsed time, so merely moving a group does not put off its escape;
// joining sets the time back to 0.
void FieldFishLayer::UpdateLayer(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) {
  PutDownPlacement::Place(*mapInfo, pickUpData, putDownOffset, Object());
  FieldCellSpan carried = pickUpData.LinkedData.Cells();
  const FieldItemData* carriedItem = pickUpData.PickUpCell ? pickUpData.PickUpCell->ItemData() : nullptr;
  growResult = {};

  // A group that froze on landing: no spreading, no timer reset, no sound.
  if (PutDownFreeze::FreezeOnLanding(DataMap(), carried)) return;
  if (FishSpawnEffectApplyer* filler = spawnEffectApplyer.Get();
      filler && filler->IsOnSpawnAreaEffect(pickUpData.LinkedData)) {
    LavaGrowProc(pickUpData.LinkedData, putDownOffset);
    return;
  }

  FieldCellDataMap& map = DataMap();
  map.UpdateLink(putDownOffset);
  LinkedFieldCellPtr putDown = map.GetLinkData(putDownOffset);
  if (!putDown) return;
  interactGroupList.Clear();
  CellDataUtility::GetNeighboringLinkCell(interactGroupList, carriedItem, putDown->Cells(), map);
  // Fewer than two entries is taken as no separate group to exchange fish with, but the put-down
  // may still have merged while linking. Carrying 4 cells that link with 2 others gives 6, which
  // differs from 4 and counts as growth; 4 against 4 means the group stands alone.
  if (interactGroupList.size() < 2) {
    map.UpdateRank();
    if (putDown->size() == carried.size()) {
      // It touches no tank: it keeps its waiting time, without a sound.
      mapInfo->UpdatePanelEdge(*putDown);
      return;
    }
  } else {
    SpreadAmong(carriedItem, *putDown);
    // Spreading changed items, so links are worked out again before ranks, and putDown is fetched
    // once more below because the earlier group may be out of date.
    map.UpdateLink(putDownOffset);
    map.UpdateRank();
  }
  putDown = map.GetLinkData(putDownOffset);
  if (!putDown) return;
  FishCellUtility::SetFishData(putDown->Cells(), FishCellData::State::Harvestable, 0);
  growResult.isGrow = true;
  FoldGrowResult(*putDown);
  PlayGrowSE();
  fieldCreator->UpdateField(putDownOffset);
}

void FieldFishLayer::LavaGrowProc(const LinkedFieldCellData& group, engine::Vec2i putDownOffset) {
  // Size and item are read before the effect changes the map; count0 is what the growth check at
  // the end compares against.
  const std::size_t count0 = group.size();
  const FieldItemData* item = group.Item();
  FieldCellDataMap& map = DataMap();
  const OrderedSet<LinkedFieldCellData> filled = spawnEffectApplyer->ApplySpawnAreaEffect(group, putDownOffset, false);
  std::vector<FieldCellPtr> firstCells;
  for (const LinkedFieldCellPtr& g : filled) {
    if (g->LinkedData.empty()) continue;
    // A cell is remembered rather than its group, since relinking may replace groups while the
    // cell keeps its offset. It is stored before the neighbour check so that groups without
    // neighbours are relinked too.
    firstCells.push_back(g->LinkedData.front());
    interactGroupList.Clear();
    CellDataUtility::GetNeighboringLinkCell(interactGroupList, item, g->Cells(), map);
    if (interactGroupList.size() < 2) continue;
    SpreadAmong(item, *g);
  }
  // Relinking waits until the walk over filled is done, and ranks follow once all the links are
  // settled.
  for (const FieldCellPtr& first : firstCells)
    map.UpdateLink(first->Offset());
  map.UpdateRank();
  std::size_t sum = 0;
  const std::vector<RankBindCellPtr> blocks = FilledPool::Groups(map, firstCells, [&](const LinkedFieldCellData& g) {
    FishCellUtility::SetFishData(g.Cells(), FishCellData::State::Harvestable, 0);
    FoldGrowResult(g);
    sum += g.size();
  });
  // A carried group of 2 that ends up in groups of 5 cells in total has grown. A total of 2 plays
  // no sound, though the waiting time was still reset.
  growResult.isGrow = sum > count0;
  PlayGrowSE();
  fieldCreator->UpdateField(blocks, putDownOffset);
}

// The throw, the respawn booking and the size check all read the group, so RemoveLinkedCell comes
// after them. An offset without a group, or with another type of item, is ignored.
void FieldFishLayer::Harvest(engine::Vec2i harvestOffset, int playerID) {
  const LinkedFieldCellPtr group = DataMap().GetLinkData(harvestOffset);
  if (!group || !IsFishTank(group->Item())) return;
  const std::vector<FieldCellPtr> cells = group->LinkedData;
  mapItemThrower->ThrowItem(*gameData, *group, playerID);
  for (const RankBindCellPtr& block : group->RankBindData)
    ObjMap().DestroyPanel(*block);
  ReserveRespawn(cells);
  const bool large = CheckIsLarge(group->RankBindData);
  DataMap().RemoveLinkedCell(group);
  Play(large ? largeHarvestSE : harvestSE);
}

// Harvests tanks straight from the player's hands, so unlike Harvest it has no panel to destroy
// and no group to take off the map.
void FieldFishLayer::HarvestPickUpObject(const PickUpCellData& pickUpData, int playerID) {
  mapItemThrower->ThrowPickUpItem(*gameData, pickUpData, playerID);
  bool large = false;
  // Each block gets its own respawn delay.
  for (const PickUpBindData& bind : pickUpData.BindData) {
    if (!bind.CellData) continue;
    FishReserveData data;
    data.AddRespawnable(bind.CellData->BindCells());
    fishReserver->Reserve(data);
    large |= bind.CellData->Rank() > FieldCellData::RankMin;
  }
  Play(large ? largeHarvestSE : harvestSE);
}

// Books the entire span in one call, so unlike in HarvestPickUpObject its blocks share one delay.
void FieldFishLayer::ReserveRespawn(FieldCellSpan cells) {
  if (FieldFishObjectReserver* reserver = fishReserver.Get()) reserver->Reserve(cells);
}

// The object in the cell is told first, before BreakBlock changes the map. Cells are booked only
// if BreakBlock hands some back.
void FieldFishLayer::ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i affectOffset,
                                  engine::Vec3 affecterPos) {
  CellStrike::PassToObject(ObjMap(), affecter, affectOffset, affecterPos);
  if (const auto freed = CellStrike::BreakBlock(*mapInfo, affecter.GimmickType(), affectOffset)) ReserveRespawn(*freed);
}

// Returns the shared feverTypeList, which the next call refills and which is empty if there are no
// orders.
std::vector<const FieldItemTypeData*>& FieldFishLayer::NextRankFishTypes() {
  feverTypeList.clear();
  if (const OrderListData* orders = gameData->Order().BaseOrderData())
    OrderTypeSelecter::GetEqualTypeOrder(*orders, gameData->Score().NextRank(), ItemType::FishTank, feverTypeList);
  return feverTypeList;
}

// Each empty group draws its own fish, so two groups can come out different; if none can be drawn,
// the tank stays empty. Filled groups keep their fish and have their waiting time set back to 0.
void FieldFishLayer::OnFever() {
  const std::vector<const FieldItemTypeData*>& kinds = NextRankFishTypes();
  for (const LinkedFieldCellPtr& group : DataMap().LinkList()) {
    const FieldItemData* item = group->Item();
    if (IsEmptyTank(item)) {
      if (const FieldItemFish* fish = fishItemDictionary->GetRandomFishInType(kinds))
        FishCellUtility::SetFishData(group->Cells(), fish, FishCellData::State::Harvestable, 0);
    } else if (IsFilled(item)) {
      FishCellUtility::SetFishData(group->Cells(), FishCellData::State::Harvestable, 0);
    }
  }
}

// The empty check protects the cells.front() calls below, and a respawn that freezes is left
// without linking or a timer reset.
void FieldFishLayer::OnRespawnProc(SimpleLinkedData& respawn) {
  FieldCellSpan cells = respawn.Cells();
  if (cells.empty()) return;
  FieldCellDataMap& map = DataMap();
  // A tank cracked by a drag stays cracked.
  if (PutDownFreeze::FreezeRespawn(map, cells)) return;
  // Linking comes first, so that the group fetched next holds the older tanks as well as the new
  // ones.
  map.UpdateLink(cells.front()->Offset());
  // An older group the new tanks joined starts waiting afresh too.
  if (const LinkedFieldCellPtr& group = map.GetLinkData(cells.front()->Offset()))
    FishCellUtility::SetFishData(group->Cells(), FishCellData::State::Harvestable, 0);
}

// Null means that fishing cannot start, because the player is no IFishingPlayer or the layer lacks
// its data. Of the results a procedure can report, only Success leads to HarvestFishing.
std::shared_ptr<FieldFishingProc> FieldFishLayer::HarvestProc(engine::Component& player, engine::Vec2i harvestOffset) {
  if (!dynamic_cast<IFishingPlayer*>(&player) || !gameData || !mapInfo || !timeData) return nullptr;
  auto proc = std::make_shared<FieldFishingProc>(*gameData, *mapInfo, *timeData);
  proc->StartFishing(player, harvestOffset);
  fishingProcUpdater->AddProc(proc);
  // The callback gets a bare pointer, so the subscription does not keep finished procedures alive;
  // it counts on the procedure living while it reports its result.
  FieldFishingProc* raw = proc.get();
  proc->OnFinished()
      .Where([](FieldFishingProc::Result r) { return r == FieldFishingProc::Result::Success; })
      .Subscribe(disposables, [this, raw](FieldFishingProc::Result) { HarvestFishing(*raw); });
  return proc;
}

// The fish are thrown before their panels are destroyed. The group is looked up by offset at the
// end and may be gone by then, if another player's procedure has already removed it.
void FieldFishLayer::HarvestFishing(FieldFishingProc& proc) {
  mapItemThrower->ThrowItem(*gameData, proc);
  // Taken before the group is removed below, as the blocks are still needed for the panels, the
  // respawn and the size check.
  const std::vector<RankBindCellPtr> own = proc.GetOwnFishList();
  bool large = false;
  for (const RankBindCellPtr& block : own) {
    ObjMap().DestroyPanel(*block);
    FishReserveData data;
    data.AddRespawnable(block->BindCells());
    // One call per block, so each draws its own delay.
    fishReserver->Reserve(data);
    large |= block->Rank() > FieldCellData::RankMin;
  }
  Play(large ? largeHarvestSE : harvestSE);
  // What is left of the group goes too; other players' procedures throw their own blocks this frame.
  if (const LinkedFieldCellPtr group = DataMap().GetLinkData(proc.HarvestOffset())) DataMap().RemoveLinkedCell(group);
  StageRecorder& recorder = StageRecorder::Current();
  // A count of 29 is not enough and 30 is; the IsUnlocked check keeps a later long catch from
  // unlocking it again.
  if (proc.TotalPushCount() >= 30 && !recorder.IsUnlocked(StageAchievement::FishinaBattleForLongPeriod))
    recorder.Unlock(StageAchievement::FishinaBattleForLongPeriod, proc.PlayerID());
}

}  // namespace CorvatApp::Harvest
