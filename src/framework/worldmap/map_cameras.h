#pragma once
// The world map's cameras: the follow camera that frames the avatar inside
// the bounding volume of its map with the zoom camera for confirming, the
// free camera slid sideways over the first map, the test whether a point lies
// in the visible 16:9 part of the screen, and the colour grading per field type.

#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/camera/confiner_volume.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/describe.h"
#include "engine/render/color_grading_volume.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "framework/worldmap/map_rules.h"

namespace CorvatApp::Harvest {

class MapPlayerFollowCameraController : public engine::Component {
 public:
  engine::Ref<engine::camera::VirtualCamera> followCamera;
  engine::Ref<engine::camera::VirtualCamera> zoomCamera;
  std::vector<engine::Ref<engine::camera::ConfinerVolume>> cameraColliders;
  int zoomCameraPriority = 20;

  bool IsAttached() const { return isAttached; }
  void SetFollowTarget(engine::SceneObject& target);
  void AttachZoomCamera();
  void RemoveZoomCamera();
  void DisableCameraDamping();
  void ResetCameraDamping();
  void ReplaceCollider(int index);

  void OnCreate() override;
  static void Describe(engine::Describer<MapPlayerFollowCameraController>& d);

 private:
  int zoomCameraPriorityOrigin = 0;
  engine::Vec3 followCameraDampingOrigin{0};
  bool isAttached = false;
};

class MapFreeCameraController : public engine::Component {
 public:
  struct Rect {
    float x = 0, y = 0, width = 42, height = 0;
    static void Describe(engine::Describer<Rect>& d);
  };

  engine::Ref<engine::camera::VirtualCamera> freeCamera;
  engine::Ref<engine::camera::CameraBrain> cameraBrain;
  engine::Ref<engine::SceneObject> freeCameraTarget;
  int freeCameraPriority = 20;
  float freeCameraSpeed = 1;
  float freeCameraBlendTime = 1;
  Rect freeCameraTargetConfiner;
  float freeCameraSpeedScale = 1.0f / 60.0f;

  bool IsAttached() const { return isAttached; }
  void Attach();
  void Detach();
  void ResetPosition();
  void ResetBrainBlendTime();
  // Slides the target by a share of dir; the x distance it moved.
  float Move(engine::Vec3 dir);

  void OnCreate() override;
  void OnDestroy() override { blendTimeResetDisposable.Clear(); }
  static void Describe(engine::Describer<MapFreeCameraController>& d);

 private:
  int freeCameraPriorityOrigin = 0;
  float brainBlendTimeOrigin = 0;
  engine::Ref<engine::camera::ConfinerVolume> freeCameraConfiner;
  engine::rx::Disposables blendTimeResetDisposable{this};
  bool isAttached = false;
};

class MapFreeCameraUtility {
 public:
  static constexpr int width = 1920;
  static constexpr int height = 1080;
  static constexpr float TargetAspect = static_cast<float>(width) / height;
  // Whether the point's screen x lies inside the 16:9 part of the main camera's view.
  static bool IsInsideCamera(engine::Vec3 position);
};

class MapPostProcessingSwitcher : public engine::Component {
 public:
  engine::Ref<engine::ColorGradingVolume> groundPostProcessing;
  engine::Ref<engine::ColorGradingVolume> skyPostProcessing;
  engine::Ref<engine::ColorGradingVolume> undergroundPostProcessing;

  void SwitchPostProcessVolume(MapFieldType fieldType);
  static void Describe(engine::Describer<MapPostProcessingSwitcher>& d);
};

}  // namespace CorvatApp::Harvest
