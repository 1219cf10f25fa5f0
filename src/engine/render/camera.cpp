/*
 * Builds the view and projection matrices from the camera's object and its authored fields, and
 * converts points between world, viewport and screen. Screen conversions go through the viewport:
 * a screen point is first made relative to PixelRect, then placed in the world, and a picking ray
 * is laid through two such points. No matrix is cached, so each call follows the object, the
 * fields and the screen size as they are at that moment.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/describe.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"

namespace engine {

Camera::~Camera() {
  RenderList<Camera>::Remove(this);
}

void Camera::Describe(Describer<Camera>& d) {
  d.Field("orthographic", &Camera::orthographic);
  d.Field("orthographicSize", &Camera::orthographicSize);
  d.Field("fieldOfView", &Camera::fieldOfView);
  d.Field("nearClip", &Camera::nearClip);
  d.Field("farClip", &Camera::farClip);
  d.Field("depth", &Camera::depth);
  d.Field("clearFlags", &Camera::clearFlags);
  d.Field("backgroundColor", &Camera::backgroundColor);
  d.Field("viewportRect", &Camera::viewportRect);
  d.Field("cullingMask", &Camera::cullingMask);
  d.Field("isMain", &Camera::isMain);
  d.Field("groundFirst", &Camera::groundFirst);
}

Vec4 Camera::PixelRect() const {
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  return {viewportRect.x * w, viewportRect.y * h, viewportRect.z * w, viewportRect.w * h};
}

float Camera::Aspect() const {
  Vec4 r = PixelRect();
  return r.w > 0 ? r.z / r.w : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
  const SceneObject& o = Object();
  // Only position and rotation enter, so the object's scale does not stretch the view.
  Mat4 world = glm::translate(Mat4(1), o.Position()) * glm::mat4_cast(o.Rotation());
  return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
  float a = Aspect();
  if (orthographic) {
    float s = orthographicSize;
    return glm::orthoLH_NO(-s * a, s * a, -s, s, nearClip, farClip);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClip, farClip);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  Vec4 view = ViewMatrix() * Vec4(world, 1);
  Vec4 clip = ProjectionMatrix() * view;
  // In perspective, w equals the distance in front of the camera; in an orthographic view it is 1.
  // A point level with the camera has a w of 0 and is divided by 1 instead, so x and y stay
  // finite.
  Vec2 ndc = Vec2(clip) / (clip.w != 0 ? clip.w : 1.0f);
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  Vec2 ndc = Vec2(viewport) * 2.0f - 1.0f;
  // Half the height seen at that distance: at 60 degrees and 10 units it is 10 * tan(30 degrees),
  // about 5.77, while an orthographic view keeps its size at any distance.
  float halfH = orthographic ? orthographicSize : viewport.z * std::tan(glm::radians(fieldOfView) * 0.5f);
  Vec4 view(ndc.x * halfH * Aspect(), ndc.y * halfH, viewport.z, 1);
  return Vec3(glm::inverse(ViewMatrix()) * view);
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
  Vec4 r = PixelRect();
  return {(screen.x - r.x) / r.z, (screen.y - r.y) / r.w, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
  Vec4 r = PixelRect();
  return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
  Vec3 a = ViewportToWorldPoint(Vec3(viewport, nearClip));
  // A second point one unit deeper gives the direction: parallel rays for an orthographic camera,
  // rays spreading from the eye for a perspective one.
  Vec3 b = ViewportToWorldPoint(Vec3(viewport, nearClip + 1));
  return {a, glm::normalize(b - a)};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  return ViewportPointToRay(Vec2(ScreenToViewportPoint(Vec3(screen, 0))));
}

Camera* Camera::Main() {
  // Ties go to the camera made first, whatever order the list is in.
  auto better = [](const Camera* c, const Camera* best) {
    if (!best) return true;
    if (c->isMain != best->isMain) return c->isMain;
    if (c->depth != best->depth) return c->depth < best->depth;
    return c->Sequence() < best->Sequence();
  };
  Camera* best = nullptr;
  for (Camera* c : AllCameras())
    if (c->IsActiveAndEnabled() && better(c, best)) best = c;
  return best;
}

}  // namespace engine
