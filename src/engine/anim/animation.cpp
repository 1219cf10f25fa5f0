/*
 * Turns authored clips into the states of one mixer and moves that mixer on while the component is
 * enabled. OnCreate builds the states, OnEnable joins the motion system's clip stage, and Advance
 * passes each step's time to the mixer.
 */
#include "engine/anim/animation.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace engine::anim {

AnimationState& ClipPlayer::AddClipState(const AnimationClip& clip, std::string name, float speed) {
  AnimationState& s = mixer_.AddState(Object(), clip, std::move(name));
  s.SetSpeed(speed);
  return s;
}

void ClipPlayer::OnCreate() {
  for (auto& c : clips_) {
    if (!c.clip) {
      Log::Error("{}: the clip of state '{}' is missing", Object().Path(), c.name);
      // Only this state is left out; the clips after it still get theirs.
      continue;
    }
    AddClipState(*c.clip, c.name, c.speed);
  }
}

void ClipPlayer::OnEnable() {
  MotionSystem::Get().Add(*this, *this, MotionStage::Clips);
}

void ClipPlayer::OnDisable() {
  // Find may give nothing, and then there is nothing to leave.
  if (auto* s = MotionSystem::Find()) s->Remove(*this);
}

void ClipPlayer::Advance(float delta, float unscaledDelta) {
  mixer_.Advance(Object(), (unscaledTime_ ? unscaledDelta : delta) * speed_);
}

AnimationState& Animation::AddState(const AnimationClip& clip, std::string name) {
  return AddClipState(clip, std::move(name), 1);
}

void Animation::SetSpeed(std::string_view name, float speed) {
  if (AnimationState* s = mixer_.Find(name)) s->SetSpeed(speed);
}

void Animation::SetTime(std::string_view name, float time) {
  if (AnimationState* s = mixer_.Find(name)) s->SetTime(time);
}

void Animation::OnEnable() {
  ClipPlayer::OnEnable();
  // A state still playing is not started over when the component is enabled again.
  if (!playAutomatically_.empty() && !mixer_.IsPlaying()) Play(playAutomatically_);
}

}  // namespace engine::anim
