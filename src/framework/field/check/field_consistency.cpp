#include "framework/field/check/field_consistency.h"

#include <fmt/format.h>
#include <algorithm>

#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/items/item_data_utility.h"
#include "framework/field/objects/field_game_object.h"

namespace CorvatApp::Harvest {

std::vector<std::string> FindFieldFaults(const StageMapInfo& mapInfo, std::size_t limit) {
  std::vector<std::string> faults;
  const FieldCellDataMap& cells = mapInfo.FieldDataMap();
  auto fault = [&](engine::Vec2i at, const std::string& what) {
    if (faults.size() >= limit) return;
    const FieldCellData* cell = cells.IsOnMap(at.y, at.x) ? cells.Item(at.y, at.x).get() : nullptr;
    const FieldItemData* item = cell ? cell->ItemData() : nullptr;
    faults.push_back(fmt::format("cell ({}, {}) of {}: {}", at.x, at.y, item ? item->AssetName() : "nothing", what));
  };
  const FieldGameObjectMap& objects = mapInfo.FieldObjMap();
  const bool objectGrid = objects.Row() == cells.Row() && objects.Column() == cells.Column();

  // Row() counts the grid's columns (its width) and Column() its rows.
  for (int y = 0; y < cells.Column(); ++y) {
    for (int x = 0; x < cells.Row(); ++x) {
      const engine::Vec2i at{x, y};
      const FieldCellPtr& cell = cells.Item(y, x);
      if (!cell) {
        if (cells.GetLinkData(at)) fault(at, "a group is recorded where no cell is");
        if (cells.GetRankData(at)) fault(at, "a block is recorded where no cell is");
        continue;
      }
      if (cell->Offset() != at)
        fault(at, fmt::format("the cell says it is at ({}, {})", cell->Offset().x, cell->Offset().y));
      if (!cells.IsLocatable(at)) fault(at, "a cell stands off the layout");

      const bool linking = ItemDataUtility::IsLinkable(cell->ItemData(), cell->ItemData());
      const LinkedFieldCellPtr& group = cells.GetLinkData(at);
      if (!group) {
        fault(at, "the cell is in no group");
      } else {
        if (std::find(group->begin(), group->end(), cell) == group->end())
          fault(at, "the cell's group does not hold it");
        if (!cells.LinkList().Contains(group.get())) fault(at, "the cell's group is not among the field's groups");
      }

      const RankBindCellPtr& block = cells.GetRankData(at);
      if (!block) {
        fault(at, "the cell is in no block");
      } else {
        const engine::Vec2i d = at - block->Offset();
        if (d.x < 0 || d.y < 0 || d.x >= block->Rank() || d.y >= block->Rank()) {
          fault(at, fmt::format("the cell lies outside its rank-{} block at ({}, {})", block->Rank(), block->Offset().x,
                                block->Offset().y));
        } else if (block->BindCell(d.y, d.x) != cell) {
          fault(at, "the cell's block binds another cell in its place");
        }
        if (block->Item() != cell->ItemData()) fault(at, "the cell's block is of another item");
        // Items that never link (obstacles, the dust box) stand one cell a group under a block of their rank.
        if (linking && group &&
            std::find(group->RankBindData.begin(), group->RankBindData.end(), block) == group->RankBindData.end())
          fault(at, "the cell's block is not one of its group's blocks");
      }

      if (!objectGrid) continue;
      const FieldGameObjectDataPtr& shown = objects.Item(y, x);
      if (!shown) continue;  // objects of some kinds come a moment after their cells
      if (std::find(shown->Offsets().begin(), shown->Offsets().end(), at) == shown->Offsets().end())
        fault(at, "the object over the cell does not list it");
      if (!shown->IsObjExsists()) fault(at, "the object over the cell is gone");
    }
  }

  // Every group's cells stand where the group says, and its blocks cover it exactly.
  for (const LinkedFieldCellPtr& group : cells.LinkList()) {
    if (!group || group->size() == 0) continue;
    const engine::Vec2i first = group->LinkedData.front()->Offset();
    const FieldItemData* item = group->Item();
    std::size_t covered = 0;
    for (const RankBindCellPtr& block : group->RankBindData)
      covered += block ? static_cast<std::size_t>(block->Rank() * block->Rank()) : 0;
    if (ItemDataUtility::IsLinkable(item, item) && covered != group->size())
      fault(first, fmt::format("the group of {} cells has blocks covering {}", group->size(), covered));
    for (const FieldCellPtr& member : *group) {
      const engine::Vec2i o = member->Offset();
      if (!cells.IsOnMap(o.y, o.x) || cells.Item(o.y, o.x) != member)
        fault(o, "a cell of a group is not the one on the grid");
    }
  }
  return faults;
}

}  // namespace CorvatApp::Harvest
