#include "framework/gimmicks/register_gimmick_types.h"

#include "engine/content/types.h"
#include "framework/gimmicks/boar/boar_lane_selecter.h"
#include "framework/gimmicks/bridge/field_gimmick_layer_bridge.h"

namespace CorvatApp::Harvest {

void RegisterGimmickTypes() {
  engine::Types::AddComponent<BoarLaneSelecter>("BoarLaneSelecter");
  engine::Types::AddComponent<FieldGimmickLayerBridge>("FieldGimmickLayerBridge");
}

}  // namespace CorvatApp::Harvest
