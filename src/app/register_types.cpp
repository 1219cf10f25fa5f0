#include "app/register_types.h"

#include "engine/anim/register_anim_types.h"
#include "engine/audio/register_audio_types.h"
#include "engine/content/types.h"
#include "engine/input/input_config.h"
#include "engine/physics/physics.h"
#include "engine/render/register_render_types.h"
#include "engine/text/text_types.h"
#include "engine/ui/register_ui_types.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/register_field_types.h"
#include "framework/gimmicks/boar/boar_lane_selecter.h"
#include "framework/register_framework_types.h"
#include "framework/stage/register_stage_types.h"
#include "framework/text/register_locale_types.h"

namespace app {

void RegisterTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterUiTypes();
  engine::RegisterTextTypes();
  engine::RegisterInputTypes();
  engine::RegisterPhysicsTypes();
  CorvatApp::Harvest::RegisterFieldTypes();
  engine::Types::AddAsset<CorvatApp::Harvest::StageDataList>("StageDataList");
  engine::Types::AddComponent<CorvatApp::Harvest::BoarLaneSelecter>("BoarLaneSelecter");
  engine::RegisterRenderTypes();
  engine::RegisterAudioTypes();
  engine::RegisterAnimTypes();
  CorvatApp::RegisterFrameworkTypes();
  CorvatApp::RegisterLocaleTypes();
  CorvatApp::Harvest::RegisterStageTypes();
}

}  // namespace app
