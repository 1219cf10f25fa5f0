#pragma once
// Gives every occupied cell a rank and covers the grid with rank blocks:
// squares are searched from rank 10 down, squares that already were blocks
// of at least that size win over new ones, and frozen or fixed-rank cells
// never take part in a search. Each block is handed to the link group at its
// anchor. Runs after the links are current.

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/field/grid/array2d.h"
#include "framework/field/grid/check_map.h"
#include "framework/field/grid/ordered_set.h"
#include "framework/field/links/linked_field_cell_data.h"
#include "framework/field/ranks/rank_bind_cell_data.h"

namespace CorvatApp::Harvest {

class FieldCellDataMap;

// The rank search over one cell grid.
class MapRankUpProc {
 public:
  explicit MapRankUpProc(const FieldCellDataMap& dataMap);
  void UpdateRankData();

 private:
  // One pass for squares of side r; `keeping` admits only cells already of rank r or more.
  void SquarePass(int r, bool keeping);
  bool Qualifies(int x, int y, int r, bool keeping) const;
  // The side of the largest square of one item anchored at each cell, so that
  // most anchors are refused without looking at the square. Returns the largest side.
  int MeasureSquares();
  int SquareSide(int x, int y) const {
    return squareSide_[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(row_)];
  }

  const FieldCellDataMap& dataMap_;
  BitCheckMap checkMap_;
  std::vector<std::uint8_t> squareSide_;
  int row_ = 0;
};

class MapRankUpdater : public Array2DMap<RankBindCellData> {
 public:
  explicit MapRankUpdater(const FieldCellDataMap& dataMap);

  void UpdateRank();
  void RemoveBindData(const RankBindCellPtr& block);
  void RemoveLinkedCell(const LinkedFieldCellData& group);
  const OrderedSet<RankBindCellData>& RankList() const { return rankList_; }
  void DebugDataMap(std::string_view header) const;

 private:
  void CreateRankBindDataList();
  RankBindCellPtr MakeBlock(const FieldItemData* item, int rank, engine::Vec2i offset);

  const FieldCellDataMap& dataMap_;
  MapRankUpProc rankUpProc_;
  CheckMap checkMap_;
  OrderedSet<RankBindCellData> rankList_;
  // Every run makes new blocks; the last run's blocks that nobody outside holds
  // any more are remade in place instead of freed and allocated again.
  std::vector<RankBindCellPtr> previous_;
  std::vector<RankBindCellPtr> spare_;
  std::size_t spareNext_ = 0;
};

}  // namespace CorvatApp::Harvest
