/*
 * Copies the state of a running stage into one FieldView: the cells, the accepted orders and what
 * is being carried. ReadField walks the grid and has Describe sort each item it finds, while
 * KindOf numbers the ordered items by the same scheme, so orders, cells and the carried item can
 * be compared by kind.
 */
#include "bot/field_reader.h"

#include <map>

#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/items/item_data_utility.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/stage/orders/game_order_holder.h"

namespace playtest::bot {
namespace {

using namespace CorvatApp::Harvest;

// Kind and stage of one item as the bot tells them apart.
void Describe(const FieldItemData& item, Cell& c) {
  c.kind = kOtherKinds + static_cast<int>(item.GetItemType());
  c.stage = 0;
  c.harvestable = ItemDataUtility::IsHarvestable(&item);
  c.movable = item.IsPickupable();
  if (const auto* crop = dynamic_cast<const FieldItemCrop*>(&item)) {
    c.crop = true;
    c.withered = crop->IsWithered();
    // Withered crops of different crop types share one kind.
    c.kind = c.withered ? kWitheredKind : static_cast<int>(crop->GetCropType());
    c.stage = crop->GrowthStage();
    if (const auto* kind = dynamic_cast<const FieldItemCropType*>(crop->TypeData())) c.growthMax = kind->growthMax;
  }
  // Coconuts and juice are one item type but link apart: juice counts a stage on.
  if (const auto* nut = dynamic_cast<const FieldItemCoconut*>(&item))
    c.stage = nut->GetCoconutType() == CoconutType::Juice;
  if (const auto* fish = dynamic_cast<const FieldItemFish*>(&item)) {
    c.tank = true;
    c.filled = fish->GetFishTankType() == FishTankType::Filled;
    c.kind = kTankKinds + (c.filled && fish->TypeData() ? static_cast<int>(fish->TypeData()->id) : 0);
  }
}

// Must number things as Describe does, or an order would not match the cells that can fill it. No
// type gives -1.
int KindOf(const FieldItemTypeData* type) {
  if (!type) return -1;
  if (const auto* crop = dynamic_cast<const FieldItemCropType*>(type)) {
    return crop->cropType == CropType::Withered ? kWitheredKind : static_cast<int>(crop->cropType);
  }
  if (const auto* tank = dynamic_cast<const FieldItemFishTankType*>(type))
    return kTankKinds + (tank->fishTankType == FishTankType::Filled ? static_cast<int>(type->id) : 0);
  return kOtherKinds + static_cast<int>(type->itemType);
}

}  // namespace

FieldView ReadField(const StageMapInfo& map, const GameOrderHolder* orders, const PickUpCellData* carried) {
  const FieldCellDataMap& cells = map.FieldDataMap();
  const FieldGameObjectMap& objects = map.FieldObjMap();
  FieldView v;
  // Row() is the width here, and GetCell takes y first while the {x, y} calls take x first;
  // swapping them would mix up the axes.
  v.width = cells.Row();
  v.height = cells.Column();
  v.cells.assign(static_cast<std::size_t>(v.width) * static_cast<std::size_t>(v.height), Cell{});
  const StageData* stage = map.RawStageData();
  std::map<const LinkedFieldCellData*, int> groups;
  for (int y = 0; y < v.height; ++y) {
    for (int x = 0; x < v.width; ++x) {
      Cell& c = v.At({x, y});
      c.locatable = cells.IsLocatable({x, y});
      if (stage) {
        const engine::Vec2i box = stage->dustBoxOffset;
        // Covers the box cell and its eight neighbours: with the box at (4, 2), x runs from 3 to 5
        // and y from 1 to 3.
        c.discard = std::abs(x - box.x) <= 1 && std::abs(y - box.y) < 2;
      }
      const FieldCellPtr& cell = cells.GetCell(y, x);
      const FieldItemData* item = cell ? cell->ItemData() : nullptr;
      if (!item || item->IsEmpty()) {
        // An object without a cell still takes the place.
        if (objects.GetCell(y, x)) {
          c.kind = kOtherKinds;
          c.movable = false;
        }
        continue;
      }
      Describe(*item, c);
      // Has to follow Describe, which sets both flags from the item alone. Being on process blocks
      // only the move; freezing blocks the harvest too.
      if (cell->IsOnProcess() || cell->IsOnFreeze()) c.movable = false;
      if (cell->IsOnFreeze()) c.harvestable = false;
      c.frozen = cell->IsOnFreeze();
      c.frozenFully = cell->FreezeState() == FreezeCondition::State::Frozen_Fully;
      if (const LinkedFieldCellPtr& link = cells.GetLinkData({x, y})) {
        // Cells that share a link object get one number, given in scan order: the first link met
        // is 0, the next 1. The numbers hold only within this view.
        auto [it, added] = groups.emplace(link.get(), static_cast<int>(groups.size()));
        c.group = it->second;
      }
    }
  }
  if (orders) {
    for (const auto& order : orders->GameOrder().CurrentOrder().orders) {
      if (!order || !order->IsAccept) continue;
      // What is still missing, never below zero: a count of 5 with a preCount of 2 gives 3, with 7
      // it gives 0.
      v.orders.push_back({KindOf(order->Item()), std::max(0, order->count - order->preCount)});
    }
  }
  if (carried && carried->PickUpCell && carried->PickUpCell->ItemData()) {
    // The shape is measured from the picked-up cell: with the pivot at (3, 4), a cell at (4, 4)
    // becomes (1, 0).
    const engine::Vec2i pivot = carried->PickUpCell->Offset();
    std::vector<Vec2i> shape;
    for (const FieldCellPtr& cell : carried->LinkedData.LinkedData)
      shape.push_back(cell->Offset() - pivot);
    v.carried = shape;
    Describe(*carried->PickUpCell->ItemData(), v.carriedCell);
  }
  return v;
}

}  // namespace playtest::bot
