/*
 * Keeps the list of enabled virtual cameras and computes each one's state once per frame.
 * UpdateState finds the follow goal, confines it, damps towards it, and then aims from the
 * resulting position. The state is stored for the brain to read and also written to the camera's
 * own object where a target or confiner drives it.
 */
#include "engine/camera/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

namespace engine::camera {
namespace {

// Residual ln(0.01): a damped value is within 1% of its goal after `damping` seconds.
constexpr float kLogResidual = 4.605170186f;

// The share of the remaining distance to cover in dt. It does not depend on the frame rate: with
// damping 1, one step of 0.5 covers 0.9, and two leave 0.1 * 0.1 = 0.01, the same as a single step
// of 1.
float DampFactor(float damping, float dt) {
  if (damping <= 0) return 1;
  return 1 - std::exp(-kLogResidual * dt / damping);
}

std::vector<Ref<VirtualCamera>>& Live() {
  static std::vector<Ref<VirtualCamera>> live;
  return live;
}
std::uint64_t nextLiveSequence = 1;

}  // namespace

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  CameraState s;
  s.position = a.position + (b.position - a.position) * t;
  s.rotation = glm::slerp(a.rotation, b.rotation, t);
  s.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
  return s;
}

// The span views the shared list itself, so enabling or disabling a camera while walking it can
// invalidate it.
std::span<const Ref<VirtualCamera>> VirtualCamera::LiveCameras() {
  auto& live = Live();
  std::erase_if(live, [](const Ref<VirtualCamera>& r) { return !r; });
  return live;
}

void VirtualCamera::OnEnable() {
  liveSequence_ = nextLiveSequence++;
  // Makes the first update after enabling jump to the goal instead of easing from an old state.
  hasState_ = false;
  Live().push_back(Ref<VirtualCamera>(this));
}

void VirtualCamera::OnDisable() {
  std::erase_if(Live(), [this](const Ref<VirtualCamera>& r) { return !r || r.Get() == this; });
}

void VirtualCamera::UpdateState(float dt) {
  const std::uint64_t frame = Time::FrameCount();
  // A second call in the same frame would apply the damping twice.
  if (frame == updatedFrame_) return;
  updatedFrame_ = frame;
  SceneObject& self = Object();
  Vec3 position = self.Position();
  if (SceneObject* target = follow_.Get()) {
    Vec3 goal = target->Position() + followOffset_;
    // Confined before damping, so the camera eases towards a point it is allowed to reach.
    if (confiner_) goal = confiner_->Clamp(goal);
    if (!hasState_ || snap_) {
      position = goal;
    } else {
      Vec3 from = state_.position;
      for (int i = 0; i < 3; ++i)
        position[i] = from[i] + (goal[i] - from[i]) * DampFactor(damping_[i], dt);
    }
  } else if (confiner_) {
    position = confiner_->Clamp(position);
  }
  Quat rotation = self.Rotation();
  if (SceneObject* target = lookAt_.Get()) {
    Vec3 dir = target->Position() - position;
    // A target closer than 0.0001 gives no usable direction, so the object's own rotation stays.
    if (glm::dot(dir, dir) > 1e-8f) {
      // Looking almost straight up or down, the y axis is nearly parallel to the view and cannot
      // serve as up, so z takes its place.
      Vec3 up = std::abs(glm::normalize(dir).y) > 0.999f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
      rotation = glm::quatLookAtLH(glm::normalize(dir), up);
    }
  }
  state_.position = position;
  state_.rotation = rotation;
  state_.fieldOfView = fieldOfView_;
  hasState_ = true;
  snap_ = false;
  if (follow_ || confiner_) self.SetPosition(position);
  if (lookAt_) self.SetRotation(rotation);
}

}  // namespace engine::camera
