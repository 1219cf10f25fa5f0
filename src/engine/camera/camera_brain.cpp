/*
 * Each Advance updates the live virtual cameras, picks one and turns its state into this object's
 * transform and the lens's field of view. Enabling registers the brain with the motion system's
 * camera stage and disabling removes it. The order inside Advance matters: states are updated
 * first, then the choice is made, then a blend is started or moved on, because the blend reads the
 * states just computed.
 */
#include "engine/camera/camera_brain.h"

#include <algorithm>

#include "engine/camera/camera_lens.h"
#include "engine/scene/scene_object.h"

namespace engine::camera {

void CameraBrain::OnEnable() {
  anim::MotionSystem::Get().Add(*this, *this, anim::MotionStage::Cameras);
  // Seeds the output with the object's own pose, so Output() is meaningful before the first
  // Advance.
  output_.position = Object().Position();
  output_.rotation = Object().Rotation();
}

void CameraBrain::OnDisable() {
  if (auto* s = anim::MotionSystem::Find()) s->Remove(*this);
}

float CameraBrain::Eased(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (blendEase_.kind) {
    case anim::KeyEase::Kind::Step: return t >= 1 ? 1.0f : 0.0f;
    case anim::KeyEase::Kind::Ease: return tween::Evaluate(blendEase_.ease, t);
    case anim::KeyEase::Kind::None: break;
  }
  // Smoothstep, flat at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.15625.
  return t * t * (3 - 2 * t);
}

float CameraBrain::BlendProgress() const {
  if (!blending_ || blendDuration_ <= 0) return 1;
  return Eased(blendElapsed_ / blendDuration_);
}

void CameraBrain::Advance(float delta, float unscaledDelta) {
  const float dt = ignoreTimeScale_ ? unscaledDelta : delta;
  CameraLens* lens = nullptr;
  for (auto& c : Object().Components()) {
    if (auto* l = dynamic_cast<CameraLens*>(c.get())) lens = l;
  }

  VirtualCamera* best = nullptr;
  for (const Ref<VirtualCamera>& ref : VirtualCamera::LiveCameras()) {
    VirtualCamera* v = ref.Get();
    if (!v || !v->IsLive()) continue;
    if (lens) v->SetLensAspect(lens->Aspect());
    // Cameras that lose the choice are updated too, so their damping keeps running and a blend to
    // or from them uses a current state.
    v->UpdateState(dt);
    if (!best || v->Priority() > best->Priority() ||
        (v->Priority() == best->Priority() && v->LiveSequence() > best->LiveSequence()))
      best = v;
  }
  // With none live the object stays where it is. Forgetting the active camera makes the next one a
  // cut, not a blend.
  if (!best) {
    active_.Reset();
    blending_ = false;
    return;
  }

  if (best != active_.Get()) {
    VirtualCamera* previous = active_.Get();
    if (previous && defaultBlendTime_ > 0) {
      // A blend cut short starts the next one from where the camera stands.
      if (blending_) {
        from_.Reset();
        fromState_ = output_;
      } else {
        from_ = previous;
        fromState_ = previous->State();
      }
      blending_ = true;
      blendElapsed_ = 0;
      blendDuration_ = defaultBlendTime_;
    } else {
      blending_ = false;
    }
    active_ = best;
  }

  if (blending_) {
    blendElapsed_ += dt;
    VirtualCamera* from = from_.Get();
    const CameraState& start = (from && from->IsLive()) ? from->State() : fromState_;
    // Remembers the source's latest state, so that if it is disabled halfway the blend goes on
    // from there without a jump.
    if (from && from->IsLive()) fromState_ = start;
    output_ = CameraState::Lerp(start, best->State(), BlendProgress());
    if (blendElapsed_ >= blendDuration_) {
      blending_ = false;
      output_ = best->State();
    }
  } else {
    output_ = best->State();
  }

  Object().SetPosition(output_.position);
  Object().SetRotation(output_.rotation);
  if (lens) lens->SetFieldOfView(output_.fieldOfView);
}

}  // namespace engine::camera
