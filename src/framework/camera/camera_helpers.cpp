/*
 * Fits authored views to narrower screens and drives small components that face or follow
 * something. The two solvers decide at start and do nothing if the screen is at least as wide as
 * the target; perspective angles go through WidenedFieldOfView, and the virtual camera's is set
 * again on later aspect changes. Work done per frame reaches other objects through refs and checks
 * them for null each time, since they can go away in between.
 */
#include "framework/camera/camera_helpers.h"

#include <cmath>

#include "engine/camera/virtual_camera.h"
#include "engine/render/screen.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"

namespace CorvatApp {
namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

float ScreenAspect() {
  int h = engine::Screen::Height();
  return h > 0 ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(h) : 0.0f;
}

}  // namespace

// Scales the step from the camera to the far point by the share of its drop that reaches the
// plane: from height 10 towards -90, height 0 is met at 10 / 100 = 0.1 of the way. The share is
// not clamped, so a plane above a camera looking down gives a point behind it.
engine::Vec3 CameraUtility::GetCamFwdCrossGroundPosition(const engine::Camera& camera, engine::Vec3 worldFarPos,
                                                         float rayHitHeight) {
  const engine::Vec3 p = camera.Object().Position();
  // A level ray never reaches the ground plane: its far point is as far as it goes.
  if (std::abs(p.y - worldFarPos.y) < 1e-6f) return worldFarPos;
  return p + (worldFarPos - p) * ((p.y - rayHitHeight) / (p.y - worldFarPos.y));
}

engine::Vec3 CameraUtility::GetCamFwdCrossGroundPosition(const engine::Camera& camera, float rayHitHeight) {
  const engine::SceneObject& o = camera.Object();
  return GetCamFwdCrossGroundPosition(camera, o.Position() + glm::normalize(o.Forward()) * camera.farClip,
                                      rayHitHeight);
}

// The view's width goes with tan(fov / 2) * aspect, so the tangent is scaled, not the angle: 60
// degrees made for 16:9 becomes about 75.2 on 4:3.
float WidenedFieldOfView(float fieldOfView, float targetAspect, float aspect) {
  return 2.0f * std::atan(std::tan(fieldOfView * 0.5f * kDegToRad) * targetAspect / aspect) * kRadToDeg;
}

// ---------------------------------------------------------------------------

void CameraRectSolver::Describe(engine::Describer<CameraRectSolver>& d) {
  d.Field("width", &CameraRectSolver::width);
  d.Field("height", &CameraRectSolver::height);
}

bool CameraRectSolver::IsPortrait(const engine::Camera&) const {
  return TargetAspect() > ScreenAspect();
}

void CameraRectSolver::OnStart() {
  auto* camera = Object().GetComponent<engine::Camera>();
  const float s = ScreenAspect();
  if (!camera || s <= 0 || TargetAspect() <= s) return;
  if (camera->orthographic) {
    // On a 4:3 screen with a 16:9 target h is 0.75 and y becomes 0.125, which leaves equal bars
    // above and below.
    const float h = s / TargetAspect();
    camera->viewportRect.w = h;
    camera->viewportRect.y = (1 - h) / 2;
  } else {
    // Overwrites the authored angle, so running this a second time would widen it twice.
    camera->fieldOfView = WidenedFieldOfView(camera->fieldOfView, TargetAspect(), camera->Aspect());
  }
}

// ---------------------------------------------------------------------------

void VirtualCameraFOVSolver::Describe(engine::Describer<VirtualCameraFOVSolver>& d) {
  d.Field("width", &VirtualCameraFOVSolver::width);
  d.Field("height", &VirtualCameraFOVSolver::height);
}

bool VirtualCameraFOVSolver::IsPortrait() const {
  return TargetAspect() > ScreenAspect();
}

void VirtualCameraFOVSolver::OnStart() {
  auto* vcam = Object().GetComponent<engine::camera::VirtualCamera>();
  const float s = ScreenAspect();
  if (!vcam || s <= 0 || TargetAspect() <= s) return;
  // Kept from the start, so that repeated aspect changes widen the authored angle and not the last
  // result.
  const float authored = vcam->FieldOfView();
  // Shared, so that the callback can remember the last aspect between updates; the lens is first
  // set when its aspect differs from this one.
  auto aspect = std::make_shared<float>(vcam->LensAspect());
  engine::Ref<engine::camera::VirtualCamera> ref = vcam;
  engine::rx::EveryUpdate().Subscribe(disposables_, [this, ref, authored, aspect](const engine::rx::Unit&) {
    engine::camera::VirtualCamera* cam = ref.Get();
    if (!cam || cam->LensAspect() == *aspect) return;
    // On the world x axis the lens has no settled aspect yet.
    const engine::Vec3 p = cam->Object().Position();
    // Returns before the new aspect is stored, so the next update tries again.
    if (glm::length(p - engine::Vec3(p.x, 0, 0)) < 1e-5f) return;
    *aspect = cam->LensAspect();
    cam->SetFieldOfView(WidenedFieldOfView(authored, TargetAspect(), *aspect));
  });
}

// ---------------------------------------------------------------------------

void ColorGradingBoard::Describe(engine::Describer<ColorGradingBoard>& d) {
  d.Field("sr", &ColorGradingBoard::sr);
  d.Field("defaultAlpha", &ColorGradingBoard::defaultAlpha);
}

void ColorGradingBoard::OnCreate() {
  if (auto* r = sr.Get()) {
    // Must be read before the alpha is set to 0 below, as the fades are scaled by it. It replaces
    // whatever value the field was given.
    defaultAlpha = r->GetColor().a;
    r->SetEnabled(false);
    // Hidden at no weight, so that the first fade in starts from nothing as
    // every later one does, not from the authored alpha.
    engine::Color c = r->GetColor();
    c.a = 0;
    r->SetColor(c);
  }
}

void ColorGradingBoard::OnDestroy() {
  ClearTween();
}

void ColorGradingBoard::ClearTween() {
  if (tweener.IsActive()) tweener.Kill(false);
  tweener = engine::tween::Tween();
}

void ColorGradingBoard::ExecuteColorGrading(float weightTo, float duration) {
  // Two running tweens would both write the alpha. The new one starts from the alpha reached so
  // far, so an interrupted fade goes on without a jump.
  ClearTween();
  engine::SpriteRenderer* r = sr.Get();
  if (!r) return;
  r->SetEnabled(true);
  engine::Ref<engine::SpriteRenderer> ref = r;
  tweener = engine::tween::To(
                r, [ref] { return ref ? ref.Get()->GetColor().a : 0.0f; },
                [ref](float a) {
                  if (auto* s = ref.Get()) {
                    engine::Color c = s->GetColor();
                    c.a = a;
                    s->SetColor(c);
                  }
                },
                defaultAlpha * weightTo, duration)
                .SetOwner(this)
                .OnComplete([ref, weightTo] {
                  // After a fade to weight 0 the sprite is disabled; the next call enables it
                  // again before its fade.
                  if (auto* s = ref.Get()) s->SetEnabled(weightTo > 0);
                });
}

// ---------------------------------------------------------------------------

void BillBoard::Describe(engine::Describer<BillBoard>& d) {
  d.Field("isUseAdditionalRotate", &BillBoard::isUseAdditionalRotate);
  d.Field("isLookOnStart", &BillBoard::isLookOnStart);
  d.Field("additionalRotateEuler", &BillBoard::additionalRotateEuler);
}

void BillBoard::Look(engine::Vec3 additionalEuler, bool useAdditionalRotate) {
  if (!mainCamera) mainCamera = engine::Camera::Main();
  engine::Camera* camera = mainCamera.Get();
  if (!camera) return;
  engine::Vec3 dir = camera->Object().Position() - Object().Position();
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // Straight above or below, "up" cannot be world up.
  engine::Vec3 up = std::abs(dir.y) > 0.9999f ? engine::Vec3(0, 0, 1) : engine::Vec3(0, 1, 0);
  engine::Quat q = glm::quatLookAtLH(dir, up);
  // With the default turn of -180 about y, the forward axis ends up pointing away from the camera.
  if (useAdditionalRotate) q = q * engine::EulerToQuat(additionalEuler);
  Object().SetRotation(q);
}

void BillBoard::OnStart() {
  looking_ = isLookOnStart;
}

void BillBoard::OnUpdate() {
  if (looking_) Look(additionalRotateEuler, isUseAdditionalRotate);
}

// ---------------------------------------------------------------------------

void FollowCamera::Describe(engine::Describer<FollowCamera>& d) {
  d.Field("target", &FollowCamera::target);
}

void FollowCamera::OnStart() {
  SetUp();
}

void FollowCamera::OnDestroy() {
  disposables_.Clear();
}

// The old subscription goes first, or two of them would write the position each update, and the
// target is set before SetUp measures the offset to it. Passing null stops the following.
void FollowCamera::SetTarget(engine::SceneObject* newTarget) {
  disposables_.Clear();
  target = newTarget;
  SetUp();
}

void FollowCamera::SetUp() {
  engine::SceneObject* t = target.Get();
  if (!t) return;
  // Measured once: from (0, 5, -10) with the target at the origin, a target moving to (3, 0, 0)
  // takes this object to (3, 5, -10).
  const engine::Vec3 offset = Object().Position() - t->Position();
  engine::rx::EveryUpdate().Subscribe(disposables_, [this, offset](const engine::rx::Unit&) {
    if (engine::SceneObject* t = target.Get()) Object().SetPosition(t->Position() + offset);
  });
}

}  // namespace CorvatApp
