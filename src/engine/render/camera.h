#pragma once
// A view into the world: perspective or orthographic, drawn into a normalised
// rectangle of the screen after every camera of lower depth, showing only the
// object layers of its culling mask. It converts between world, viewport
// (0..1 from the bottom left) and screen points (pixels from the bottom left);
// the z of a screen or viewport point is the distance in front of the camera.

#include <array>
#include <cstdint>
#include <span>

#include "engine/camera/camera_lens.h"
#include "engine/content/field_traits.h"
#include "engine/core/math.h"
#include "engine/render/render_list.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class Describer;

enum class CameraClear : std::uint8_t { SolidColor, DepthOnly, Nothing };
constexpr auto EnumNames(CameraClear) {
  return std::array<EnumName<CameraClear>, 3>{{{"SolidColor", CameraClear::SolidColor},
                                               {"DepthOnly", CameraClear::DepthOnly},
                                               {"Nothing", CameraClear::Nothing}}};
}

// The brain of the virtual cameras drives its field of view through CameraLens.
class Camera final : public Component, public camera::CameraLens {
 public:
  ~Camera() override;
  static void Describe(Describer<Camera>& d);

  // ---- authored ----
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height, in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  float depth = 0;  // cameras draw from the lowest depth up
  CameraClear clearFlags = CameraClear::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  Vec4 viewportRect{0, 0, 1, 1};  // x, y, width, height as fractions of the screen
  std::uint32_t cullingMask = 0xffffffffu;
  bool isMain = false;  // the camera Main() prefers
  // Its sprites of negative sorting layers lie under every shape it sees (a
  // field on the ground, or the earth hanging below an island's edge), which
  // the content sets out to keep and playtest checks in every frame: they are
  // drawn before the shapes and handed to the device at once, which fills
  // them while the shapes are being sent. A shape reaching below such a
  // sprite would show over it. The shapes of such a view are drawn every
  // frame, never put back from kept pixels.
  bool groundFirst = false;

  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
  // The viewport in pixels: x, y, width, height.
  Vec4 PixelRect() const;
  float Aspect() const override;
  void SetFieldOfView(float degrees) override { fieldOfView = degrees; }
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  Ray ViewportPointToRay(const Vec2& viewport) const;
  Ray ScreenPointToRay(const Vec2& screen) const;

  // The enabled camera marked main, else the enabled camera of lowest depth.
  static Camera* Main();
  static std::span<Camera* const> AllCameras() { return RenderList<Camera>::All(); }
  std::uint64_t Sequence() const { return renderHook_.sequence; }

  void OnEnable() override { RenderList<Camera>::Add(this); }
  void OnDisable() override { RenderList<Camera>::Remove(this); }

 private:
  friend class RenderList<Camera>;
  RenderList<Camera>::Hook renderHook_;
};

}  // namespace engine
