#include "framework/field/area/register_area_types.h"

#include "engine/content/types.h"
#include "framework/field/area/field_playable_area.h"
#include "framework/field/area/field_player_location.h"
#include "framework/field/area/field_range_fitter.h"
#include "framework/field/area/stage_camera_fitter.h"

namespace CorvatApp::Harvest {

void RegisterAreaTypes() {
  using engine::Types;
  Types::AddComponent<FieldPlayableArea>("FieldPlayableArea");
  Types::AddComponent<FieldPlayerLocation>("FieldPlayerLocation");
  Types::AddComponent<FieldPlayerLocationHolder>("FieldPlayerLocationHolder");
  Types::AddComponent<FieldRangeFitter>("FieldRangeFitter");
  Types::AddComponent<StageCameraFitter>("StageCameraFitter");
}

}  // namespace CorvatApp::Harvest
