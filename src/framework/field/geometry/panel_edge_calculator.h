#pragma once
// The edge mask of a cell over one cell grid: a side is open toward a
// neighbour that is missing, frozen, or does not link with the cell's item,
// and an open side opens both of its corners.

#include <optional>

#include "engine/core/math.h"
#include "framework/field/geometry/panel_edge.h"

namespace CorvatApp::Harvest {

class FieldCellDataMap;

class PanelEdgeCalculator {
 public:
  static inline const engine::Vec2i Top{0, 1};
  static inline const engine::Vec2i Right{1, 0};
  static inline const engine::Vec2i Bottom{0, -1};
  static inline const engine::Vec2i Left{-1, 0};
  static inline const engine::Vec2i TopRight{1, 1};
  static inline const engine::Vec2i BottomRight{1, -1};
  static inline const engine::Vec2i BottomLeft{-1, -1};
  static inline const engine::Vec2i TopLeft{-1, 1};

  explicit PanelEdgeCalculator(const FieldCellDataMap& dataMap) : dataMap_(&dataMap) {}

  // None when no cell is at `center`.
  std::optional<PanelEdge> GetEdge(engine::Vec2i center) const;

 private:
  const FieldCellDataMap* dataMap_;
};

}  // namespace CorvatApp::Harvest
