#pragma once
// The states of a clip player and their blending: each state plays one clip
// with its own speed, time and weight; a cross-fade moves weight from the
// playing states to a new one over a duration. Shared by the clip-based
// Animation component and the Animator.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_targets.h"
#include "engine/rx/subject.h"

namespace engine {
class SceneObject;
}

namespace engine::anim {

class AnimationState {
 public:
  const std::string& Name() const { return name_; }
  const AnimationClip* Clip() const { return clip_; }
  float Length() const { return clip_ ? clip_->Length() : 0; }
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  // Seconds since the state started; a looping state's time runs on past its length.
  float Time() const { return time_; }
  // Moving the time starts the state's events from there.
  void SetTime(float time);
  // Time over length: beyond 1 once a looping state has gone round.
  float NormalizedTime() const;
  void SetNormalizedTime(float t) { SetTime(t * Length()); }
  float Weight() const { return weight_; }
  bool Enabled() const { return enabled_; }
  WrapMode Wrap() const { return clip_ ? clip_->Wrap() : WrapMode::Clamp; }

 private:
  friend class ClipMixer;
  std::string name_;
  const AnimationClip* clip_ = nullptr;
  std::vector<int> slots_;
  float speed_ = 1;
  float time_ = 0;
  float weight_ = 0;
  bool enabled_ = false;
  bool fresh_ = true;  // the next window includes its start
  bool endReported_ = false;
  float fadeFrom_ = 0;
  float fadeTo_ = 0;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;
};

struct ClipEventFired {
  std::string state;
  const ClipEvent* event = nullptr;
};

class ClipMixer {
 public:
  // With `holdAtEnd` a clamped state stays on its last pose and keeps counting;
  // without, it stops when it reaches its end.
  explicit ClipMixer(bool holdAtEnd) : holdAtEnd_(holdAtEnd) {}

  // A state of that name playing `clip` on `root`; replaces one of the same name.
  AnimationState& AddState(SceneObject& root, const AnimationClip& clip, std::string name);
  AnimationState* Find(std::string_view name) const;
  std::size_t StateCount() const { return states_.size(); }
  AnimationState& StateAt(std::size_t i) const { return *states_[i]; }

  // Plays the state at full weight and stops every other. A state already
  // playing goes on from its time.
  bool Play(std::string_view name);
  // Fades the state in and every other out over `fade` seconds (at once for 0 or less).
  bool CrossFade(std::string_view name, float fade);
  bool Stop(std::string_view name);
  void StopAll();
  bool IsPlaying(std::string_view name) const;
  bool IsPlaying() const;
  // The state last played or faded to; null before any.
  AnimationState* Current() const { return current_; }
  bool InTransition() const;

  // Moves every playing state on by `delta`, fires their events, and writes the blended pose.
  void Advance(SceneObject& root, float delta);

  // The name of each state as it reaches its end: a clamped state when it
  // stops (or, holding, when it arrives), a looping one as it first goes round.
  rx::Observable<std::string> Ended() const { return ended_.AsObservable(); }
  // Each clip event as a playing state passes it.
  rx::Observable<ClipEventFired> EventFired() const { return events_.AsObservable(); }

 private:
  void Disable(AnimationState& s);
  bool holdAtEnd_;
  std::vector<std::unique_ptr<AnimationState>> states_;
  AnimationState* current_ = nullptr;
  AnimationTargets targets_;
  // The states that reached their end this frame; both lists hold room for
  // every state, so that telling them allocates nothing.
  std::vector<AnimationState*> endedNow_;
  std::vector<AnimationState*> endedTold_;
  bool telling_ = false;
  rx::Subject<std::string> ended_;
  rx::Subject<ClipEventFired> events_;
};

}  // namespace engine::anim
