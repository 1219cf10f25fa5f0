#include "framework/gimmicks/register_gimmick_types.h"

#include "engine/content/types.h"
#include "framework/gimmicks/beach/beach_field_gimmick_layer.h"
#include "framework/gimmicks/boar/boar_lane_selecter.h"
#include "framework/gimmicks/bridge/field_gimmick_layer_bridge.h"
#include "framework/gimmicks/drop/field_drop_gimmick.h"
#include "framework/gimmicks/drop/field_drop_shadow_spawner.h"
#include "framework/gimmicks/spawn/gimmick_warning_guide.h"

namespace CorvatApp::Harvest {

void RegisterGimmickTypes() {
  engine::Types::AddComponent<BoarLaneSelecter>("BoarLaneSelecter");
  engine::Types::AddComponent<FieldGimmickLayerBridge>("FieldGimmickLayerBridge");
  engine::Types::AddComponent<BeachFieldGimmickLayer>("BeachFieldGimmickLayer");
  engine::Types::AddComponent<FieldDropGimmick>("FieldDropGimmick");
  engine::Types::AddComponent<FieldDropShadowSpawner>("FieldDropShadowSpawner");
  engine::Types::AddComponent<GimmickWarningGuide>("GimmickWarningGuide");
}

}  // namespace CorvatApp::Harvest
