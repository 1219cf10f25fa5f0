/*
 * Plays clip states by name and turns the end of an animation into an observable.
 * SimpleAnimationChanger passes calls on to an Animation component and does nothing when there is
 * none. The waiters start a routine that checks once per frame, and a target that is missing or
 * has gone counts as finished, so a wait does not hang on it.
 */
#include "framework/presentation/animation_helpers.h"

#include "engine/rx/routine.h"

namespace CorvatApp {

namespace rx = engine::rx;

engine::anim::Animation* SimpleAnimationChanger::SimpleAnim() {
  // An empty reference is looked up again on the next call, so a component added later is still
  // found.
  if (!simpleAnim) simpleAnim = GetComponent<engine::anim::Animation>();
  return simpleAnim.Get();
}

void SimpleAnimationChanger::AddState(const engine::anim::AnimationClip& clip, const std::string& stateName) {
  if (auto* a = SimpleAnim()) a->AddState(clip, stateName);
}

void SimpleAnimationChanger::Play(const std::string& stateName) {
  if (auto* a = SimpleAnim()) a->Play(stateName);
}

void SimpleAnimationChanger::CrossFade(const std::string& stateName, float fadeLength) {
  if (auto* a = SimpleAnim()) a->CrossFade(stateName, fadeLength);
}

void SimpleAnimationChanger::Stop(const std::string& stateName) {
  if (auto* a = SimpleAnim()) a->Stop(stateName);
}

void SimpleAnimationChanger::StopAll() {
  if (auto* a = SimpleAnim()) a->StopAll();
}

void SimpleAnimationChanger::SetSpeed(const std::string& stateName, float speed) {
  auto* a = SimpleAnim();
  if (a && a->GetState(stateName)) a->SetSpeed(stateName, speed);
}

void SimpleAnimationChanger::SetTime(const std::string& stateName, float time) {
  auto* a = SimpleAnim();
  if (a && a->GetState(stateName)) a->SetTime(stateName, time);
}

void SimpleAnimationChanger::Describe(engine::Describer<SimpleAnimationChanger>& d) {
  d.Operation("Play", &SimpleAnimationChanger::Play);
  d.Operation("StopAll", &SimpleAnimationChanger::StopAll);
}

void AnimationClipData::ClipData::Describe(engine::Describer<ClipData>& d) {
  d.Field("stateLabel", &ClipData::stateLabel);
  d.Field("clip", &ClipData::clip);
  d.Field("fadeLength", &ClipData::fadeLength);
  d.Field("speed", &ClipData::speed);
}

void AnimationClipData::Describe(engine::Describer<AnimationClipData>& d) {
  d.Field("clipDataList", &AnimationClipData::clipDataList);
}

void SimpleAnimationStateCache::Cache(engine::anim::Animation* a, const std::string& name) {
  animator = a;
  stateName = name;
  // Taken once: a state added after this call is not noticed until Cache is called again.
  found = a && a->GetState(name);
}

bool SimpleAnimationStateCache::IsPlaying() const {
  const engine::anim::Animation* a = animator.Get();
  // Looked up again each time: adding states may move them.
  const engine::anim::AnimationState* state = found && a ? a->GetState(stateName) : nullptr;
  // For a clip of 2 seconds, 1.5 seconds in is 0.75 and still plays; at 2 seconds the value is 1
  // and the state counts as ended, even if the component still reports it as playing.
  return state && a->IsPlaying(stateName) && state->NormalizedTime() < 1;
}

namespace {

// The parameters are taken by value because the routine outlives the call that made it; references
// could dangle after the first wait.
rx::Routine WaitState(engine::Ref<SimpleAnimationChanger> changer, std::string stateName) {
  SimpleAnimationStateCache cache;
  SimpleAnimationChanger* c = changer.Get();
  // Without a changer a null animation is cached, IsPlaying is false at the first check and the
  // routine ends without waiting a frame.
  cache.Cache(c ? c->SimpleAnim() : nullptr, stateName);
  while (cache.IsPlaying())
    co_await rx::NextFrame();
}

rx::Routine WaitCurrentState(engine::Ref<engine::anim::Animator> animator) {
  for (;;) {
    // Fetched again after each wait, since the animator may be destroyed between frames.
    const engine::anim::Animator* a = animator.Get();
    // No state name is kept: if the animator moves to another state meanwhile, the wait goes on
    // with the progress of that one.
    if (!a || a->CurrentNormalizedTime() >= 1) co_return;
    co_await rx::NextFrame();
  }
}

}  // namespace

rx::Observable<rx::Unit> SimpleAnimationWaiter::WaitAnimation(SimpleAnimationChanger& animChanger,
                                                              const std::string& stateName) {
  animationChanger = &animChanger;
  // The reference and the name are captured by value, so the routine does not depend on this
  // waiter or on a later call that replaces its member.
  return rx::FromRoutine([changer = animationChanger, stateName] { return WaitState(changer, stateName); });
}

rx::Observable<rx::Unit> AnimatorAnimationWaiter::WaitAnimation(engine::anim::Animator& a) {
  animator = &a;
  // The engine's animator has one layer; layerIndex stays for content that names it.
  return rx::FromRoutine([ref = animator] { return WaitCurrentState(ref); });
}

rx::Observable<rx::Unit> TapEffect::WaitAnimation() {
  engine::anim::Animator* a = animator.Get();
  // With no animator the wait completes at once, so whatever is chained to it still runs.
  if (!a) return rx::Observable<rx::Unit>::Return(rx::Unit{});
  return waiter.WaitAnimation(*a);
}

void TapEffect::Describe(engine::Describer<TapEffect>& d) {
  d.Field("animator", &TapEffect::animator);
}

}  // namespace CorvatApp
