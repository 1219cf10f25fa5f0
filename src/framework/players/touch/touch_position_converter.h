#pragma once
// Screen positions to the field: the point where the line from a camera
// through a screen position meets a horizontal plane, the ground by default.

#include "engine/core/math.h"

namespace engine {
class Camera;
}

namespace CorvatApp::Harvest {

class TouchPositionConverter {
 public:
  // The height of the ground plane.
  static constexpr float RayHitHeight = 0;

  engine::Vec3 GetFieldPos(const engine::Camera& camera, engine::Vec2 screenPos) const {
    return ScreenPosToWorldPosition(camera, screenPos, RayHitHeight);
  }
  // Through the camera's world point under the screen position at its far clip.
  engine::Vec3 ScreenPosToWorldPosition(const engine::Camera& camera, engine::Vec2 screenPos, float rayHitHeight) const;
};

}  // namespace CorvatApp::Harvest
