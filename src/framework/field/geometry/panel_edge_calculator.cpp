/*
 * Builds a cell's edge mask by probing its eight neighbours in the grid and merging what each open
 * one contributes. A cell linked on all sides yields PanelEdge::None, which is a different answer
 * from the empty optional for no cell.
 */
#include "framework/field/geometry/panel_edge_calculator.h"

#include <array>

#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/items/item_data_utility.h"

namespace CorvatApp::Harvest {

std::optional<PanelEdge> PanelEdgeCalculator::GetEdge(engine::Vec2i center) const {
  const FieldCellPtr& cell = dataMap_->GetCell(center.y, center.x);
  if (!cell) return std::nullopt;
  struct Probe {
    engine::Vec2i offset;
    PanelEdge opens;
  };
  using E = PanelEdge;
  // A corner opens through either adjoining side or through its own diagonal. If only the top is
  // open the mask is 1 + 16 + 128 = 145; if only the top-right diagonal is, it is 16.
  const std::array<Probe, 8> probes{{
      {Top, E::Top | E::TopRight | E::TopLeft},
      {Right, E::Right | E::TopRight | E::BottomRight},
      {Bottom, E::Bottom | E::BottomRight | E::BottomLeft},
      {Left, E::Left | E::BottomLeft | E::TopLeft},
      {TopRight, E::TopRight},
      {BottomRight, E::BottomRight},
      {BottomLeft, E::BottomLeft},
      {TopLeft, E::TopLeft},
  }};
  PanelEdge edge = PanelEdge::None;
  for (const auto& p : probes) {
    const engine::Vec2i n = center + p.offset;
    const FieldCellPtr& other = dataMap_->GetCell(n.y, n.x);
    const bool open =
        !other || other->IsOnFreeze() || !ItemDataUtility::IsLinkable(cell->ItemData(), other->ItemData());
    if (open) edge |= p.opens;
  }
  return edge;
}

}  // namespace CorvatApp::Harvest
