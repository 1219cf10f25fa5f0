#include "framework/field/area/stage_camera_fitter.h"

#include <algorithm>

#include "engine/content/describe.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "framework/field/data/stage_data.h"
#include "framework/stage/game_stage_holder.h"

namespace CorvatApp::Harvest {

void StageCameraFitter::Describe(engine::Describer<StageCameraFitter>& d) {
  d.Field("authoredFieldSize", &StageCameraFitter::authoredFieldSize);
  d.Field("authoredAspect", &StageCameraFitter::authoredAspect);
  d.Field("nearestScale", &StageCameraFitter::nearestScale);
}

void StageCameraFitter::OnStart() {
  if (GameStageHolder::IsNullInstance()) return;
  if (const StageData* stage = GameStageHolder::Instance()->CurrentStage()) SetUp(*stage);
}

float StageCameraFitter::DistanceScale(const StageData& stageData, float screenAspect) const {
  const float sx = static_cast<float>(stageData.size.x) / std::max(authoredFieldSize.x, 1.0f);
  const float sy = static_cast<float>(stageData.size.y) / std::max(authoredFieldSize.y, 1.0f);
  const bool narrow = screenAspect > 0 && screenAspect < authoredAspect;
  return std::clamp(narrow ? sx : std::max(sx, sy), nearestScale, 1.0f);
}

void StageCameraFitter::SetUp(const StageData& stageData) {
  engine::SceneObject& o = Object();
  if (!captured) {
    authoredPosition = o.LocalPosition();
    captured = true;
  }
  // Where the authored line of sight meets the ground, in the rig's space:
  // the centre of the authored field.
  const engine::Vec3 forward = o.LocalRotation() * engine::Vec3(0, 0, 1);
  if (forward.y > -1e-4f) return;
  const engine::Vec3 target = authoredPosition + forward * (-authoredPosition.y / forward.y);
  const engine::Vec3 cell = StageData::CellSize;
  // The field's own centre, against the authored one in the middle of the fixed grid.
  const engine::Vec2 centre{
      cell.x * (static_cast<float>(stageData.position.x) + static_cast<float>(stageData.size.x) * 0.5f),
      cell.y * (static_cast<float>(stageData.position.y) + static_cast<float>(stageData.size.y) * 0.5f)};
  const engine::Vec2 fixedCentre{cell.x * (static_cast<float>(StageData::FixedStagePosition.x) +
                                           static_cast<float>(StageData::FixedStageSize.x) * 0.5f),
                                 cell.y * (static_cast<float>(StageData::FixedStagePosition.y) +
                                           static_cast<float>(StageData::FixedStageSize.y) * 0.5f)};
  const engine::Vec3 shift{centre.x - fixedCentre.x, 0, centre.y - fixedCentre.y};
  const float aspect = engine::Screen::Height() > 0
                           ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height())
                           : 0.0f;
  o.SetLocalPosition(target + shift + (authoredPosition - target) * DistanceScale(stageData, aspect));
}

}  // namespace CorvatApp::Harvest
