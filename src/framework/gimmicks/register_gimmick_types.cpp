/*
 * Enters the gimmick components of the stages into the engine's type table, each under a string
 * equal to its class name. The function keeps no state of its own and is one flat list of calls,
 * grouped roughly by stage theme.
 */
#include "framework/gimmicks/register_gimmick_types.h"

#include "engine/content/types.h"
#include "framework/gimmicks/beach/beach_field_gimmick_layer.h"
#include "framework/gimmicks/boar/boar_gimmick_spawner.h"
#include "framework/gimmicks/boar/boar_lane_selecter.h"
#include "framework/gimmicks/boar/farm_field_gimmick_layer.h"
#include "framework/gimmicks/boar/field_gimmick_boar.h"
#include "framework/gimmicks/bridge/field_gimmick_layer_bridge.h"
#include "framework/gimmicks/drop/field_drop_gimmick.h"
#include "framework/gimmicks/drop/field_drop_shadow_spawner.h"
#include "framework/gimmicks/lava/field_gimmick_lava.h"
#include "framework/gimmicks/lava/field_gimmick_lava_effect.h"
#include "framework/gimmicks/sky/field_snowflake_layer.h"
#include "framework/gimmicks/sky/sky_field_gimmick_layer.h"
#include "framework/gimmicks/sky/snowflake_gimmick_spawner.h"
#include "framework/gimmicks/spawn/gimmick_warning_guide.h"
#include "framework/gimmicks/underground/underground_field_gimmick_layer.h"

namespace CorvatApp::Harvest {

// A new gimmick component needs its header above and a line here. The string is the name authored
// content refers to, so renaming a class must not silently change it.
void RegisterGimmickTypes() {
  engine::Types::AddComponent<BoarGimmickSpawner>("BoarGimmickSpawner");
  engine::Types::AddComponent<BoarLaneSelecter>("BoarLaneSelecter");
  engine::Types::AddComponent<FarmFieldGimmickLayer>("FarmFieldGimmickLayer");
  engine::Types::AddComponent<FieldGimmickBoar>("FieldGimmickBoar");
  engine::Types::AddComponent<FieldGimmickLayerBridge>("FieldGimmickLayerBridge");
  engine::Types::AddComponent<BeachFieldGimmickLayer>("BeachFieldGimmickLayer");
  engine::Types::AddComponent<FieldDropGimmick>("FieldDropGimmick");
  engine::Types::AddComponent<FieldDropShadowSpawner>("FieldDropShadowSpawner");
  engine::Types::AddComponent<GimmickWarningGuide>("GimmickWarningGuide");
  engine::Types::AddComponent<FieldGimmickLava>("FieldGimmickLava");
  engine::Types::AddComponent<FieldGimmickLavaGround>("FieldGimmickLavaGround");
  engine::Types::AddComponent<FieldGimmickLavaGroundCollision>("FieldGimmickLavaGroundCollision");
  // SpawnEffectArea looks for this component on the object it makes from a pool prefab and
  // destroys that object when it is absent.
  engine::Types::AddComponent<FieldGimmickLavaEffect>("FieldGimmickLavaEffect");
  engine::Types::AddComponent<FieldGimmickLavaEffectSpawner>("FieldGimmickLavaEffectSpawner");
  engine::Types::AddComponent<UndergroundFieldGimmickLayer>("UndergroundFieldGimmickLayer");
  engine::Types::AddComponent<FieldSnowflakeLayer>("FieldSnowflakeLayer");
  // This type and DefrostProcApplyer are declared in the snowflake layer's header, which is why
  // they have no include of their own.
  engine::Types::AddComponent<FieldSnowGameObject>("FieldSnowGameObject");
  engine::Types::AddComponent<DefrostProcApplyer>("DefrostProcApplyer");
  engine::Types::AddComponent<SnowflakeGimmickSpawner>("SnowflakeGimmickSpawner");
  engine::Types::AddComponent<SkyFieldGimmickLayer>("SkyFieldGimmickLayer");
}

}  // namespace CorvatApp::Harvest
