#pragma once
// A state player for characters: named states from authored clips, one
// current state that is played at once or cross-faded to, and the news of
// each motion's end. The current state's normalised time counts on past 1, so
// a looping motion also ends once it has gone round. Each time it is enabled
// it starts over from its default state.
//
//   components:
//     - type: Animator
//       states: [{name: Idle, clip: Anim/Player/Idle}, {name: Run, clip: Anim/Player/Run, speed: 1.2}]
//       defaultState: Idle

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation.h"

namespace engine::anim {

class Animator final : public ClipPlayer {
 public:
  Animator() : ClipPlayer(true) {}

  AnimationState& AddState(const AnimationClip& clip, std::string name, float speed = 1);
  bool HasState(std::string_view name) const { return mixer_.Find(name) != nullptr; }
  AnimationState* GetState(std::string_view name) const { return mixer_.Find(name); }

  // Switches to the state at once. A normalised start time of 0 or more
  // restarts it from there; below 0 a state already current goes on.
  bool Play(std::string_view name, float normalizedTime = -1);
  // Cross-fades from the current state over `fade` seconds; the new state starts from its beginning.
  bool CrossFade(std::string_view name, float fade);

  const AnimationState* CurrentState() const { return mixer_.Current(); }
  std::string_view CurrentStateName() const;
  // 0 before any state played.
  float CurrentNormalizedTime() const;
  bool IsInTransition() const { return mixer_.InTransition(); }
  // A factor on every state's speed.
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // The name of each state as its motion ends.
  rx::Observable<std::string> MotionEnded() const { return mixer_.Ended(); }

  void OnEnable() override;

  static void Describe(Describer<Animator>& d) {
    d.Field("states", &Animator::clips_);
    d.Field("defaultState", &Animator::defaultState_);
    d.Field("unscaledTime", &Animator::unscaledTime_);
    d.Field("speed", &Animator::speed_);
    d.Operation("Play", &Animator::PlayNamed);
  }

 private:
  void PlayNamed(const std::string& name) { Play(name); }

  std::string defaultState_;
};

}  // namespace engine::anim
