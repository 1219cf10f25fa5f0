#include "framework/gimmicks/register_gimmick_types.h"

#include "engine/content/types.h"
#include "framework/gimmicks/boar/boar_lane_selecter.h"

namespace CorvatApp::Harvest {

void RegisterGimmickTypes() {
  engine::Types::AddComponent<BoarLaneSelecter>("BoarLaneSelecter");
}

}  // namespace CorvatApp::Harvest
