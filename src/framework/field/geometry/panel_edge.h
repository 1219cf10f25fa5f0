#pragma once
// The open sides and corners of a cell's panel. Top is +y (world +z), Right is +x.

#include <cstdint>

namespace CorvatApp::Harvest {

enum class PanelEdge : std::int32_t {
  None = 0,
  Top = 1,
  Right = 2,
  Bottom = 4,
  Left = 8,
  TopRight = 16,
  BottomRight = 32,
  BottomLeft = 64,
  TopLeft = 128,
};

constexpr PanelEdge operator|(PanelEdge a, PanelEdge b) {
  return static_cast<PanelEdge>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr PanelEdge operator&(PanelEdge a, PanelEdge b) {
  return static_cast<PanelEdge>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr PanelEdge& operator|=(PanelEdge& a, PanelEdge b) {
  return a = a | b;
}
constexpr bool HasEdge(PanelEdge mask, PanelEdge edge) {
  return (mask & edge) == edge;
}

}  // namespace CorvatApp::Harvest
