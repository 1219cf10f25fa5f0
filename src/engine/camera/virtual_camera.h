#pragma once
// A place the real camera can be: it follows a target at an offset with
// per-axis damping, looks at another, stays inside a confiner volume and has
// a field of view. The camera brain takes the live one of highest priority
// and blends between them. A virtual camera is live while it is active and enabled.
//
//   components:
//     - type: VirtualCamera
//       priority: 10
//       follow: {ref: Avatar}
//       followOffset: [0, 8, -10]
//       damping: [1, 0.5, 1]      # seconds to come within 1% of the goal, per world axis
//       lookAt: {ref: Avatar}
//       fieldOfView: 30
//       confiner: {ref: MapBounds, component: ConfinerVolume}

#include <cstdint>
#include <span>
#include <vector>

#include "engine/camera/confiner_volume.h"
#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

namespace engine::camera {

struct CameraState {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  float fieldOfView = 40;

  // Position and field of view straight, rotation along the shorter arc.
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

class VirtualCamera final : public Component {
 public:
  int Priority() const { return priority_; }
  void SetPriority(int p) { priority_ = p; }
  SceneObject* Follow() const { return follow_.Get(); }
  void SetFollow(SceneObject* target) { follow_ = target; }
  const Vec3& FollowOffset() const { return followOffset_; }
  void SetFollowOffset(const Vec3& offset) { followOffset_ = offset; }
  SceneObject* LookAt() const { return lookAt_.Get(); }
  void SetLookAt(SceneObject* target) { lookAt_ = target; }
  const Vec3& Damping() const { return damping_; }
  void SetDamping(const Vec3& seconds) { damping_ = seconds; }
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  ConfinerVolume* Confiner() const { return confiner_.Get(); }
  void SetConfiner(ConfinerVolume* volume) { confiner_ = volume; }
  // The aspect of the real camera, as the brain last saw it.
  float LensAspect() const { return lensAspect_; }
  void SetLensAspect(float aspect) { lensAspect_ = aspect; }

  bool IsLive() const { return IsActiveAndEnabled(); }
  // The state of the last update.
  const CameraState& State() const { return state_; }
  // The next update goes straight to the goal, as after a warp of the target.
  void SnapNextUpdate() { snap_ = true; }

  // Moves the camera towards its goal for a frame of `dt` seconds, once per frame.
  void UpdateState(float dt);

  // The live cameras, in the order they became live.
  static std::span<const Ref<VirtualCamera>> LiveCameras();
  std::uint64_t LiveSequence() const { return liveSequence_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(Describer<VirtualCamera>& d) {
    d.Field("priority", &VirtualCamera::priority_);
    d.Field("follow", &VirtualCamera::follow_);
    d.Field("followOffset", &VirtualCamera::followOffset_);
    d.Field("damping", &VirtualCamera::damping_);
    d.Field("lookAt", &VirtualCamera::lookAt_);
    d.Field("fieldOfView", &VirtualCamera::fieldOfView_);
    d.Field("confiner", &VirtualCamera::confiner_);
  }

 private:
  int priority_ = 10;
  Ref<SceneObject> follow_;
  Vec3 followOffset_{0};
  Vec3 damping_{0};
  Ref<SceneObject> lookAt_;
  float fieldOfView_ = 40;
  Ref<ConfinerVolume> confiner_;
  float lensAspect_ = 16.0f / 9.0f;

  CameraState state_;
  bool hasState_ = false;
  bool snap_ = false;
  std::uint64_t updatedFrame_ = ~std::uint64_t{0};
  std::uint64_t liveSequence_ = 0;
};

}  // namespace engine::camera
