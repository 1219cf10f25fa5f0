#pragma once
// Sits on the real camera's object and puts it where the virtual cameras say:
// each frame, in the layout phase, it takes the live virtual camera of
// highest priority (of equal ones, the one live last) and, when that changes,
// blends from where the camera stood over the blend time with the blend ease.
// It writes its object's transform and a field of view for the camera's lens.
//
//   components:
//     - type: CameraBrain
//       defaultBlendTime: 1
//       blendEase: InOutSine
//       ignoreTimeScale: false

#include "engine/anim/curve.h"
#include "engine/anim/motion_system.h"
#include "engine/camera/virtual_camera.h"

namespace engine::camera {

class CameraBrain final : public Component, private anim::Animated {
 public:
  float DefaultBlendTime() const { return defaultBlendTime_; }
  void SetDefaultBlendTime(float seconds) { defaultBlendTime_ = seconds; }
  void SetBlendEase(anim::KeyEase ease) { blendEase_ = ease; }
  bool IgnoreTimeScale() const { return ignoreTimeScale_; }
  void SetIgnoreTimeScale(bool on) { ignoreTimeScale_ = on; }

  // The camera the brain follows or blends to; null when none is live.
  VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
  bool IsBlending() const { return blending_; }
  // From 0 to 1 through a blend (eased); 1 when not blending.
  float BlendProgress() const;
  const CameraState& Output() const { return output_; }
  float FieldOfView() const { return output_.fieldOfView; }

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(Describer<CameraBrain>& d) {
    d.Field("defaultBlendTime", &CameraBrain::defaultBlendTime_);
    d.Field("blendEase", &CameraBrain::blendEase_);
    d.Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale_);
  }

 private:
  void Advance(float delta, float unscaledDelta) override;
  float Eased(float t) const;

  float defaultBlendTime_ = 2;
  anim::KeyEase blendEase_;  // none: smooth in and out
  bool ignoreTimeScale_ = false;

  Ref<VirtualCamera> active_;
  Ref<VirtualCamera> from_;  // blends from this live camera, or from fromState_
  CameraState fromState_;
  CameraState output_;
  bool blending_ = false;
  float blendElapsed_ = 0;
  float blendDuration_ = 0;
};

}  // namespace engine::camera
