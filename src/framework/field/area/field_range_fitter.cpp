#include "framework/field/area/field_range_fitter.h"

#include "framework/field/data/stage_data.h"
#include "framework/stage/game_stage_holder.h"

namespace CorvatApp::Harvest {
namespace {

// Moves `fence` along one world axis (0 x, 2 z), keeping the others.
void PlaceFence(const engine::Ref<engine::SceneObject>& fence, int axis, float value) {
  engine::SceneObject* o = fence.Get();
  if (!o) return;
  engine::Vec3 p = o->Position();
  p[axis] = value;
  o->SetPosition(p);
}

}  // namespace

void FieldRangeFitter::Describe(engine::Describer<FieldRangeFitter>& d) {
  d.Field("leftFence", &FieldRangeFitter::leftFence).Required();
  d.Field("rightFence", &FieldRangeFitter::rightFence).Required();
  d.Field("frontFence", &FieldRangeFitter::frontFence).Required();
  d.Field("backFence", &FieldRangeFitter::backFence).Required();
  d.Field("fenceSpace", &FieldRangeFitter::fenceSpace);
}

void FieldRangeFitter::OnStart() {
  if (GameStageHolder::IsNullInstance()) return;
  if (const StageData* stage = GameStageHolder::Instance()->CurrentStage()) SetUp(*stage);
}

void FieldRangeFitter::SetUp(const StageData& stageData) {
  const engine::Vec3 cell = StageData::CellSize;
  const auto px = static_cast<float>(stageData.position.x), py = static_cast<float>(stageData.position.y);
  const auto sx = static_cast<float>(stageData.size.x), sy = static_cast<float>(stageData.size.y);
  PlaceFence(leftFence, 0, cell.x * px - fenceSpace);
  PlaceFence(rightFence, 0, cell.x * (px + sx) + fenceSpace);
  PlaceFence(frontFence, 2, cell.y * py - fenceSpace);
  PlaceFence(backFence, 2, cell.y * (py + sy) + fenceSpace);
}

}  // namespace CorvatApp::Harvest
