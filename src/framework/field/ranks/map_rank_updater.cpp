/*
 * Ranks the cells of one grid and then rebuilds the blocks that cover it. UpdateRank drives a run:
 * the rank search writes a rank into the cells, and the block pass reads those ranks back to build
 * one record per square, which it puts in the grid, the rank list and the anchor's link group. The
 * search depends on the ranks left in the cells by the run before, so they must not be reset in
 * between. Throughout, Row() is the width that x runs over and Column() the height that y runs
 * over.
 */
#include "framework/field/ranks/map_rank_updater.h"

#include <fmt/format.h>

#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/field_debug.h"
#include "framework/field/items/field_item_data.h"

namespace CorvatApp::Harvest {

MapRankUpProc::MapRankUpProc(const FieldCellDataMap& dataMap)
    : dataMap_(dataMap),
      checkMap_(dataMap.Row(), dataMap.Column()),
      squareSide_(static_cast<std::size_t>(dataMap.Row() * dataMap.Column())),
      row_(dataMap.Row()) {}

// Works from the top right corner down to the lower left, because a cell's side is derived from
// its upper, right and diagonal neighbours, which must already be measured. Marks and ranks play
// no part here; SquarePass tests those itself.
int MapRankUpProc::MeasureSquares() {
  const int w = dataMap_.Row();
  int largest = 0;
  for (int y = dataMap_.Column() - 1; y >= 0; --y) {
    for (int x = w - 1; x >= 0; --x) {
      const FieldCellPtr& cell = dataMap_.Item(y, x);
      int side = 0;
      if (cell) {
        side = 1;
        // On the top row and the last column these ask for cells past the grid. SquareSide has no
        // bounds test, so it is read only once all three neighbours are known to be there.
        const FieldCellPtr& up = dataMap_.GetCell(y + 1, x);
        const FieldCellPtr& right = dataMap_.GetCell(y, x + 1);
        const FieldCellPtr& diagonal = dataMap_.GetCell(y + 1, x + 1);
        const FieldItemData* item = cell->ItemData();
        if (up && right && diagonal && up->ItemData() == item && right->ItemData() == item &&
            diagonal->ItemData() == item) {
          // In a 2 x 2 patch of one item with nothing alike around it, three cells measure 1 and
          // the lower-left one gets 1 + min(1, 1, 1) = 2. A single odd neighbour keeps the side at
          // 1.
          side = 1 + std::min({SquareSide(x, y + 1), SquareSide(x + 1, y), SquareSide(x + 1, y + 1)});
          side = std::min(side, FieldCellData::RankMax);
        }
      }
      squareSide_[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(w)] =
          static_cast<std::uint8_t>(side);
      largest = std::max(largest, side);
    }
  }
  return largest;
}

// Cells marked in the check map are out of the search: first the empty, fixed-rank and frozen
// ones, later those already covered by a chosen square. Fixed rank is tested before frost, so a
// frozen fixed-rank cell still gets its fixed rank.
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
  const int largest = MeasureSquares();
  // Larger squares claim cells first, and at each size the keeping pass goes ahead of the open
  // one. Take a patch 3 wide and 2 high whose two right columns were a rank 2 block: the keeping
  // pass refuses x = 0 and takes x = 1, so the block stays put. The open pass alone would start at
  // x = 0 and shift it.
  for (int r = std::min(largest, FieldCellData::RankMax); r >= FieldCellData::RankMin; --r) {
    SquarePass(r, true);
    SquarePass(r, false);
  }
}

void MapRankUpProc::SquarePass(int r, bool keeping) {
  for (int y = 0; y <= dataMap_.Column() - r; ++y) {
    for (int x = 0; x <= dataMap_.Row() - r; ++x) {
      // The measured side is a single lookup and goes first; the mark test over the whole square
      // is the costly one and goes last.
      if (SquareSide(x, y) < r || checkMap_.IsChecked(x, y) || checkMap_.IsContainCheck(x, y, r)) continue;
      if (!Qualifies(x, y, r, keeping)) continue;
      for (int i = 0; i < r; ++i) {
        for (int j = 0; j < r; ++j)
          dataMap_.Item(y + i, x + j)->SetRank(r);
      }
      // Claims the square, so that no later square of this or a smaller size can overlap it.
      checkMap_.Check(x, y, r);
    }
  }
}

// The square's cells all hold the anchor's item (its measured side is at least r).
bool MapRankUpProc::Qualifies(int x, int y, int r, bool keeping) const {
  if (!keeping) return true;
  for (int i = 0; i < r; ++i) {
    for (int j = 0; j < r; ++j) {
      // An unclaimed cell still carries its rank from before this run, which is how an earlier
      // block is recognised. The cells need not have belonged to the same block.
      if (dataMap_.Item(y + i, x + j)->Rank() < r) return false;
    }
  }
  return true;
}

MapRankUpdater::MapRankUpdater(const FieldCellDataMap& dataMap)
    : dataMap_(dataMap), rankUpProc_(dataMap), checkMap_(dataMap.Row(), dataMap.Column()) {
  CreateMap(dataMap.Row(), dataMap.Column());
  rankList_.Reserve(static_cast<std::size_t>(dataMap.Row()) * static_cast<std::size_t>(dataMap.Column()));
}

// The order matters. previous_ takes a share of every listed block, then the list, the grid and
// the link groups let go of theirs; only after that does a use count of 1 mean that nobody else
// holds the block. A block still held elsewhere is not reused, so its holder's record does not
// change.
void MapRankUpdater::UpdateRank() {
  previous_.assign(rankList_.begin(), rankList_.end());
  rankList_.Clear();
  Clear();
  rankUpProc_.UpdateRankData();
  for (const auto& group : dataMap_.LinkList())
    group->ClearRankBindData();
  spare_.clear();
  for (auto& block : previous_) {
    if (block.use_count() == 1) spare_.push_back(std::move(block));
  }
  previous_.clear();
  spareNext_ = 0;
  CreateRankBindDataList();
  spare_.clear();
}

// Hands out the spares one by one and allocates once they run out. The slots it has moved from
// stay in spare_ as null pointers until UpdateRank clears the vector.
RankBindCellPtr MapRankUpdater::MakeBlock(const FieldItemData* item, int rank, engine::Vec2i offset) {
  // Taken in the last run's order, so that a block that stays mostly meets a record of its own size.
  if (spareNext_ == spare_.size()) return std::make_shared<RankBindCellData>(item, rank, offset);
  RankBindCellPtr block = std::move(spare_[spareNext_++]);
  block->Reuse(item, rank, offset);
  return block;
}

// Scans rows upwards and each row from the left, so a square is first met at its lower-left cell,
// which becomes the anchor. Marking the whole square then keeps its other cells from starting
// blocks of their own.
void MapRankUpdater::CreateRankBindDataList() {
  checkMap_.Fill(false);
  for (int y = 0; y < Column(); ++y) {
    for (int x = 0; x < Row(); ++x) {
      if (checkMap_.Item(y, x)) continue;
      const FieldCellPtr& cell = dataMap_.Item(y, x);
      if (!cell) continue;
      const int r = std::max(cell->Rank(), FieldCellData::RankMin);
      RankBindCellPtr block = MakeBlock(cell->ItemData(), r, cell->Offset());
      for (int i = 0; i < r; ++i) {
        for (int j = 0; j < r; ++j) {
          // A fixed-rank block drawn past the grid's edge keeps its missing cells empty.
          if (!IsOnMap(y + i, x + j)) continue;
          block->SetBindCell(i, j, dataMap_.Item(y + i, x + j));
          // Every covered position shares the same record, so a rank 2 block inside the grid fills
          // four positions but is listed once.
          SetItem(y + i, x + j, block);
        }
      }
      if (const LinkedFieldCellPtr& group = dataMap_.GetLinkData({x, y})) group->Add(block);
      rankList_.Add(block);
      checkMap_.Check(x, y, r, true);
    }
  }
}

// Takes one block out of the list and the grid. A null block is ignored, and the link group's own
// record of the block is left as it is.
void MapRankUpdater::RemoveBindData(const RankBindCellPtr& block) {
  if (!block) return;
  rankList_.Remove(block.get());
  for (const auto& cell : block->BindCells()) {
    if (!cell) continue;
    const engine::Vec2i o = cell->Offset();
    // The position is emptied only while it still shows this block; another block may have taken
    // it over.
    if (GetCell(o.y, o.x) == block) RemoveCell(o.y, o.x);
  }
}

// Removes a whole group at once. Unlike RemoveBindData, it empties the positions without checking
// which block they show.
void MapRankUpdater::RemoveLinkedCell(const LinkedFieldCellData& group) {
  for (const auto& block : group.RankBindData)
    rankList_.Remove(block.get());
  for (const auto& cell : group.LinkedData) {
    const engine::Vec2i o = cell->Offset();
    RemoveCell(o.y, o.x);
  }
}

// Counts and prints grid positions, not blocks: a rank 2 block adds 4 to the count and gives four
// lines, each with the position's own offset instead of the anchor.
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
