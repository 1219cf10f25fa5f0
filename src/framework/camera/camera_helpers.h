#pragma once
// Helpers for the game's 16:9 views on narrower screens, and small scene
// components around cameras: a tinted full-view board, billboards, objects
// that follow a target, and an invisible element that only catches clicks.

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace engine::camera {
class VirtualCamera;
}

namespace CorvatApp {

namespace CameraUtility {
// Where the line from the camera through `worldFarPos` meets the plane y = rayHitHeight.
engine::Vec3 GetCamFwdCrossGroundPosition(const engine::Camera& camera, engine::Vec3 worldFarPos, float rayHitHeight);
// The same along the camera's forward axis, out to its far clip.
engine::Vec3 GetCamFwdCrossGroundPosition(const engine::Camera& camera, float rayHitHeight);
}  // namespace CameraUtility

// The vertical field of view that keeps the horizontal extent of a view of
// `targetAspect` on a view of `aspect`.
float WidenedFieldOfView(float fieldOfView, float targetAspect, float aspect);

// Keeps the authored horizontal view of an ordinary camera on a screen
// narrower than the target: letterboxes an orthographic camera, widens a
// perspective one.
class CameraRectSolver : public engine::Component {
 public:
  float width = 1920;
  float height = 1080;
  float TargetAspect() const { return width / height; }
  bool IsPortrait(const engine::Camera& camera) const;

  void OnStart() override;
  static void Describe(engine::Describer<CameraRectSolver>& d);
};

// The same for a virtual camera: its lens is widened from the authored field
// of view whenever the lens's aspect changes.
class VirtualCameraFOVSolver : public engine::Component {
 public:
  float width = 1920;
  float height = 1080;
  float TargetAspect() const { return width / height; }
  bool IsPortrait() const;

  void OnStart() override;
  static void Describe(engine::Describer<VirtualCameraFOVSolver>& d);

 private:
  engine::rx::Disposables disposables_{this};
};

// A tinted sprite over the whole view, faded in and out (fever mode tints the stage).
class ColorGradingBoard : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> sr;
  float defaultAlpha = 0.5f;
  engine::tween::Tween tweener;

  void ExecuteColorGrading(float weightTo, float duration);
  void ClearTween();

  void OnCreate() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<ColorGradingBoard>& d);
};

// Keeps facing the main camera.
class BillBoard : public engine::Component {
 public:
  bool isUseAdditionalRotate = true;
  bool isLookOnStart = true;
  engine::Vec3 additionalRotateEuler{0, -180, 0};
  engine::Ref<engine::Camera> mainCamera;

  engine::Vec3 AdditionalRotate() const { return additionalRotateEuler; }
  // Points the forward axis at the main camera, then turns by `additionalEuler` about its own axes.
  void Look(engine::Vec3 additionalEuler, bool useAdditionalRotate);

  void OnStart() override;
  void OnUpdate() override;
  static void Describe(engine::Describer<BillBoard>& d);

 private:
  bool looking_ = false;
};

// Keeps the offset to its target that it had when it was set up.
class FollowCamera : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;

  void SetTarget(engine::SceneObject* newTarget);

  void OnStart() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<FollowCamera>& d);

 private:
  void SetUp();
  engine::rx::Disposables disposables_{this};
};

// Draws nothing and catches pointer rays.
class ClickDetector : public engine::ui::Graphic {
 public:
  static void Describe(engine::Describer<ClickDetector>& d) { engine::ui::Graphic::Describe(d); }
};

}  // namespace CorvatApp
