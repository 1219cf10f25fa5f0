#pragma once
// Stage authoring aids shown in development scenes: the grid a stage's tile
// maps are laid over, and the drawer of its cell lines above the field.

#include <utility>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/render/drawing_component.h"
#include "engine/render/ground_lines.h"
#include "engine/scene/ref.h"

namespace CorvatApp::Harvest {

// The cell grid of the stage's tile maps: the world size of one cell.
class Grid : public engine::Component {
 public:
  engine::Vec2 cellSize{0.5f, 0.5f};

  static void Describe(engine::Describer<Grid>& d) { d.Field("cellSize", &Grid::cellSize); }
};

// Draws the fixed stage grid in black, five units above the drawer, while
// `isDrawGizmos` is on: one line per row and column border of the 16 x 12
// fixed grid around the field's centre.
class StageGridDrawer : public engine::DrawingComponent {
 public:
  using Line = std::pair<engine::Vec3, engine::Vec3>;

  bool isDrawGizmos = true;
  engine::Ref<Grid> grid;

  // The row borders first (bottom to top), then the column borders (left to right).
  static std::vector<Line> GridLines(engine::Vec3 position, engine::Vec2 cellSize);

  StageGridDrawer() : DrawingComponent(Builds::Every) {}
  void DrawInCamera(engine::Renderer& renderer, const engine::Camera& camera) override;

  static void Describe(engine::Describer<StageGridDrawer>& d);

 private:
  engine::GroundLines lines_;
};

void RegisterAuthoringTypes();

}  // namespace CorvatApp::Harvest
