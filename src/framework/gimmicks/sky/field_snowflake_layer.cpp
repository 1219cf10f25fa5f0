/*
 * Freezes and thaws regions of field cells and brings the objects standing on them in line.
 * AddSnowflake and LinkFrozen write frozen states into the cells; Defrost clears them and hands
 * the cells to DefrostProcApplyer for growth. Cell data changes first and objects follow in a
 * separate step, through UpdateAllFreezeObj or UpdateGrowObj, which read the state and items from
 * the grid. SetUp must come first, since most methods do nothing without the map information it
 * stores.
 */
#include "framework/gimmicks/sky/field_snowflake_layer.h"

#include "engine/core/log.h"
#include "engine/rx/frame.h"
#include "engine/scene/world.h"
#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/creators/field_creator_base.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/geometry/cell_data_utility.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/items/field_item_type_data.h"
#include "framework/field/objects/field_game_object_data.h"
#include "framework/field/objects/field_game_object_map.h"
#include "framework/field/objects/field_item_catalogues.h"
#include "framework/gimmicks/frost/field_frozen_panel.h"
#include "framework/gimmicks/frost/frost_cell_utility.h"
#include "framework/layers/fish/field_fish_layer.h"
#include "framework/layers/fish/fish_cell_data.h"
#include "framework/sound/se_player.h"
#include "framework/stage/field/stage_layer_holder.h"

namespace CorvatApp::Harvest {

using State = FreezeCondition::State;

namespace {

// The freeze helpers take a contiguous span of cells, which the ordered set is not passed as
// directly.
std::vector<FieldCellPtr> ToVector(const OrderedSet<FieldCellData>& set) {
  return std::vector<FieldCellPtr>(set.begin(), set.end());
}

}  // namespace

// --- FieldSnowGameObject ---

void FieldSnowGameObject::Describe(engine::Describer<FieldSnowGameObject>& d) {
  DescribeBase(d);
  d.Field("frozenPanel", &FieldSnowGameObject::frozenPanel).Required();
  d.Field("body", &FieldSnowGameObject::body);
  d.Field("removeDelay", &FieldSnowGameObject::removeDelay);
}

void FieldSnowGameObject::Initialize() {
  if (FieldFrozenPanel* panel = frozenPanel.Get()) {
    panel->Initialize();
    // The panel is brought to the state the object already holds, Frozen_Fully for a new
    // snowflake. Frost could not do this, as it ignores an equal state.
    panel->SetState(freezeState);
  }
}

void FieldSnowGameObject::Frost(State state) {
  // Without this check a second Default would restart the removal timer and keep the object
  // longer.
  if (state == freezeState) return;
  if (FieldFrozenPanel* panel = frozenPanel.Get()) panel->SetState(state);
  freezeState = state;
  if (state != State::Default) return;
  // The object has left the grid; it stays only while its ice breaks.
  if (engine::SceneObject* b = body.Get()) b->SetActive(false);
  disposables.Clear();
  engine::rx::Timer(removeDelay).Subscribe(disposables, [this](engine::rx::Unit) { DestroySelf(); });
}

// --- DefrostProcApplyer ---

void DefrostProcApplyer::Describe(engine::Describer<DefrostProcApplyer>& d) {
  d.Field("cropItemHolder", &DefrostProcApplyer::cropItemHolder).Required();
}

void DefrostProcApplyer::SetUp(StageMapInfo& info, StageLayerHolder& holder) {
  mapInfo = &info;
  layerHolder = &holder;
  // Null when the holder has no fish layer; ApplyLinkGrow then only relinks the grid.
  fishLayer = dynamic_cast<FieldFishLayer*>(holder.GetLayer(ItemType::FishTank));
}

void DefrostProcApplyer::ApplyDefrostGrow(FieldCellSpan cellList) {
  for (const FieldCellPtr& cell : cellList) {
    if (!cell || !cell->ItemData()) continue;
    switch (cell->ItemData()->GetItemType()) {
      case ItemType::Crop: GrowCrop(*cell); break;
      case ItemType::FishTank: GrowFish(*cell); break;
      default: break;
    }
  }
}

void DefrostProcApplyer::GrowCrop(FieldCellData& cell) {
  const auto* kind = dynamic_cast<const FieldItemCropType*>(cell.ItemData()->TypeData());
  if (!kind || kind->cropType == CropType::None || kind->cropType == CropType::Withered) return;
  if (!cropItemHolder) return;
  // Each growth stage is an item of its own, so ripening swaps the cell's item. With a growthMax
  // of 3, the table is asked for stage 3 of the same crop, whatever stage the cell was in.
  if (const FieldItemCrop* ripe = cropItemHolder->GetCropItem(kind->cropType, kind->growthMax)) {
    cell.SetItemData(ripe);
  } else {
    engine::Log::Error("snow: the crop table has no ripe stage for the crop of '{}'", cell.ItemData()->AssetName());
  }
}

void DefrostProcApplyer::GrowFish(FieldCellData& cell) {
  // A thawed tank's fish waits from the start again.
  if (auto* fish = dynamic_cast<FishCellData*>(&cell)) fish->ElapsedTime = 0;
}

void DefrostProcApplyer::ApplyLinkGrow(FieldCellSpan cellList) {
  if (!mapInfo) return;
  FieldCellDataMap& map = mapInfo->FieldDataMap();
  // The links are renewed before the groups are read, because the thaw has just changed the cells.
  // This happens even without a fish layer, as the grid needs it either way.
  map.UpdateLink();
  if (!fishLayer) return;
  for (const FieldCellPtr& cell : cellList) {
    if (!cell) continue;
    const LinkedFieldCellPtr& group = map.GetLinkData(cell->Offset());
    if (group && group->Item() && group->Item()->GetItemType() == ItemType::FishTank)
      fishLayer->LinkSpawn(dynamic_cast<const FieldItemFish*>(group->Item()), group->Cells());
  }
}

void DefrostProcApplyer::UpdateGrowObj(FieldCellSpan cellList) {
  if (!mapInfo || !layerHolder) return;
  FieldCellDataMap& map = mapInfo->FieldDataMap();
  FieldGameObjectMap& objMap = mapInfo->FieldObjMap();
  for (const FieldCellPtr& cell : cellList) {
    if (!cell || !cell->ItemData()) continue;
    const engine::Vec2i at = cell->Offset();
    // Takes the ice off for every item type. Crops and tanks are then replaced below, while other
    // objects are kept as they are.
    if (const FieldGameObjectDataPtr& record = objMap.GetCell(at.y, at.x)) record->FrostObj(State::Default);
    const ItemType type = cell->ItemData()->GetItemType();
    if (type != ItemType::Crop && type != ItemType::FishTank) continue;
    const RankBindCellPtr block = map.GetRankData(at);
    FieldLayerBase* layer = layerHolder->GetLayer(type);
    FieldCreatorBase* creator = layer ? layer->GetCreator() : nullptr;
    // Checked before the old object is destroyed, so a cell with no block or creator keeps the
    // object it has.
    if (!block || !creator) continue;
    objMap.DestroyObj(at);
    creator->CreateObject(cell->ItemData(), *block, false);
  }
}

// --- FieldSnowflakeLayer ---

void FieldSnowflakeLayer::Describe(engine::Describer<FieldSnowflakeLayer>& d) {
  d.Field("snowflakeItem", &FieldSnowflakeLayer::snowflakeItem).Required();
  d.Field("prefab", &FieldSnowflakeLayer::prefab).Required();
  d.Field("defrostProcApplyer", &FieldSnowflakeLayer::defrostProcApplyer).Required();
}

void FieldSnowflakeLayer::SetUp(GameData&, StageMapInfo& info, StageLayerHolder& holder) {
  mapInfo = &info;
  layerHolder = &holder;
  // Lets go of the cells and blocks of the previous play.
  defrostList.clear();
  interactCellList.Clear();
  if (DefrostProcApplyer* applyer = defrostProcApplyer.Get()) applyer->SetUp(info, holder);
}

const OrderedSet<FieldCellData>& FieldSnowflakeLayer::LinkFrozen(FieldCellSpan bindCell, bool& isUpdated) {
  isUpdated = false;
  interactCellList.Clear();
  if (!mapInfo) return interactCellList;
  CellDataUtility::GetFreezableNeighboringCell(interactCellList, bindCell, mapInfo->FieldDataMap());
  const std::vector<FieldCellPtr> region = ToVector(interactCellList);
  // The region is collected first and tested as a whole, so one frozen neighbour is enough to
  // freeze cells just put down. With no frozen cell in it, the region is returned untouched and
  // isUpdated stays false.
  if (FrostCellUtility::IsOnFreeze(region)) {
    FrostCellUtility::OverwriteFreezeCondition(region, State::Frozen_Fully);
    isUpdated = true;
  }
  return interactCellList;
}

void FieldSnowflakeLayer::AddSnowflake(engine::Vec2i offset, OrderedSet<FieldCellData>& interactCells) {
  if (!mapInfo) return;
  FieldCellDataMap& map = mapInfo->FieldDataMap();
  // Grid lookups take y before x, unlike the cell constructor and the offset itself. Swapping them
  // would address another cell.
  if (!map.IsOnMap(offset.y, offset.x)) return;
  std::vector<FieldCellPtr> start;
  const FieldCellPtr cell = map.GetCell(offset.y, offset.x);
  if (cell && cell->ItemData()) {
    // A snowflake on an item that cannot freeze has no effect: no sound, and interactCells is left
    // as it was.
    if (!FrostCellUtility::IsFreezable(cell->ItemData())) return;
    // An item may cover several cells, and all of them must share one state. The single cell is
    // used only when it belongs to no block.
    if (const RankBindCellPtr& block = map.GetRankData(offset)) {
      for (const FieldCellPtr& c : block->BindCells())
        if (c) start.push_back(c);
    } else {
      start.push_back(cell);
    }
    // This sets the hit block outright, so a cracked block is whole again, whereas the overwrite
    // of the region further down leaves cracks as they are.
    FrostCellUtility::SetFreezeCondition(start, State::Frozen_Fully);
  } else {
    if (!snowflakeItem || !prefab) return;
    // An item without a fixed rank starts at the lowest rank.
    const int rank = snowflakeItem->IsFixedRank() ? snowflakeItem->FixedRank() : FieldCellData::RankMin;
    auto snow = std::make_shared<FieldCellData>(snowflakeItem, rank, offset.x, offset.y);
    snow->SetFreezeCondition(State::Frozen_Fully);
    // The new cell enters the grid before the neighbour search below, so that the search and the
    // updates after it see it.
    map.SetData(offset, snow);
    engine::SceneObject& o = prefab.Instantiate(&Object());
    auto* obj = o.GetComponent<FieldSnowGameObject>();
    // The grid position is shifted by this layer's local position.
    o.SetPosition(mapInfo->OffsetToPos(offset, rank) + Object().LocalPosition());
    if (obj) {
      obj->SetRank(rank);
      obj->Initialize();
      obj->ShowAnimation();
    } else {
      engine::Log::Error("snow: the snowflake template has no snow object at its root");
    }
    mapInfo->FieldObjMap().SetData(offset, std::make_shared<FieldGameObjectData>(obj, snowflakeItem, rank));
    start.push_back(snow);
  }
  // The region grows outward from the hit block or the new snowflake. The caller receives it
  // through interactCells to refresh the objects later.
  CellDataUtility::GetFreezableNeighboringCell(interactCells, start, map);
  const std::vector<FieldCellPtr> region = ToVector(interactCells);
  FrostCellUtility::OverwriteFreezeCondition(region, State::Frozen_Fully);
  SEPlayer::Play(snowflakeFrostSE);
  // Links and blocks are renewed after the states are written, because they are to reflect the new
  // ones.
  map.UpdateFrozenLink(region);
  map.UpdateRank();
}

void FieldSnowflakeLayer::UpdateAllFreezeObj(const OrderedSet<RankBindCellData>& bindDataList) {
  if (!mapInfo) return;
  // Objects are updated while their records are still in the grid. A thawed snowflake thus gets
  // its Default state and starts its delayed removal before the loops below take it out.
  for (const RankBindCellPtr& block : bindDataList)
    UpdateFreezeObj(block->Offset());
  defrostList.clear();
  FieldCellDataMap& map = mapInfo->FieldDataMap();
  for (const RankBindCellPtr& block : bindDataList) {
    if (!block->Item() || block->Item()->GetItemType() != ItemType::Snowflake) continue;
    const engine::Vec2i at = block->Offset();
    const FieldCellPtr& anchor = map.GetCell(at.y, at.x);
    // A snowflake block whose anchor cell is missing counts as thawed too.
    if (!anchor || anchor->FreezeState() == State::Default) defrostList.push_back(block);
  }
  // Removal waits until the walk is over, so no block is taken from the grids while others are
  // still being looked up.
  for (const RankBindCellPtr& block : defrostList) {
    map.RemoveBindData(block);
    mapInfo->FieldObjMap().RemoveBindData(*block);
  }
}

void FieldSnowflakeLayer::UpdateFreezeObj(engine::Vec2i offset) {
  if (!mapInfo) return;
  const FieldCellPtr& cell = mapInfo->FieldDataMap().GetCell(offset.y, offset.x);
  const FieldGameObjectDataPtr& record = mapInfo->FieldObjMap().GetCell(offset.y, offset.x);
  // An empty cell, or a record whose object is already gone, has nothing to show.
  if (!cell || !record || !record->IsObjExsists()) return;
  record->FrostObj(cell->FreezeState());
}

void FieldSnowflakeLayer::Defrost(FieldCellSpan cellList) {
  // The order matters: states are cleared, then items grow, then links are renewed from the
  // result. Objects are not touched here; the caller has to refresh them afterwards.
  FrostCellUtility::SetFreezeCondition(cellList, State::Default);
  if (DefrostProcApplyer* applyer = defrostProcApplyer.Get()) {
    applyer->ApplyDefrostGrow(cellList);
    applyer->ApplyLinkGrow(cellList);
  }
  SEPlayer::Play(snowflakeDefrostSE);
}

// The variant for a lifted cell. Unlike Defrost it changes no states, renews no links and plays no
// sound, but it rebuilds the objects at once.
void FieldSnowflakeLayer::ApplyPickUpDefrostGrow(FieldCellSpan cellList) {
  if (DefrostProcApplyer* applyer = defrostProcApplyer.Get()) {
    applyer->ApplyDefrostGrow(cellList);
    applyer->UpdateGrowObj(cellList);
  }
}

void FieldSnowflakeLayer::PlayCrackAudio() {
  SEPlayer::Play(snowflakeCrackSE);
}

}  // namespace CorvatApp::Harvest
