#pragma once
// A clip-based player on a model: states added from clips by name, played
// directly or cross-faded, each with its own speed and time. A clamped state
// stops at its end and says so through Ended(); events of its clip call
// operations of the object's components as the state passes them.
//
//   components:
//     - type: Animation
//       clips: [{name: Idle, clip: Anim/Sproutling/Idle}, {name: Hop, clip: Anim/Sproutling/Hop, speed: 1.5}]
//       playAutomatically: Idle

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip_mixer.h"
#include "engine/anim/motion_system.h"
#include "engine/scene/component.h"

namespace engine::anim {

// A named clip authored on a player.
struct NamedClip {
  std::string name;
  const AnimationClip* clip = nullptr;
  float speed = 1;

  static void Describe(Describer<NamedClip>& d) {
    d.Field("name", &NamedClip::name).Required();
    d.Field("clip", &NamedClip::clip).Required();
    d.Field("speed", &NamedClip::speed);
  }
};

// What both clip players share: their authored clips made into the states of
// one mixer when created (a missing clip is logged), the frame's advance from
// the motion system while enabled, on scaled or unscaled time, and the events
// of the clips played.
class ClipPlayer : public Component, private Animated {
 public:
  // Each event of a playing state's clip, as it is passed.
  rx::Observable<ClipEventFired> EventFired() const { return mixer_.EventFired(); }

  // On unscaled time: plays on while the game is paused.
  bool UnscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool on) { unscaledTime_ = on; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // One current state at a time, or any number playing at once.
  explicit ClipPlayer(bool single) : mixer_(single) {}
  AnimationState& AddClipState(const AnimationClip& clip, std::string name, float speed);

  std::vector<NamedClip> clips_;
  bool unscaledTime_ = false;
  float speed_ = 1;  // a factor on every state's speed
  ClipMixer mixer_;

 private:
  void Advance(float delta, float unscaledDelta) override;
};

class Animation final : public ClipPlayer {
 public:
  Animation() : ClipPlayer(false) {}

  AnimationState& AddState(const AnimationClip& clip, std::string name);
  AnimationState* GetState(std::string_view name) const { return mixer_.Find(name); }
  std::size_t StateCount() const { return mixer_.StateCount(); }

  // False when there is no state of that name.
  bool Play(std::string_view name) { return mixer_.Play(name); }
  bool CrossFade(std::string_view name, float fade) { return mixer_.CrossFade(name, fade); }
  bool Stop(std::string_view name) { return mixer_.Stop(name); }
  void StopAll() { mixer_.StopAll(); }
  bool IsPlaying(std::string_view name) const { return mixer_.IsPlaying(name); }
  bool IsPlaying() const { return mixer_.IsPlaying(); }
  // Nothing when there is no state of that name.
  void SetSpeed(std::string_view name, float speed);
  void SetTime(std::string_view name, float time);

  // The name of each state that played to its end.
  rx::Observable<std::string> Ended() const { return mixer_.Ended(); }

  void OnEnable() override;

  static void Describe(Describer<Animation>& d) {
    d.Field("clips", &Animation::clips_);
    d.Field("playAutomatically", &Animation::playAutomatically_);
    d.Field("unscaledTime", &Animation::unscaledTime_);
    d.Operation("Play", &Animation::PlayNamed);
    d.Operation("StopAll", &Animation::StopAll);
  }

 private:
  void PlayNamed(const std::string& name) { Play(name); }

  std::string playAutomatically_;
};

}  // namespace engine::anim
