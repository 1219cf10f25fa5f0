/*
 * Registers the hint bar's components and its image list asset under fixed string names.
 */
#include "framework/menu/navi/register_navi_types.h"

#include "engine/content/types.h"
#include "framework/menu/navi/navi_button_image_repository.h"
#include "framework/menu/navi/navi_frame.h"
#include "framework/menu/navi/navi_frame_manager.h"

namespace CorvatApp {

void RegisterNaviTypes() {
  using engine::Types;
  // The names are literals of their own, so renaming a class does not change them.
  Types::AddComponent<NaviFrameManager>("NaviFrameManager");
  Types::AddComponent<NaviFrame>("NaviFrame");
  Types::AddComponent<NaviButtonImageRepository>("NaviButtonImageRepository");
  Types::AddAsset<NaviButtonImageListData>("NaviButtonImageListData");
}

}  // namespace CorvatApp
