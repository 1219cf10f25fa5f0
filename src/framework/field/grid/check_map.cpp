/*
 * Implements two grids of marks that are set and queried by square or by a list of offsets around
 * a pivot: one holds a byte per cell, the other a 32-bit word per row. Each takes its size once,
 * in the constructor, and starts unmarked; Fill or Clear resets it without changing that size.
 */
#include "framework/field/grid/check_map.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "framework/field/field_debug.h"

namespace CorvatApp::Harvest {

CheckMap::CheckMap(int row, int column) : row_(std::max(row, 0)), column_(std::max(column, 0)) {
  checkMap_.resize(static_cast<std::size_t>(row_) * static_cast<std::size_t>(column_));
  Fill(false);
}

void CheckMap::Fill(bool flag) {
  std::fill(checkMap_.begin(), checkMap_.end(), flag ? 1 : 0);
}

// The square is clipped: on a grid 5 wide, range 3 at offsetX 4 sets x = 4 alone in each row.
void CheckMap::Check(int offsetX, int offsetY, int range, bool flag) {
  for (int i = 0; i < range; ++i) {
    const int y = offsetY + i;
    if (y >= column_) break;
    for (int j = 0; j < range; ++j) {
      const int x = offsetX + j;
      if (x >= row_) break;
      SetItem(y, x, flag);
    }
  }
}

// Nothing is clipped here: on a grid 5 wide, x = 5 would read the first cell of the next row.
bool CheckMap::IsContainCheck(int offsetX, int offsetY, int range) const {
  for (int i = 0; i < range; ++i) {
    for (int j = 0; j < range; ++j) {
      if (Item(offsetY + i, offsetX + j)) return true;
    }
  }
  return false;
}

void CheckMap::DebugMap(std::string_view header) const {
  if (!IsFieldDebugLogEnabled()) return;
  FieldDebugLog(header);
  std::string text;
  for (int y = column_ - 1; y >= 0; --y) {
    for (int x = 0; x < row_; ++x)
      text += Item(y, x) ? "True" : "False";
    text += '\n';
  }
  FieldDebugLog(text);
}

BitCheckMap::BitCheckMap(int row, int column) : row_(row), column_(std::max(column, 0)) {
  // A row is one 32-bit word: a wider grid cannot be marked.
  if (row < 0 || row > MaxRow)
    throw std::invalid_argument("a bit check map is at most " + std::to_string(MaxRow) + " cells wide, not " +
                                std::to_string(row));
  map_.resize(static_cast<std::size_t>(column_));
  Clear();
}

void BitCheckMap::Clear() {
  std::fill(map_.begin(), map_.end(), 0u);
}

void BitCheckMap::Check(std::span<const engine::Vec2i> offsets, engine::Vec2i pivot) {
  for (const auto& o : offsets)
    Check(pivot + o);
}

// The bounds test must come first, because the single-cell IsChecked indexes the row and shifts by
// x untested.
bool BitCheckMap::IsChecked(std::span<const engine::Vec2i> offsets, engine::Vec2i pivot) const {
  for (const auto& o : offsets) {
    const engine::Vec2i p = pivot + o;
    // A cell off the grid carries no mark.
    if (IsOnGrid(p) && IsChecked(p.x, p.y)) return true;
  }
  return false;
}

}  // namespace CorvatApp::Harvest
