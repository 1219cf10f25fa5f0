#pragma once
// The two generic grids of the field. `Array2D<T>` is the flat grid that data
// assets store; `Array2DMap<T>` is the grid of shared records whose lookup
// yields nothing off the grid. Both index by (y, x), row first; offsets are
// (x, y) with y counting rows from the bottom.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"

namespace CorvatApp::Harvest {

// The stored form of one boolean cell; a vector of bool would hand out proxies.
struct GridFlag {
  bool value = false;
};

namespace detail {
template <class T>
using Array2DStorage = std::conditional_t<std::is_same_v<T, bool>, GridFlag, T>;
}

template <class T>
class Array2D {
 public:
  using Storage = detail::Array2DStorage<T>;

  // Authored: the width, the height and the cells, element (y, x) at x + y * width.
  std::int32_t rowCount = 0;
  std::int32_t columnCount = 0;
  std::vector<Storage> array;

  template <class D>
  static void Describe(engine::Describer<D>& d) {
    d.Field("rowCount", &Array2D::rowCount);
    d.Field("columnCount", &Array2D::columnCount);
    d.Field("array", &Array2D::array);
  }

  // No bounds test: callers test IsOnMap first.
  T Item(int y, int x) const { return Load(array[Index(y, x)]); }
  T Item(engine::Vec2i offset) const { return Item(offset.y, offset.x); }
  void SetItem(int y, int x, const T& value) { array[Index(y, x)] = Store(value); }
  void SetItem(engine::Vec2i offset, const T& value) { SetItem(offset.y, offset.x, value); }

  int RowCount() const { return rowCount; }
  int ColumnCount() const { return columnCount; }
  int Length() const { return rowCount * columnCount; }
  bool IsEmpty() const { return array.empty() || Length() == 0; }

  // A fresh grid of default elements; earlier contents are dropped.
  void Create(int row, int column) {
    rowCount = row;
    columnCount = column;
    array.assign(static_cast<std::size_t>(std::max(row, 0)) * static_cast<std::size_t>(std::max(column, 0)), Storage{});
  }

  // A cell past the end of a short authored array is off the grid too.
  bool IsOnMap(int y, int x) const {
    return x >= 0 && x < rowCount && y >= 0 && y < columnCount && Index(y, x) < array.size();
  }
  bool IsOnMap(engine::Vec2i offset) const { return IsOnMap(offset.y, offset.x); }

  // Grows or shrinks by the given amounts; what still fits keeps its (y, x).
  void AddRowColumn(int row, int column) {
    const int oldRow = rowCount;
    const int oldColumn = columnCount;
    std::vector<Storage> old = std::move(array);
    const bool hadArray = !old.empty();
    Create(std::max(oldRow + row, 0), std::max(oldColumn + column, 0));
    if (!hadArray) return;
    for (int y = 0; y < std::min(oldColumn, columnCount); ++y) {
      for (int x = 0; x < std::min(oldRow, rowCount); ++x)
        array[Index(y, x)] =
            old[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(oldRow)];
    }
  }

 private:
  std::size_t Index(int y, int x) const {
    return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(rowCount);
  }
  static T Load(const Storage& s) {
    if constexpr (std::is_same_v<T, bool>) {
      return s.value;
    } else {
      return s;
    }
  }
  static Storage Store(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      return GridFlag{v};
    } else {
      return v;
    }
  }
};

template <class T>
class Array2DMap {
 public:
  using Element = std::shared_ptr<T>;

  virtual ~Array2DMap() = default;

  // A new grid of `column` rows of `row` empty elements.
  void CreateMap(int row, int column) {
    row_ = std::max(row, 0);
    column_ = std::max(column, 0);
    map_.assign(static_cast<std::size_t>(row_) * static_cast<std::size_t>(column_), nullptr);
  }

  int Row() const { return row_; }
  int Column() const { return column_; }

  // No bounds test.
  const Element& Item(int y, int x) const { return map_[Index(y, x)]; }
  const Element& Item(engine::Vec2i offset) const { return Item(offset.y, offset.x); }
  void SetItem(int y, int x, Element value) { map_[Index(y, x)] = std::move(value); }
  void SetItem(engine::Vec2i offset, Element value) { SetItem(offset.y, offset.x, std::move(value)); }

  bool IsOnMap(int y, int x) const { return y >= 0 && y < column_ && x >= 0 && x < row_; }
  // Whether the whole range x range square at `offset` lies on the grid.
  bool IsOnMap(engine::Vec2i offset, int range) const {
    if (range < 1) return true;
    return IsOnMap(offset.y, offset.x) && IsOnMap(offset.y + range - 1, offset.x + range - 1);
  }

  // The element, or null off the grid.
  const Element& GetCell(int y, int x) const { return IsOnMap(y, x) ? map_[Index(y, x)] : Empty(); }
  void RemoveCell(int y, int x) {
    if (IsOnMap(y, x)) map_[Index(y, x)].reset();
  }
  void Clear() {
    for (auto& e : map_)
      e.reset();
  }

 private:
  std::size_t Index(int y, int x) const {
    return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(row_);
  }
  static const Element& Empty() {
    static const Element empty;
    return empty;
  }

  std::vector<Element> map_;
  int row_ = 0;
  int column_ = 0;
};

}  // namespace CorvatApp::Harvest

namespace engine {
template <>
struct FieldTraits<CorvatApp::Harvest::GridFlag> {
  static std::string Name() { return "bool"; }
  static void Read(CorvatApp::Harvest::GridFlag& v, const content::Node& n, LoadContext& ctx) {
    FieldTraits<bool>::Read(v.value, n, ctx);
  }
  static void Copy(CorvatApp::Harvest::GridFlag& d, const CorvatApp::Harvest::GridFlag& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx) { FieldTraits<bool>::Check(n, ctx); }
};
}  // namespace engine
