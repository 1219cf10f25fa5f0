/*
 * Hands the picture from one virtual camera to another by raising a camera's priority and later
 * putting back the value stored in OnCreate, so OnCreate has to run before an attach or remove.
 * The follow side also swaps damping and the bounding volume, while the free side moves a target
 * object and changes the brain's blend time for the way back. References that are not set are
 * skipped. Two separate helpers test a world point against the main camera's view and enable one
 * colour grading volume per field type.
 */
#include "framework/worldmap/map_cameras.h"

#include "engine/render/camera.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"

namespace CorvatApp::Harvest {

// RemoveZoomCamera and ResetCameraDamping put these values back. Read after AttachZoomCamera, the
// priority would already be the raised one, and the zoom camera could not be lowered again.
void MapPlayerFollowCameraController::OnCreate() {
  if (auto* zoom = zoomCamera.Get()) zoomCameraPriorityOrigin = zoom->Priority();
  if (auto* follow = followCamera.Get()) followCameraDampingOrigin = follow->Damping();
}

// Both cameras follow the same object, so raising the zoom camera does not change who is framed.
void MapPlayerFollowCameraController::SetFollowTarget(engine::SceneObject& target) {
  if (auto* follow = followCamera.Get()) follow->SetFollow(&target);
  if (auto* zoom = zoomCamera.Get()) zoom->SetFollow(&target);
}

void MapPlayerFollowCameraController::AttachZoomCamera() {
  if (auto* zoom = zoomCamera.Get()) zoom->SetPriority(zoomCameraPriority);
  isAttached = true;
}

void MapPlayerFollowCameraController::RemoveZoomCamera() {
  if (auto* zoom = zoomCamera.Get()) zoom->SetPriority(zoomCameraPriorityOrigin);
  isAttached = false;
}

// With zero damping the follow camera keeps up without lag, until ResetCameraDamping restores the
// stored value.
void MapPlayerFollowCameraController::DisableCameraDamping() {
  if (auto* follow = followCamera.Get()) follow->SetDamping(engine::Vec3(0));
}

void MapPlayerFollowCameraController::ResetCameraDamping() {
  if (auto* follow = followCamera.Get()) follow->SetDamping(followCameraDampingOrigin);
}

// The index counts from 1: with three colliders, 3 picks cameraColliders[2], while 0, negative
// values and 4 return early and keep the present confiner.
void MapPlayerFollowCameraController::ReplaceCollider(int index) {
  if (index <= 0 || index > static_cast<int>(cameraColliders.size())) return;
  if (auto* follow = followCamera.Get()) follow->SetConfiner(cameraColliders[index - 1].Get());
}

void MapPlayerFollowCameraController::Describe(engine::Describer<MapPlayerFollowCameraController>& d) {
  d.Field("followCamera", &MapPlayerFollowCameraController::followCamera).Required();
  d.Field("zoomCamera", &MapPlayerFollowCameraController::zoomCamera).Required();
  d.Field("cameraColliders", &MapPlayerFollowCameraController::cameraColliders);
  d.Field("zoomCameraPriority", &MapPlayerFollowCameraController::zoomCameraPriority);
}

void MapFreeCameraController::Rect::Describe(engine::Describer<Rect>& d) {
  d.Field("x", &Rect::x);
  d.Field("y", &Rect::y);
  d.Field("width", &Rect::width);
  d.Field("height", &Rect::height);
}

void MapFreeCameraController::OnCreate() {
  if (auto* cam = freeCamera.Get()) {
    freeCameraPriorityOrigin = cam->Priority();
    freeCameraConfiner = cam->Confiner();
  }
  if (auto* brain = cameraBrain.Get()) brainBlendTimeOrigin = brain->DefaultBlendTime();
}

void MapFreeCameraController::Attach() {
  if (auto* cam = freeCamera.Get()) cam->SetPriority(freeCameraPriority);
  isAttached = true;
}

// Moves the free camera's target to whatever the live camera follows at the moment of the call, so
// the result depends on which camera is live then. With no live camera, or one that follows
// nothing, the target stays where it is.
void MapFreeCameraController::ResetPosition() {
  engine::SceneObject* target = freeCameraTarget.Get();
  engine::camera::CameraBrain* brain = cameraBrain.Get();
  if (!target || !brain) return;
  engine::camera::VirtualCamera* live = brain->ActiveVirtualCamera();
  if (live && live->Follow()) target->SetPosition(live->Follow()->Position());
}

// The priority is put back even when nothing was attached, but the blend time is touched only
// after an Attach, so a second Detach in a row starts no new timer.
void MapFreeCameraController::Detach() {
  if (auto* cam = freeCamera.Get()) cam->SetPriority(freeCameraPriorityOrigin);
  if (!isAttached) return;
  if (auto* brain = cameraBrain.Get()) brain->SetDefaultBlendTime(freeCameraBlendTime);
  // A timer left from an earlier Detach would otherwise restore the brain's blend time in the
  // middle of this blend.
  blendTimeResetDisposable.Clear();
  // The timer lasts as long as the blend: with the default of 1, the brain has its stored time
  // back after one second. OnDestroy clears it, because the callback uses this object.
  engine::rx::Timer(freeCameraBlendTime).Subscribe(blendTimeResetDisposable, [this] {
    if (auto* brain = cameraBrain.Get()) brain->SetDefaultBlendTime(brainBlendTimeOrigin);
  });
  isAttached = false;
}

// Does at once what Detach's timer would do later, and drops that timer.
void MapFreeCameraController::ResetBrainBlendTime() {
  blendTimeResetDisposable.Clear();
  if (auto* brain = cameraBrain.Get()) brain->SetDefaultBlendTime(brainBlendTimeOrigin);
}

// By default the rate is 1 * 1/60, so a dir.y of 6 raises the target by 0.1. Only x is given
// limits, 0 to 42 by default, through FreeCameraStep. Without a target the result is 0.
float MapFreeCameraController::Move(engine::Vec3 dir) {
  engine::SceneObject* target = freeCameraTarget.Get();
  if (!target) return 0;
  engine::Vec3 p = target->Position();
  const float xMin = freeCameraTargetConfiner.x;
  const float xMax = freeCameraTargetConfiner.x + freeCameraTargetConfiner.width;
  const float rate = freeCameraSpeedScale * freeCameraSpeed;
  const float x = FreeCameraStep(p.x, dir.x, xMin, xMax, rate);
  engine::Vec3 goal = p + dir;
  goal.x = x;
  target->SetPosition(engine::Vec3(x, p.y + (goal.y - p.y) * rate, p.z + (goal.z - p.z) * rate));
  return x - p.x;
}

void MapFreeCameraController::Describe(engine::Describer<MapFreeCameraController>& d) {
  d.Field("freeCamera", &MapFreeCameraController::freeCamera).Required();
  d.Field("cameraBrain", &MapFreeCameraController::cameraBrain).Required();
  d.Field("freeCameraTarget", &MapFreeCameraController::freeCameraTarget).Required();
  d.Field("freeCameraPriority", &MapFreeCameraController::freeCameraPriority);
  d.Field("freeCameraSpeed", &MapFreeCameraController::freeCameraSpeed);
  d.Field("freeCameraBlendTime", &MapFreeCameraController::freeCameraBlendTime);
  d.Field("freeCameraTargetConfiner", &MapFreeCameraController::freeCameraTargetConfiner);
  d.Field("freeCameraSpeedScale", &MapFreeCameraController::freeCameraSpeedScale);
}

bool MapFreeCameraUtility::IsInsideCamera(engine::Vec3 position) {
  engine::Camera* cam = engine::Camera::Main();
  // Without a main camera, points count as visible.
  if (!cam) return true;
  engine::Vec4 rect = cam->PixelRect();
  engine::Vec3 screen = cam->WorldToScreenPoint(position);
  // WorldToScreenPoint counts from the screen's edge, so the viewport's left edge is taken off
  // first: with a viewport starting at 240, screen x 300 becomes 60. Height above or below the
  // view plays no part.
  return IsInsideCameraX(screen.x - rect.x, static_cast<int>(rect.z), static_cast<int>(rect.w));
}

// All volumes go off before one goes on, so two gradings never stay enabled together. Field types
// other than Sky and Underground use the ground volume; if the chosen volume is not set, none is
// on.
void MapPostProcessingSwitcher::SwitchPostProcessVolume(MapFieldType fieldType) {
  for (auto* v : {groundPostProcessing.Get(), skyPostProcessing.Get(), undergroundPostProcessing.Get()})
    if (v) v->SetEnabled(false);
  engine::ColorGradingVolume* on = fieldType == MapFieldType::Sky           ? skyPostProcessing.Get()
                                   : fieldType == MapFieldType::Underground ? undergroundPostProcessing.Get()
                                                                            : groundPostProcessing.Get();
  if (on) on->SetEnabled(true);
}

void MapPostProcessingSwitcher::Describe(engine::Describer<MapPostProcessingSwitcher>& d) {
  d.Field("groundPostProcessing", &MapPostProcessingSwitcher::groundPostProcessing);
  d.Field("skyPostProcessing", &MapPostProcessingSwitcher::skyPostProcessing);
  d.Field("undergroundPostProcessing", &MapPostProcessingSwitcher::undergroundPostProcessing);
}

}  // namespace CorvatApp::Harvest
