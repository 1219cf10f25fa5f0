/*
 * Builds the border lines of the fixed stage grid and draws them for cameras that see the drawer's
 * layer. DrawInCamera checks its conditions, refills the kept line list from GridLines and draws
 * it, so a moved drawer or a changed cell size shows at the next draw.
 */
#include "framework/authoring/stage_grid_drawer.h"

#include <cmath>

#include "engine/content/types.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "framework/field/data/stage_data.h"

namespace CorvatApp::Harvest {

namespace {

constexpr float kGridHeight = 5.0f;
// World width of a drawn line: thin, but wide enough to stay a pixel at the field camera's distance.
constexpr float kLineWidth = 0.02f;
constexpr std::uint32_t kBlack = 0xff000000u;

}  // namespace

void StageGridDrawer::Describe(engine::Describer<StageGridDrawer>& d) {
  d.Field("isDrawGizmos", &StageGridDrawer::isDrawGizmos);
  d.Field("grid", &StageGridDrawer::grid).Required();
}

// Cell x runs along world x and cell y along world z. Just the drawer's position enters, so
// turning or scaling it leaves the lines as they are.
std::vector<StageGridDrawer::Line> StageGridDrawer::GridLines(engine::Vec3 position, engine::Vec2 cellSize) {
  const engine::Vec3i start = StageData::FixedStagePosition;
  const engine::Vec3i size = StageData::FixedStageSize;
  const engine::Vec3 origin =
      engine::Vec3(cellSize.x * static_cast<float>(start.x), kGridHeight, cellSize.y * static_cast<float>(start.y)) +
      position;
  // Each line spans the whole grid, so that it meets the borders at any cell size.
  const float width = cellSize.x * static_cast<float>(size.x);
  const float depth = cellSize.y * static_cast<float>(size.y);
  std::vector<Line> lines;
  // One more line than cells in each direction closes the far border: 16 x 12 cells take 17 + 13 =
  // 30 lines, and cells of 0.5 make them 8 and 6 units long.
  lines.reserve(static_cast<std::size_t>(size.x) + static_cast<std::size_t>(size.y) + 2);
  for (int i = 0; i <= size.y; ++i) {
    const float z = origin.z + cellSize.y * static_cast<float>(i);
    lines.push_back({{origin.x, origin.y, z}, {origin.x + width, origin.y, z}});
  }
  for (int i = 0; i <= size.x; ++i) {
    const float x = origin.x + cellSize.x * static_cast<float>(i);
    lines.push_back({{x, origin.y, origin.z}, {x, origin.y, origin.z + depth}});
  }
  return lines;
}

void StageGridDrawer::DrawInCamera(engine::Renderer& renderer, const engine::Camera& camera) {
  if (!isDrawGizmos || !grid || !IsActiveAndEnabled() || !camera.Sees(Object().Layer())) return;
  // Emptied first, because the list outlives the call and would otherwise grow with each camera
  // drawn.
  lines_.Clear();
  for (const Line& line : GridLines(Object().Position(), grid->cellSize))
    lines_.Line(line.first, line.second, kLineWidth, kBlack);
  lines_.Draw(renderer, camera);
}

void RegisterAuthoringTypes() {
  engine::Types::AddComponent<Grid>("Grid");
  engine::Types::AddComponent<StageGridDrawer>("StageGridDrawer");
}

}  // namespace CorvatApp::Harvest
