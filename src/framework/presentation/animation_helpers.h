#pragma once
// Driving a model's clip animations by state name and waiting for a state, or
// an animator's current state, to play to its end.

#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/rx/observable.h"
#include "engine/scene/scene_object.h"

namespace CorvatApp {

class SimpleAnimationChanger : public engine::Component {
 public:
  void AddState(const engine::anim::AnimationClip& clip, const std::string& stateName);
  void Play(const std::string& stateName);
  void CrossFade(const std::string& stateName, float fadeLength);
  void Stop(const std::string& stateName);
  void StopAll();
  // Nothing for a state the animation does not have.
  void SetSpeed(const std::string& stateName, float speed);
  void SetTime(const std::string& stateName, float time);
  // The animation component on the same object, found on first use.
  engine::anim::Animation* SimpleAnim();

  static void Describe(engine::Describer<SimpleAnimationChanger>& d);

 private:
  engine::Ref<engine::anim::Animation> simpleAnim;
};

// The clips of a character, each registered as a state of its label.
class AnimationClipData : public engine::DataAsset {
 public:
  struct ClipData {
    std::string stateLabel;
    const engine::anim::AnimationClip* clip = nullptr;
    float fadeLength = 0.2f;
    float speed = 1;

    static void Describe(engine::Describer<ClipData>& d);
  };

  std::vector<ClipData> clipDataList;
  const std::vector<ClipData>& ClipDataList() const { return clipDataList; }

  static void Describe(engine::Describer<AnimationClipData>& d);
};

class SimpleAnimationStateCache {
 public:
  void Cache(engine::anim::Animation* animator, const std::string& stateName);
  // The state plays and has not reached its end.
  bool IsPlaying() const;

 private:
  engine::Ref<engine::anim::Animation> animator;
  // The state was found when cached.
  bool found = false;
  std::string stateName;
};

class SimpleAnimationWaiter {
 public:
  // Completes once the named state stops playing; at once for a state that
  // does not play. The caller starts the state first.
  engine::rx::Observable<engine::rx::Unit> WaitAnimation(SimpleAnimationChanger& animChanger,
                                                         const std::string& stateName);

 private:
  engine::Ref<SimpleAnimationChanger> animationChanger;
};

class AnimatorAnimationWaiter {
 public:
  int layerIndex = 0;

  // Completes once the animator's current state has played through once.
  engine::rx::Observable<engine::rx::Unit> WaitAnimation(engine::anim::Animator& animator);

 private:
  engine::Ref<engine::anim::Animator> animator;
};

class TapEffect : public engine::Component {
 public:
  engine::Ref<engine::anim::Animator> animator;

  engine::rx::Observable<engine::rx::Unit> WaitAnimation();

  static void Describe(engine::Describer<TapEffect>& d);

 private:
  AnimatorAnimationWaiter waiter;
};

}  // namespace CorvatApp
