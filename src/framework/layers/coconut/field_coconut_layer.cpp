/*
 * Turns a landing coconut, a put-down, a strike or a harvest into changes of two maps that must
 * agree: the cell data with its items, links and ranks, and the field objects that show them.
 * SetUp stores the stage through which both maps are reached. AddCoconut has the occupant's layer
 * apply the strike, then looks again at what is left of the cell before it lays the coconut there.
 * Harvest hands the juice to the thrower first and clears objects and cells after it.
 */
#include "framework/layers/coconut/field_coconut_layer.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/geometry/cell_data_utility.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/items/item_data_utility.h"
#include "framework/field/objects/field_game_object_data.h"
#include "framework/field/objects/field_game_object_map.h"
#include "framework/layers/coconut/field_coconut_object.h"
#include "framework/layers/harvest/harvest_item_thrower.h"
#include "framework/layers/hiteffect/cell_strike.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/layers/pickup/pick_up_item_thrower.h"
#include "framework/layers/pickup/pick_up_layer.h"
#include "framework/layers/stage_map_cells.h"
#include "framework/stage/field/stage_layer_holder.h"
#include "framework/stage/game_data.h"
#include "framework/stage/stage_records.h"

namespace CorvatApp::Harvest {

namespace {

using GimmickKind = GameDataGimmickDataBase::GimmickType;

void Play(const std::string& se) {
  StageRecorder::Current().PlayOneShotSE(se.c_str());
}

// A null item, or one whose type data is of another class, gives None, so callers can compare the
// result without testing the item's kind first.
CoconutType NutType(const FieldItemData* item) {
  const auto* kind = item ? dynamic_cast<const FieldItemCoconutType*>(item->TypeData()) : nullptr;
  return kind ? kind->coconutType : CoconutType::None;
}

}  // namespace

// ---- thrower ----

CoconutMapItemThrower::CoconutMapItemThrower(HarvestItemThrower& thrower)
    : MapItemThrower(thrower),
      fieldCellThrower(std::make_unique<FieldCellItemThrower>(*this)),
      pickUpItemThrower(std::make_unique<PickUpItemThrower>(*this)) {}

CoconutMapItemThrower::~CoconutMapItemThrower() = default;

void CoconutMapItemThrower::Throw(GameData& gameData, const LinkedFieldCellData& linkedData, int playerID) {
  fieldCellThrower->ThrowItem(gameData, linkedData, playerID);
}

void CoconutMapItemThrower::ThrowPickUpItem(GameData& gameData, const PickUpCellData& pickUpData, int playerID) {
  pickUpItemThrower->Throw(gameData, pickUpData, playerID);
}

// ---- creator ----

void CoconutFieldCreator::Describe(engine::Describer<CoconutFieldCreator>& d) {
  DescribeCreator(d);
  d.Field("throwObjPool", &CoconutFieldCreator::throwObjPool).Required();
}

// Lets both coconuts and juice through, since the two share ItemType::Coconut and differ in their
// type data alone.
bool CoconutFieldCreator::IsCreatable(const FieldItemData* item) const {
  return item && item->GetItemType() == ItemType::Coconut && !item->IsEmpty();
}

// Objects of other classes pass through untouched. Initialize ends in FinishDrop, so a created
// coconut lies still from the start.
void CoconutFieldCreator::SetUpObject(FieldGameObject& fieldObj) {
  if (auto* coconut = dynamic_cast<FieldCoconutObject*>(&fieldObj)) {
    coconut->SetThrowObjPool(throwObjPool.Get());
    coconut->Initialize();
  }
}

// ---- the layer ----

FieldCoconutLayer::FieldCoconutLayer() = default;
FieldCoconutLayer::~FieldCoconutLayer() = default;

void FieldCoconutLayer::Describe(engine::Describer<FieldCoconutLayer>& d) {
  d.Field("harvestSE", &FieldCoconutLayer::harvestSE);
  d.Field("largeHarvestSE", &FieldCoconutLayer::largeHarvestSE);
  d.Field("growSE", &FieldCoconutLayer::growSE);
  d.Field("largeGrowSE", &FieldCoconutLayer::largeGrowSE);
  d.Field("coconutItem", &FieldCoconutLayer::coconutItem).Required();
  d.Field("juiceItem", &FieldCoconutLayer::juiceItem).Required();
  d.Field("harvestedItem", &FieldCoconutLayer::harvestedItem);
  d.Field("fieldCreator", &FieldCoconutLayer::fieldCreator).Required();
  d.Field("thrower", &FieldCoconutLayer::thrower).Required();
}

// The item type alone would also accept juice; the nut type tells them apart.
bool FieldCoconutLayer::IsCoconutItem(const FieldItemData* item) {
  return item && item->GetItemType() == ItemType::Coconut && NutType(item) == CoconutType::Coconut;
}

// Dereferences mapInfo unchecked, so SetUp must have run; methods that may be called earlier test
// mapInfo themselves.
FieldCellDataMap& FieldCoconutLayer::DataMap() const {
  return mapInfo->FieldDataMap();
}
FieldGameObjectMap& FieldCoconutLayer::ObjMap() const {
  return mapInfo->FieldObjMap();
}

void FieldCoconutLayer::Initialize() {
  mapItemThrower = std::make_unique<CoconutMapItemThrower>(*thrower);
  fieldCreator->Initialize();
}

void FieldCoconutLayer::SetUp(GameData& data, StageMapInfo& info, StageLayerHolder& holder) {
  disposables.Clear();
  gameData = &data;
  mapInfo = &info;
  layerHolder = &holder;
  fieldCreator->SetUp(data, info);
  if (mapItemThrower) mapItemThrower->SetUp(info);
}

void FieldCoconutLayer::CreateLayerData() {
  if (!mapInfo) return;
  // Selects by item type, so the map may lay out juice as well as coconuts.
  FillCellsFromStageMap<FieldCellData>(
      *mapInfo, [](const FieldItemData* item) { return item && item->GetItemType() == ItemType::Coconut; });
}

void FieldCoconutLayer::CreateField(bool isAnimation) {
  fieldCreator->CreateField(isAnimation);
}

void FieldCoconutLayer::UpdateField(engine::Vec2i offset) {
  DataMap().UpdateLink();
  DataMap().UpdateRank();
  fieldCreator->UpdateField(offset);
  mapInfo->UpdatePanelEdge();
}

// Lands the coconut in one of three ways: it is destroyed after turning a coconut group to juice,
// it bursts where the cell stays taken or is off the map, or it becomes the field object of a free
// cell. Each of these ends with UpdateField, because the strike may have changed the grid even
// when the coconut itself does not stay.
void FieldCoconutLayer::AddCoconut(engine::Vec2i offset, FieldCoconutObject& coconutObj) {
  if (!mapInfo) {
    coconutObj.Burst();
    return;
  }
  FieldCellDataMap& map = DataMap();
  const bool onMap = map.IsOnMap(offset.y, offset.x);
  const FieldCellPtr occupant = onMap ? map.GetCell(offset.y, offset.x) : nullptr;
  coconutObj.PlayDropAudio(occupant != nullptr);

  if (occupant) {
    // Read before the strike, because ApplyGimmick swaps the cell's item. The test further down
    // thus still sees the coconut that was hit, not the juice it has become.
    const FieldItemData* struckItem = occupant->ItemData();
    FieldLayerBase* layer = struckItem && layerHolder ? layerHolder->GetLayer(struckItem->GetItemType()) : nullptr;
    // A layer without this interface lets the strike pass without effect; its cell stays occupied
    // and the coconut bursts below.
    if (auto* applyer = dynamic_cast<ICellGimmickApplyer*>(layer))
      applyer->ApplyGimmick(coconutObj, offset, coconutObj.Object().Position());
    if (IsCoconutItem(struckItem)) {
      // The struck group has become juice; the falling coconut is spent.
      engine::World::Get().Destroy(coconutObj.Object());
      UpdateField(offset);
      return;
    }
  }

  // Whatever the strike left (the dust box, an unbreakable obstacle, a cell
  // no item may stand on) keeps its cell: the coconut bursts instead of
  // lying over it.
  const bool free =
      onMap && map.IsLocatable(offset) && !map.GetCell(offset.y, offset.x) && !ObjMap().GetCell(offset.y, offset.x);
  // Both maps are asked afresh, since the strike may have emptied the cell. Landing on juice, for
  // example, breaks the juice block, and the coconut takes the cell if that left it free. The
  // onMap test comes first, so an offset outside the grid is not looked up.
  if (!free) {
    coconutObj.Burst();
    UpdateField(offset);
    return;
  }

  coconutObj.SpawnDustSmoke();
  coconutObj.Object().SetParent(&Object(), true);
  coconutObj.SetRank(FieldCellData::RankMin);
  coconutObj.SetThrowObjPool(fieldCreator->throwObjPool.Get());
  // The fallen object itself is entered in the object map beside its new cell data. Both entries
  // precede UpdateField, so the relink and rerank already count the new cell and can join it to
  // its neighbours.
  auto cell = std::make_shared<FieldCellData>(coconutItem, FieldCellData::RankMin, offset.x, offset.y);
  map.SetData(offset, cell);
  ObjMap().SetData(offset, std::make_shared<FieldGameObjectData>(&coconutObj, coconutItem, FieldCellData::RankMin));
  UpdateField(offset);
}

// Passes the strike to the object for its effects, then changes the data. The juice branch
// replaces items without relinking; AddCoconut follows it with UpdateField.
void FieldCoconutLayer::ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i offset, engine::Vec3 affecterPos) {
  if (!mapInfo) return;
  CellStrike::PassToObject(ObjMap(), affecter, offset, affecterPos);
  const FieldCellPtr& cell = DataMap().GetCell(offset.y, offset.x);
  if (!cell) return;
  // Unlike the other layers, a coconut turns to juice, and a struck block
  // breaks whatever it is made of, freeing nothing to reserve.
  switch (affecter.GimmickType()) {
    case GimmickKind::Coconut:
      if (IsCoconutItem(cell->ItemData())) {
        // The whole link group changes, not just the struck block: a two by two block with one
        // more linked cell gives five juice cells. A cell without a link group changes alone.
        if (const LinkedFieldCellPtr group = DataMap().GetLinkData(offset)) {
          for (const FieldCellPtr& c : group->LinkedData)
            c->SetItemData(juiceItem);
        } else {
          cell->SetItemData(juiceItem);
        }
        return;
      }
      // Reached when a coconut falls on juice: the block breaks as it would under a boar.
      [[fallthrough]];
    case GimmickKind::Boar:
      // A copy: the block leaves the grid's lists while it is destroyed.
      if (RankBindCellPtr block = DataMap().GetRankData(offset)) mapInfo->DestroyBindCell(block);
      break;
    default: break;
  }
}

// Places the carried cells and merges them without any growth. Links come before ranks, and the
// sound is chosen after both, since it depends on the ranks that the merge produced.
void FieldCoconutLayer::UpdateLayer(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) {
  PutDownPlacement::Place(*mapInfo, pickUpData, putDownOffset, Object());
  DataMap().UpdateLink(putDownOffset);
  DataMap().UpdateRank();
  bool large = false;
  // One cell above RankMin anywhere in the group is enough for the large sound, even if the cells
  // just put down stayed single.
  if (const LinkedFieldCellPtr& group = DataMap().GetLinkData(putDownOffset)) {
    for (const FieldCellPtr& c : group->LinkedData)
      large |= c->Rank() > FieldCellData::RankMin;
  }
  Play(large ? largeGrowSE : growSE);
  fieldCreator->UpdateField(putDownOffset);
}

// The empty test comes first because the lines after it dereference the cell and its item. Plain
// coconuts are refused, as are cells in process or frozen.
bool FieldCoconutLayer::IsHarvestable(engine::Vec2i offset) {
  if (!mapInfo) return false;
  const FieldCellPtr& cell = DataMap().GetCell(offset.y, offset.x);
  if (CellDataUtility::IsEmptyCell(cell.get())) return false;
  if (cell->ItemData()->GetItemType() != ItemType::Coconut) return false;
  if (cell->IsOnProcess() || cell->IsOnFreeze()) return false;
  return NutType(cell->ItemData()) == CoconutType::Juice;
}

// Takes the whole link group, whichever of its cells was aimed at. It does not look at the nut
// type itself; that is the part of IsHarvestable.
void FieldCoconutLayer::Harvest(engine::Vec2i offset, int playerID) {
  if (!mapInfo) return;
  const FieldCellPtr cell = DataMap().GetCell(offset.y, offset.x);
  if (CellDataUtility::IsEmptyCell(cell.get())) return;
  // Held by value, so the group stays alive through the throw and the destruction of its objects
  // until RemoveLinkedCell takes it off the grid.
  const LinkedFieldCellPtr group = DataMap().GetLinkData(offset);
  if (!group) return;
  mapItemThrower->Throw(*gameData, *group, playerID);
  bool large = false;
  bool biggest = false;
  // Both flags gather over the blocks: a group of one single cell and one block of rank 5 counts
  // as large and as biggest, while a group of single cells sets neither.
  for (const RankBindCellPtr& block : group->RankBindData) {
    biggest |= block->Rank() == BigJuiceRank;
    large |= block->Rank() > FieldCellData::RankMin;
    ObjMap().DestroyObj(*block);
  }
  Play(large ? largeHarvestSE : harvestSE);
  if (biggest) {
    StageRecorder& recorder = StageRecorder::Current();
    if (!recorder.IsUnlocked(StageAchievement::BigTropicalJuice))
      recorder.Unlock(StageAchievement::BigTropicalJuice, -1);
  }
  DataMap().RemoveLinkedCell(group);
}

// Works on a carried group, so the ranks come from its own bind data and neither map is touched.
void FieldCoconutLayer::HarvestPickUpObject(const PickUpCellData& pickUpData, int playerID) {
  mapItemThrower->ThrowPickUpItem(*gameData, pickUpData, playerID);
  bool large = false;
  for (const PickUpBindData& bind : pickUpData.BindData)
    large |= bind.CellData->Rank() > FieldCellData::RankMin;
  Play(large ? largeHarvestSE : harvestSE);
}

}  // namespace CorvatApp::Harvest
