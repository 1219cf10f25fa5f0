/*
 * Finds a field point in two steps: the camera gives the world point at its far clip, then
 * CameraUtility crosses the line to it with the plane at rayHitHeight.
 */
#include "framework/players/touch/touch_position_converter.h"

#include "engine/render/camera.h"
#include "framework/camera/camera_helpers.h"

namespace CorvatApp::Harvest {

engine::Vec3 TouchPositionConverter::ScreenPosToWorldPosition(const engine::Camera& camera, engine::Vec2 screenPos,
                                                              float rayHitHeight) const {
  const engine::Vec3 far = camera.ScreenToWorldPoint(engine::Vec3(screenPos.x, screenPos.y, camera.farClip));
  return CameraUtility::GetCamFwdCrossGroundPosition(camera, far, rayHitHeight);
}

}  // namespace CorvatApp::Harvest
