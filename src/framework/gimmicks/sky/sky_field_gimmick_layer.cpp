/*
 * Runs the freezing rules of a sky stage: it decides whether they apply, reacts to landing
 * snowflakes and cracks ice under the dragging player. Initialize installs the rules from the
 * coming stage's data, and SetUp repeats the decision for each play and subscribes to the spawner
 * and the frame updates. A crack leads through Crack and DefrostNeighboringCells to the thaw of a
 * whole region when it is ready, after which UpdateMap refreshes grid and objects. Cell work is
 * left to the snowflake layer, without which most operations do nothing.
 */
#include "framework/gimmicks/sky/sky_field_gimmick_layer.h"

#include "engine/core/log.h"
#include "engine/rx/frame.h"
#include "engine/scene/world.h"
#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/geometry/cell_data_utility.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/objects/field_game_object_map.h"
#include "framework/gimmicks/sky/field_snowflake_layer.h"
#include "framework/gimmicks/sky/snowflake_gimmick_spawner.h"
#include "framework/layers/pickup/pick_up_layer.h"
#include "framework/players/player_list.h"
#include "framework/players/touch/gesture_state.h"
#include "framework/players/touch/touch_pick_up_layer.h"
#include "framework/players/touch/touch_player.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/tuning/game_data_gimmick_data.h"

namespace CorvatApp::Harvest {

using State = FreezeCondition::State;

namespace {
// The layer that Instance() returns; OnCreate sets it and OnDestroy clears it.
engine::Ref<SkyFieldGimmickLayer> instance;

std::vector<FieldCellPtr> ToVector(const OrderedSet<FieldCellData>& set) {
  return std::vector<FieldCellPtr>(set.begin(), set.end());
}
}  // namespace

SkyFieldGimmickLayer* SkyFieldGimmickLayer::Instance() {
  return instance.Get();
}

void SkyFieldGimmickLayer::Describe(engine::Describer<SkyFieldGimmickLayer>& d) {
  d.Field("spawner", &SkyFieldGimmickLayer::spawner).Required();
}

void SkyFieldGimmickLayer::OnCreate() {
  // The newest layer wins: an earlier one is destroyed and this one takes its place.
  if (SkyFieldGimmickLayer* earlier = instance.Get(); earlier && earlier != this) {
    engine::World::Get().Destroy(*earlier);
    instance = nullptr;
    engine::Log::Info("Instance is already exsists.");
  }
  instance = this;
}

void SkyFieldGimmickLayer::OnDestroy() {
  InstallRules(false);
  disposables.Clear();
  // A replaced layer may be destroyed after its successor has registered, so it clears the
  // reference only while it is still its own.
  if (instance.Get() == this) instance = nullptr;
}

void SkyFieldGimmickLayer::InstallRules(bool isSkyStage) {
  if (isSkyStage) {
    ISkyFreezeRules::Install(this);
    if (Stage* s = stage.Get()) s->MapInfo().SetSkyLayer(this);
    return;
  }
  // Both removals first check that the entry is this layer. Otherwise the end of an old layer
  // would take away the rules a newer one has installed.
  if (ISkyFreezeRules::Current() == this) ISkyFreezeRules::Install(nullptr);
  if (Stage* s = stage.Get(); s && s->MapInfo().SkyLayer() == this) s->MapInfo().SetSkyLayer(nullptr);
}

void SkyFieldGimmickLayer::Initialize(Stage& s) {
  stage = &s;
  // The field's objects are made before the gimmicks' set-up and make their
  // ice only while the rules are there: the stage about to be played decides.
  const GameStageHolder* holder = GameStageHolder::IsNullInstance() ? nullptr : GameStageHolder::Instance();
  // Without a holder or a current stage there is no gimmick data, and the rules are taken out.
  const StageData* next = holder ? holder->CurrentStage() : nullptr;
  InstallRules(next && GetGimmickData(*next, GameDataGimmickDataBase::GimmickType::Snowflake));
}

void SkyFieldGimmickLayer::SetUp(GameData& gameData, Stage& s, const PlayerList* playerList) {
  // Drops the subscriptions of the previous play; otherwise each play would add another crack
  // check per frame.
  disposables.Clear();
  stage = &s;
  mapInfo = &s.MapInfo();
  snowLayer = dynamic_cast<FieldSnowflakeLayer*>(s.GetLayer(ItemType::Snowflake));
  const StageData* stageData = mapInfo->RawStageData();
  gimmickData = stageData ? dynamic_cast<const GameDataSkyGimmickData*>(
                                GetGimmickData(*stageData, GameDataGimmickDataBase::GimmickType::Snowflake))
                          : nullptr;
  Object().SetActive(IsActive());
  // Called for inactive stages too, so rules left from an earlier sky stage are removed.
  InstallRules(IsActive());
  if (!IsActive()) return;
  if (!snowLayer) engine::Log::Error("sky: the stage has no snowflake layer");

  SnowflakeGimmickSpawner* sp = spawner.Get();
  if (!sp) return;
  // Relies on IsActive() being true only with gimmick data present, since the pointer is
  // dereferenced here.
  sp->SetUp(gameData, s, *gimmickData);
  sp->OnAddSnowflake().Subscribe(disposables, [this](SnowflakeGimmickSpawner::FrozenInfo* info) {
    if (!info || !mapInfo || !snowLayer) return;
    const std::vector<FieldCellPtr> cells = ToVector(info->interactCells);
    const OrderedSet<RankBindCellData> blocks = CellDataUtility::GetRankData(cells, mapInfo->FieldDataMap());
    // The frost layer is updated before the objects take their states, and the panel edges come
    // last, block by block.
    if (Stage* st = stage.Get()) st->UpdateFrostLayer(false);
    snowLayer->UpdateAllFreezeObj(blocks);
    for (const RankBindCellPtr& block : blocks)
      mapInfo->UpdatePanelEdge(*block);
  });

  // The subscription below keeps this pointer, so the game data must outlive it or the next SetUp.
  const GameData* data = &gameData;
  engine::rx::EveryUpdate()
      .Where([data](engine::rx::Unit) { return data->Mode().Value() == GameMode::Playing; })
      .Subscribe(disposables, [this, playerList] {
        if (playerList)
          if (TouchPlayer* main = playerList->Main()) CheckPlayerCrack(*main);
      });
}

FieldCellDataMap* SkyFieldGimmickLayer::DataMap() const {
  return mapInfo ? &mapInfo->FieldDataMap() : nullptr;
}

FieldGameObjectMap* SkyFieldGimmickLayer::ObjMap() const {
  return mapInfo ? &mapInfo->FieldObjMap() : nullptr;
}

void SkyFieldGimmickLayer::OnFever() {
  if (!IsActive()) return;
  // This thaw brings no growth and no sound, because it sets the states directly instead of going
  // through the snowflake layer's Defrost.
  DefrostAll();
  UpdateAllFreezeObj();
}

bool SkyFieldGimmickLayer::LinkFrozen(FieldCellSpan cells, std::vector<FieldCellPtr>& frozen) {
  frozen.clear();
  if (!snowLayer) return false;
  bool isUpdated = false;
  const OrderedSet<FieldCellData>& region = snowLayer->LinkFrozen(cells, isUpdated);
  // The region belongs to the snowflake layer and is overwritten by its next call, so the caller
  // gets a copy. When nothing froze, the output stays empty.
  if (isUpdated) frozen.assign(region.begin(), region.end());
  return isUpdated;
}

void SkyFieldGimmickLayer::ApplyPickUpDefrostGrow(FieldCellData& cell) {
  FieldCellDataMap* map = DataMap();
  if (!snowLayer || !map) return;
  const engine::Vec2i at = cell.Offset();
  const FieldCellPtr& ptr = map->GetCell(at.y, at.x);
  // The growth step rebuilds objects by grid position, so a cell that no longer stands in the grid
  // is ignored.
  if (ptr.get() != &cell) return;
  const FieldCellPtr one[] = {ptr};
  snowLayer->ApplyPickUpDefrostGrow(one);
}

void SkyFieldGimmickLayer::CheckPickupDefrost(IPickUpStage& pickUpStage, engine::Vec2i pickUpOffset) {
  FrostCellUtility::CheckPickupDefrost(pickUpStage.MapInfo(), pickUpOffset);
}

void SkyFieldGimmickLayer::UpdateAllFreezeObj() {
  FieldCellDataMap* map = DataMap();
  if (!snowLayer || !map) return;
  // A copy: thawed snowflakes leave the grid's block list on the way.
  OrderedSet<RankBindCellData> blocks;
  for (const RankBindCellPtr& block : map->RankList())
    blocks.Add(block);
  snowLayer->UpdateAllFreezeObj(blocks);
}

void SkyFieldGimmickLayer::CheckDefrost(std::span<const engine::Vec2i> offsets) {
  FieldCellDataMap* map = DataMap();
  if (!map) return;
  bool thawed = false;
  // All offsets are tried, but the map is refreshed once at the end. If two offsets lie in one
  // region, the first thaws it and the second then finds its cell no longer frozen.
  for (engine::Vec2i at : offsets) {
    const FieldCellPtr cell = map->GetCell(at.y, at.x);
    if (cell && cell->IsOnFreeze()) thawed |= DefrostNeighboringCells(*cell);
  }
  if (thawed) UpdateMap();
}

bool SkyFieldGimmickLayer::IsAllPanelFreeze(const PlayerList& playerList) const {
  // A player carrying something still has a move, so the field does not count as frozen.
  for (const engine::Ref<TouchPlayer>& ref : playerList.List()) {
    const TouchPlayer* player = ref.Get();
    const TouchPickUpLayer* layer = player ? player->PickUpLayer() : nullptr;
    if (layer && layer->IsOnPickUp().Value()) return false;
  }
  const FieldCellDataMap* map = DataMap();
  if (!map) return false;
  bool any = false;
  for (const RankBindCellPtr& block : map->RankList()) {
    const FieldItemData* item = block->Item();
    // Snowflakes and items that cannot freeze are left out. Of three remaining blocks, two frozen
    // ones give false; with no remaining block at all the result is false too.
    if (!item || item->GetItemType() == ItemType::Snowflake || !FrostCellUtility::IsFreezable(item)) continue;
    any = true;
    if (!block->IsOnFreeze()) return false;
  }
  return any;
}

bool SkyFieldGimmickLayer::CheckPlayerCrack(TouchPlayer& player) {
  FieldCellDataMap* map = DataMap();
  if (!map || !snowLayer) return false;
  if (player.TouchGestureState() != GestureState::Drag) return false;
  const engine::Vec2i center = mapInfo->PosToOffset(player.Object().Position());
  bool thawed = false;
  for (engine::Vec2i d : CrackCheckArray) {
    const engine::Vec2i at = center + d;
    const FieldCellPtr cell = map->GetCell(at.y, at.x);
    // Only fully frozen cells crack, so holding the drag over a cracked cell neither repeats the
    // sound nor tests the region again. Cells thawed earlier in this loop are skipped as well.
    if (cell && cell->FreezeState() == State::Frozen_Fully) thawed |= Crack(*cell);
  }
  if (thawed) UpdateMap();
  return thawed;
}

bool SkyFieldGimmickLayer::Crack(FieldCellData& cell) {
  // The state is written first because UpdateFreezeObj reads it back from the grid. The caller
  // must have checked snowLayer.
  cell.SetFreezeCondition(State::Frozen_Crack);
  snowLayer->UpdateFreezeObj(cell.Offset());
  snowLayer->PlayCrackAudio();
  return DefrostNeighboringCells(cell);
}

bool SkyFieldGimmickLayer::DefrostNeighboringCells(const FieldCellData& checkCell) {
  FieldCellDataMap* map = DataMap();
  if (!map || !snowLayer) return false;
  // This set is reused by every call, so it is emptied before each search.
  interactCheckList.Clear();
  const LinkedFieldCellPtr& group = map->GetLinkData(checkCell.Offset());
  // The search starts from the whole linked group when there is one, otherwise from the cell
  // alone.
  if (group) {
    CellDataUtility::GetFreezableNeighboringCell(interactCheckList, group->LinkedData, *map);
  } else {
    const FieldCellPtr& self = map->GetCell(checkCell.Offset().y, checkCell.Offset().x);
    const FieldCellPtr one[] = {self};
    if (self) CellDataUtility::GetFreezableNeighboringCell(interactCheckList, one, *map);
  }
  const std::vector<FieldCellPtr> region = ToVector(interactCheckList);
  // The region thaws as a whole or not at all; false tells the caller that no map refresh is
  // needed.
  if (region.empty() || !FrostCellUtility::IsDefrostable(region)) return false;
  snowLayer->Defrost(region);
  return true;
}

void SkyFieldGimmickLayer::UpdateMap() {
  FieldCellDataMap* map = DataMap();
  if (!map) return;
  // Links and blocks come first, since UpdateAllFreezeObj walks the block list. The edges are
  // redone last, once thawed snowflakes have left the grids.
  map->UpdateLink();
  map->UpdateRank();
  if (Stage* s = stage.Get()) s->UpdateFrostLayer(true);
  UpdateAllFreezeObj();
  mapInfo->UpdatePanelEdge();
}

void SkyFieldGimmickLayer::DefrostAll() {
  FieldCellDataMap* map = DataMap();
  if (!map) return;
  for (const LinkedFieldCellPtr& group : map->LinkList()) {
    // One frozen cell is enough to reset its entire group; groups without ice are skipped.
    if (FrostCellUtility::IsOnFreeze(group->LinkedData))
      FrostCellUtility::SetFreezeCondition(group->LinkedData, State::Default);
  }
}

}  // namespace CorvatApp::Harvest
