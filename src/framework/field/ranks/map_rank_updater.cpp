#include "framework/field/ranks/map_rank_updater.h"

#include <fmt/format.h>

#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/field_debug.h"
#include "framework/field/items/field_item_data.h"

namespace CorvatApp::Harvest {

MapRankUpProc::MapRankUpProc(const FieldCellDataMap& dataMap)
    : dataMap_(dataMap), checkMap_(dataMap.Row(), dataMap.Column()) {}

void MapRankUpProc::UpdateRankData() {
  checkMap_.Clear();
  for (int y = 0; y < dataMap_.Column(); ++y) {
    for (int x = 0; x < dataMap_.Row(); ++x) {
      const FieldCellPtr& cell = dataMap_.Item(y, x);
      if (!cell) {
        checkMap_.Check({x, y});
      } else if (cell->ItemData() && cell->ItemData()->IsFixedRank()) {
        cell->SetRank(cell->ItemData()->FixedRank());
        checkMap_.Check({x, y});
      } else if (cell->IsOnFreeze()) {
        cell->SetRank(FieldCellData::RankMin);
        checkMap_.Check({x, y});
      }
    }
  }
  for (int r = FieldCellData::RankMax; r >= FieldCellData::RankMin; --r) {
    SquarePass(r, true);
    SquarePass(r, false);
  }
}

void MapRankUpProc::SquarePass(int r, bool keeping) {
  for (int y = 0; y <= dataMap_.Column() - r; ++y) {
    for (int x = 0; x <= dataMap_.Row() - r; ++x) {
      if (checkMap_.IsChecked(x, y) || checkMap_.IsContainCheck(x, y, r)) continue;
      if (!Qualifies(x, y, r, keeping)) continue;
      for (int i = 0; i < r; ++i) {
        for (int j = 0; j < r; ++j)
          dataMap_.Item(y + i, x + j)->SetRank(r);
      }
      checkMap_.Check(x, y, r);
    }
  }
}

bool MapRankUpProc::Qualifies(int x, int y, int r, bool keeping) const {
  const FieldItemData* item = dataMap_.Item(y, x)->ItemData();
  for (int i = 0; i < r; ++i) {
    for (int j = 0; j < r; ++j) {
      const FieldCellPtr& cell = dataMap_.Item(y + i, x + j);
      if (!cell || cell->ItemData() != item) return false;
      if (keeping && cell->Rank() < r) return false;
    }
  }
  return true;
}

MapRankUpdater::MapRankUpdater(const FieldCellDataMap& dataMap)
    : dataMap_(dataMap), rankUpProc_(dataMap), checkMap_(dataMap.Row(), dataMap.Column()) {
  CreateMap(dataMap.Row(), dataMap.Column());
  rankList_.Reserve(static_cast<std::size_t>(dataMap.Row() * dataMap.Column()));
}

void MapRankUpdater::UpdateRank() {
  rankList_.Clear();
  Clear();
  rankUpProc_.UpdateRankData();
  for (const auto& group : dataMap_.LinkList())
    group->ClearRankBindData();
  CreateRankBindDataList();
}

void MapRankUpdater::CreateRankBindDataList() {
  checkMap_.Fill(false);
  for (int y = 0; y < Column(); ++y) {
    for (int x = 0; x < Row(); ++x) {
      if (checkMap_.Item(y, x)) continue;
      const FieldCellPtr& cell = dataMap_.Item(y, x);
      if (!cell) continue;
      const int r = std::max(cell->Rank(), FieldCellData::RankMin);
      auto block = std::make_shared<RankBindCellData>(cell->ItemData(), r, cell->Offset());
      for (int i = 0; i < r; ++i) {
        for (int j = 0; j < r; ++j) {
          // A fixed-rank block drawn past the grid's edge keeps its missing cells empty.
          if (!IsOnMap(y + i, x + j)) continue;
          block->SetBindCell(i, j, dataMap_.Item(y + i, x + j));
          SetItem(y + i, x + j, block);
        }
      }
      if (const LinkedFieldCellPtr& group = dataMap_.GetLinkData({x, y})) group->Add(block);
      rankList_.Add(block);
      checkMap_.Check(x, y, r, true);
    }
  }
}

void MapRankUpdater::RemoveBindData(const RankBindCellPtr& block) {
  if (!block) return;
  rankList_.Remove(block.get());
  for (const auto& cell : block->BindCells()) {
    if (!cell) continue;
    const engine::Vec2i o = cell->Offset();
    if (GetCell(o.y, o.x) == block) RemoveCell(o.y, o.x);
  }
}

void MapRankUpdater::RemoveLinkedCell(const LinkedFieldCellData& group) {
  for (const auto& block : group.RankBindData)
    rankList_.Remove(block.get());
  for (const auto& cell : group.LinkedData) {
    const engine::Vec2i o = cell->Offset();
    RemoveCell(o.y, o.x);
  }
}

void MapRankUpdater::DebugDataMap(std::string_view header) const {
  if (!IsFieldDebugLogEnabled()) return;
  FieldDebugLog(header);
  int count = 0;
  for (int y = 0; y < Column(); ++y) {
    for (int x = 0; x < Row(); ++x)
      count += Item(y, x) ? 1 : 0;
  }
  FieldDebugLog(fmt::format("Count: {}", count));
  for (int y = 0; y < Column(); ++y) {
    for (int x = 0; x < Row(); ++x) {
      const RankBindCellPtr& block = Item(y, x);
      if (!block) continue;
      FieldDebugLog(fmt::format("Offset: ({}, {}), Rank: {}, Item: {}", x, y, block->Rank(),
                                block->Item() ? block->Item()->AssetName() : std::string("null")));
    }
  }
}

}  // namespace CorvatApp::Harvest
