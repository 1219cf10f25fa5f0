#pragma once
// A rank block: an r x r square of one item, shown as one object scaled by r
// and harvested as one record. BindCell(i, j) is the cell at anchor + (j, i):
// i the row within the block, j the column.

#include <cstddef>
#include <memory>
#include <vector>

#include "framework/field/cells/field_cell_data.h"

namespace CorvatApp::Harvest {

class RankBindCellData {
 public:
  RankBindCellData(const FieldItemData* item, int rank, engine::Vec2i offset);

  const FieldItemData* Item() const { return item_; }
  void SetItem(const FieldItemData* item) { item_ = item; }
  int Rank() const { return rank_; }
  // A new rank starts a fresh, empty square of cells.
  void SetRank(int rank);
  // The anchor, the block's lower-left cell.
  engine::Vec2i Offset() const { return offset_; }
  void SetOffset(engine::Vec2i offset) { offset_ = offset; }

  const FieldCellPtr& BindCell(int i, int j) const { return bindCells_[Index(i, j)]; }
  void SetBindCell(int i, int j, FieldCellPtr cell) { bindCells_[Index(i, j)] = std::move(cell); }
  // The bound cells row by row; missing cells are null.
  FieldCellSpan BindCells() const { return bindCells_; }
  auto begin() const { return bindCells_.begin(); }
  auto end() const { return bindCells_.end(); }

  // Whether the anchor's cell is frozen.
  bool IsOnFreeze() const;
  // The smallest Chebyshev distance from `offset` to a bound cell's own offset; -1 without cells.
  int CalcDistance(engine::Vec2i offset) const;
  // After the cells were turned: the anchor becomes the lower-left bound cell.
  void RecalculateOffset();

 private:
  friend class MapRankUpdater;
  // Makes a record that nobody else holds into a new block, keeping its storage.
  void Reuse(const FieldItemData* item, int rank, engine::Vec2i offset);
  std::size_t Index(int i, int j) const {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(rank_) + static_cast<std::size_t>(j);
  }

  const FieldItemData* item_;
  int rank_;
  engine::Vec2i offset_;
  std::vector<FieldCellPtr> bindCells_;
};

using RankBindCellPtr = std::shared_ptr<RankBindCellData>;

// Blocks are equal when item, rank and anchor agree.
class RankBindCellDataComparer {
 public:
  static bool IsEqual(const RankBindCellData* x, const RankBindCellData* y);
  bool Equals(const RankBindCellData* x, const RankBindCellData* y) const { return IsEqual(x, y); }
  std::size_t GetHashCode(const RankBindCellData& block) const;
};

}  // namespace CorvatApp::Harvest
