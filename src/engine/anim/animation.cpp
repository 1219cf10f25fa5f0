#include "engine/anim/animation.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace engine::anim {

AnimationState& Animation::AddState(const AnimationClip& clip, std::string name) {
  return mixer_.AddState(Object(), clip, std::move(name));
}

void Animation::SetSpeed(std::string_view name, float speed) {
  if (AnimationState* s = mixer_.Find(name)) s->SetSpeed(speed);
}

void Animation::SetTime(std::string_view name, float time) {
  if (AnimationState* s = mixer_.Find(name)) s->SetTime(time);
}

void Animation::OnCreate() {
  for (auto& c : clips_) {
    if (!c.clip) {
      Log::Error("{}: the clip of state '{}' is missing", Object().Path(), c.name);
      continue;
    }
    AddState(*c.clip, c.name).SetSpeed(c.speed);
  }
}

void Animation::OnEnable() {
  MotionSystem::Get().Add(*this, *this, MotionStage::Clips);
  if (!playAutomatically_.empty() && !mixer_.IsPlaying()) Play(playAutomatically_);
}

void Animation::OnDisable() {
  if (auto* s = MotionSystem::Find()) s->Remove(*this);
}

void Animation::Advance(float delta, float unscaledDelta) {
  mixer_.Advance(Object(), unscaledTime_ ? unscaledDelta : delta);
}

}  // namespace engine::anim
