#include "framework/gimmicks/register_gimmick_types.h"

#include "engine/content/types.h"
#include "framework/gimmicks/boar/boar_lane_selecter.h"
#include "framework/gimmicks/bridge/field_gimmick_layer_bridge.h"
#include "framework/gimmicks/drop/field_drop_gimmick.h"
#include "framework/gimmicks/drop/field_drop_shadow_spawner.h"
#include "framework/gimmicks/sky/field_snowflake_layer.h"
#include "framework/gimmicks/sky/sky_field_gimmick_layer.h"
#include "framework/gimmicks/sky/snowflake_gimmick_spawner.h"
#include "framework/gimmicks/spawn/gimmick_warning_guide.h"

namespace CorvatApp::Harvest {

void RegisterGimmickTypes() {
  engine::Types::AddComponent<BoarLaneSelecter>("BoarLaneSelecter");
  engine::Types::AddComponent<FieldGimmickLayerBridge>("FieldGimmickLayerBridge");
  engine::Types::AddComponent<FieldDropGimmick>("FieldDropGimmick");
  engine::Types::AddComponent<FieldDropShadowSpawner>("FieldDropShadowSpawner");
  engine::Types::AddComponent<GimmickWarningGuide>("GimmickWarningGuide");
  engine::Types::AddComponent<FieldSnowflakeLayer>("FieldSnowflakeLayer");
  engine::Types::AddComponent<FieldSnowGameObject>("FieldSnowGameObject");
  engine::Types::AddComponent<DefrostProcApplyer>("DefrostProcApplyer");
  engine::Types::AddComponent<SnowflakeGimmickSpawner>("SnowflakeGimmickSpawner");
  engine::Types::AddComponent<SkyFieldGimmickLayer>("SkyFieldGimmickLayer");
}

}  // namespace CorvatApp::Harvest
