#pragma once
// The two mark grids of the link and rank searches. Unlike the other grids
// they take (x, y). `BitCheckMap` keeps a row in one integer so that a square's
// row segment is tested or marked with one AND or OR; that limits it to 32
// cells wide.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace CorvatApp::Harvest {

class CheckMap {
 public:
  CheckMap(int row, int column);

  int Row() const { return row_; }
  int Column() const { return column_; }

  // No bounds test.
  bool Item(int y, int x) const { return checkMap_[Index(y, x)] != 0; }
  bool Item(engine::Vec2i offset) const { return Item(offset.y, offset.x); }
  void SetItem(int y, int x, bool flag) { checkMap_[Index(y, x)] = flag ? 1 : 0; }
  void SetItem(engine::Vec2i offset, bool flag) { SetItem(offset.y, offset.x, flag); }

  void Fill(bool flag);
  // Sets the range x range square at (offsetX, offsetY), skipping what lies
  // right of or above the grid; offsets are non-negative.
  void Check(int offsetX, int offsetY, int range, bool flag);
  // Whether any cell of the square is set; the square must lie on the grid.
  bool IsContainCheck(int offsetX, int offsetY, int range) const;
  // Development builds: the grid from the top row down, one line a row.
  void DebugMap(std::string_view header) const;

 private:
  std::size_t Index(int y, int x) const {
    return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(row_);
  }

  std::vector<std::uint8_t> checkMap_;
  int row_ = 0;
  int column_ = 0;
};

class BitCheckMap {
 public:
  static constexpr int MaxRow = 32;

  BitCheckMap(int row, int column);

  int Row() const { return row_; }
  int Column() const { return column_; }

  void Clear();
  // Marks the square at (x, y) with side `range`; rows at or above Column are
  // left alone. Needs x + range <= 32.
  void Check(int x, int y, int range) {
    const std::uint32_t mask = RowMask(x, range);
    const int top = std::min(y + range, column_);
    for (int row = y; row < top; ++row)
      map_[static_cast<std::size_t>(row)] |= mask;
  }
  // A cell off the grid takes no mark.
  void Check(engine::Vec2i offset) {
    if (IsOnGrid(offset)) map_[static_cast<std::size_t>(offset.y)] |= Bit(offset.x);
  }
  void Check(std::span<const engine::Vec2i> offsets, engine::Vec2i pivot);

  bool IsChecked(int x, int y) const { return (map_[static_cast<std::size_t>(y)] & Bit(x)) != 0; }
  bool IsChecked(std::span<const engine::Vec2i> offsets, engine::Vec2i pivot) const;
  // Whether any cell of the square at (x, y) is marked; its rows must exist.
  bool IsContainCheck(int x, int y, int range) const {
    const std::uint32_t mask = RowMask(x, range);
    for (int row = y; row < y + range; ++row) {
      if ((map_[static_cast<std::size_t>(row)] & mask) != 0) return true;
    }
    return false;
  }

 private:
  bool IsOnGrid(engine::Vec2i p) const { return p.x >= 0 && p.x < row_ && p.y >= 0 && p.y < column_; }
  static std::uint32_t Bit(int x) { return std::uint32_t{1} << x; }
  // The range bits from x; computed in 64 bits so that a full row of 32 works.
  static std::uint32_t RowMask(int x, int range) {
    return static_cast<std::uint32_t>(((std::uint64_t{1} << range) - 1) << x);
  }

  std::vector<std::uint32_t> map_;
  int row_ = 0;
  int column_ = 0;
};

}  // namespace CorvatApp::Harvest
