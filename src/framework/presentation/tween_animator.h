#pragma once
// Playing the named entries of several tween components as one presentation:
// TweenAnimator starts them together and reports when all have completed,
// TweenSequentialAnimator plays them one after another as a sequence.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/object_pool.h"
#include "framework/presentation/prefab.h"
#include "framework/presentation/tween_components.h"

namespace CorvatApp {

// Watches the components started in one run and completes when none of them
// is animating any more, whatever the order in which they finish.
class TweenAnimationWaiter {
 public:
  TweenAnimationWaiter();
  ~TweenAnimationWaiter();
  TweenAnimationWaiter(const TweenAnimationWaiter&) = delete;
  TweenAnimationWaiter& operator=(const TweenAnimationWaiter&) = delete;

  void Add(TweenBase& tweener);
  // Forgets the run's components and ends its watchers.
  void Clear();
  // Emits once and completes when the run has completed; at once for an empty
  // run. Taking it raises IsOnAnimation for a run that has components.
  engine::rx::Observable<engine::rx::Unit> WaitAnimation();
  // Completes every tween of the run at once, then clears it.
  void Complete();
  void Dispose() { Clear(); }

  const engine::rx::ReactiveProperty<bool>& IsOnAnimation() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

class TweenAnimator : public engine::Component {
 public:
  std::vector<engine::Ref<TweenBase>> tweeners;

  void PlayTween(const std::string& tweenName, float delay = 0);
  engine::rx::Observable<engine::rx::Unit> PlayTweenAsObservable(const std::string& tweenName, float delay = 0);
  void StopTween();
  void ResetTween();
  const engine::rx::ReactiveProperty<bool>& IsOnAnimation() const { return waiter.IsOnAnimation(); }
  // Plays the named tween of `animator` and calls `then` once it has ended,
  // on a wait that `owner` holds: clearing `owner` drops the wait, and a new
  // call replaces the last one. Without an animator `then` runs at once.
  static void PlayThen(TweenAnimator* animator, const std::string& tweenName, engine::rx::Disposables& owner,
                       std::function<void()> then);

  void OnDestroy() override;
  static void Describe(engine::Describer<TweenAnimator>& d);

 private:
  void PlayTweeners(const std::string& tweenName, float delay);
  void PlayNamed(const std::string& tweenName) { PlayTween(tweenName, 0); }

  TweenAnimationWaiter waiter;
  engine::rx::Disposables disposables{this};
};

class TweenSequentialAnimator : public engine::Component {
 public:
  std::vector<engine::Ref<TweenBase>> tweeners;

  void PlayTween(const std::string& tweenName, float delay = 0);
  // Plays a sequence of its own on subscription: StopTween does not reach it.
  engine::rx::Observable<engine::tween::Tween> PlayAsObservable(const std::string& tweenName, float delay = 0);
  void StopTween();
  void ResetTween();
  engine::tween::Tween Sequence() const { return sequence; }

  void OnDestroy() override { StopTween(); }
  static void Describe(engine::Describer<TweenSequentialAnimator>& d);

 private:
  engine::tween::Tween BuildSequence(const std::string& tweenName, float delay);
  void PlayNamed(const std::string& tweenName) { PlayTween(tweenName, 0); }

  engine::tween::Tween sequence;
};

class TweenAnimatorPool : public engine::rx::ObjectPool<TweenAnimator> {
 public:
  void SetInfo(Prefab prefab, engine::SceneObject* parent);

 protected:
  TweenAnimator& CreateInstance() override;

 private:
  Prefab prefab;
  engine::Ref<engine::SceneObject> parent;
};

}  // namespace CorvatApp
