#include "engine/anim/animator.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace engine::anim {

AnimationState& Animator::AddState(const AnimationClip& clip, std::string name, float speed) {
  return AddClipState(clip, std::move(name), speed);
}

bool Animator::Play(std::string_view name, float normalizedTime) {
  AnimationState* s = mixer_.Find(name);
  if (!s) {
    Log::Warning("{}: no animator state '{}'", Object().Path(), name);
    return false;
  }
  if (normalizedTime >= 0) {
    mixer_.Stop(name);
    s->SetNormalizedTime(normalizedTime);
  }
  return mixer_.Play(name);
}

bool Animator::CrossFade(std::string_view name, float fade) {
  AnimationState* s = mixer_.Find(name);
  if (!s) {
    Log::Warning("{}: no animator state '{}'", Object().Path(), name);
    return false;
  }
  if (s == mixer_.Current() && s->Enabled()) return true;
  // A state still fading out is taken over where its weight stands, from its beginning.
  if (s->Enabled()) s->SetTime(0);
  return mixer_.CrossFade(name, fade);
}

std::string_view Animator::CurrentStateName() const {
  const AnimationState* s = mixer_.Current();
  return s ? std::string_view(s->Name()) : std::string_view();
}

float Animator::CurrentNormalizedTime() const {
  const AnimationState* s = mixer_.Current();
  return s ? s->NormalizedTime() : 0;
}

void Animator::OnEnable() {
  ClipPlayer::OnEnable();
  // Shown again, it starts over from its default state, so a pooled effect replays.
  if (!defaultState_.empty() && mixer_.Find(defaultState_)) Play(defaultState_, 0);
}

}  // namespace engine::anim
