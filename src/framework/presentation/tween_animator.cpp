/*
 * Plays the entries of one name on a list of tween components, either together or as a sequence.
 * TweenAnimator starts the matching components, adds them to its TweenAnimationWaiter and then
 * asks for a stream, which emits once every component's animation flag is down. The order is
 * clear, play and add, then wait, because the wait copies the list as it stands.
 * TweenSequentialAnimator uses no waiter; it appends the tweens to one sequence and keeps its
 * handle. The pool at the end makes TweenAnimator instances from a prefab.
 */
#include "framework/presentation/tween_animator.h"

#include "engine/rx/frame.h"
#include "framework/extenstions.h"

#include <stdexcept>

namespace CorvatApp {

namespace rx = engine::rx;
using engine::tween::Tween;

// Held by shared_ptr so that streams and watchers can keep weak pointers to it: once the waiter is
// gone they find nothing and stop.
struct TweenAnimationWaiter::State {
  std::vector<engine::Ref<TweenBase>> tweenersList;
  // The run being completed, swapped out of the list so that completing a run
  // copies nothing and keeps both lists' room.
  std::vector<engine::Ref<TweenBase>> completing;
  rx::Disposables disposables;
  rx::ReactiveProperty<bool> isOnAnimation{false};
};

TweenAnimationWaiter::TweenAnimationWaiter() : state_(std::make_shared<State>()) {}
TweenAnimationWaiter::~TweenAnimationWaiter() {
  Clear();
}

void TweenAnimationWaiter::Add(TweenBase& tweener) {
  state_->tweenersList.emplace_back(&tweener);
}

// Does not touch the tweens themselves, nor isOnAnimation, which is lowered by a finished run's
// check or by Complete().
void TweenAnimationWaiter::Clear() {
  state_->tweenersList.clear();
  state_->disposables.Clear();
}

const rx::ReactiveProperty<bool>& TweenAnimationWaiter::IsOnAnimation() const {
  return state_->isOnAnimation;
}

rx::Observable<rx::Unit> TweenAnimationWaiter::WaitAnimation() {
  if (state_->tweenersList.empty()) return rx::Observable<rx::Unit>::Return(rx::Unit{});
  // Raised at the call, while the watching below begins with a subscription. A caller that takes
  // the stream has to subscribe for the run's natural end to be noticed.
  state_->isOnAnimation.SetValue(true);
  std::weak_ptr<State> weak = state_;
  // The list is the one of this run: a later Clear() ends the watchers, so a
  // run abandoned for a new one never reports.
  auto list = state_->tweenersList;
  return rx::Observable<rx::Unit>([weak, list](const rx::ObserverPtr<rx::Unit>& down) -> rx::DisposablePtr {
    auto state = weak.lock();
    if (!state) return nullptr;
    // Shared by all copies of `check`, so the subscriber hears one completion however many
    // components report afterwards.
    auto done = std::make_shared<bool>(false);
    auto check = [weak, list, down, done] {
      auto s = weak.lock();
      if (!s || *done) return;
      for (const auto& r : list) {
        // One component still animating holds the run open; one that has been destroyed counts as
        // finished. With tweens of 0.2 and 0.5 seconds, the check at 0.2 returns here and the one
        // at 0.5 passes.
        if (TweenBase* t = r.Get(); t && t->IsOnAnimaton().Value()) return;
      }
      *done = true;
      s->isOnAnimation.SetValue(false);
      rx::Deliver(down, rx::Unit{});
      rx::DeliverCompleted(down);
    };
    for (const auto& r : list) {
      if (TweenBase* t = r.Get()) {
        t->IsOnAnimaton().Changes().Where([](bool on) { return !on; }).Subscribe(state->disposables, [check] {
          check();
        });
      }
    }
    // Tweens may all have ended between the start of the run and this
    // subscription; such a run is complete already.
    check();
    // The watchers belong to the state's disposables, so Clear() ends them and the subscriber gets
    // no handle of its own.
    return nullptr;
  });
}

void TweenAnimationWaiter::Complete() {
  // Completion may start a run of its own here, or complete this one again:
  // the state stays alive, and a nested completion takes a copy.
  std::shared_ptr<State> state = state_;
  // A non-empty `completing` means an outer Complete() is still walking that list. The nested call
  // must leave it alone, since changing it would break the outer loop's iteration.
  const bool nested = !state->completing.empty();
  std::vector<engine::Ref<TweenBase>> copy;
  std::vector<engine::Ref<TweenBase>>& list = nested ? copy : state->completing;
  if (nested) {
    copy = state->tweenersList;
    state->tweenersList.clear();
  } else {
    list.swap(state->tweenersList);
  }
  for (const auto& r : list) {
    if (TweenBase* t = r.Get()) {
      Tween tween = t->GetTweener();
      // Completing a tween lowers its component's flag, which the watchers are still listening to.
      // That is why Clear() comes after the loop: earlier, the run's subscriber would not hear of
      // its end.
      if (tween.IsActive()) tween.Kill(true);
    }
  }
  list.clear();
  Clear();
  // Covers a run nobody subscribed to, where no check was there to lower the flag.
  state->isOnAnimation.SetValue(false);
}

// ---- TweenAnimator ----

void TweenAnimator::PlayTweeners(const std::string& tweenName, float delay) {
  for (const auto& r : tweeners) {
    TweenBase* t = r.Get();
    if (!t) continue;
    // A component without an entry of this name is neither started nor waited for, so one animator
    // can hold parts that take part in only some of its animations.
    const TweenBase::TweenInfo* info = t->GetTweenInfo(tweenName);
    if (!info) continue;
    t->PlayTween(info, delay);
    waiter.Add(*t);
  }
}

void TweenAnimator::PlayTween(const std::string& tweenName, float delay) {
  waiter.Clear();
  disposables.Clear();
  PlayTweeners(tweenName, delay);
  // The empty handler is there for the subscription itself, which sets up the watchers that lower
  // IsOnAnimation when the run ends.
  waiter.WaitAnimation().Subscribe(disposables, [] {});
}

void TweenAnimator::PlayThen(TweenAnimator* animator, const std::string& tweenName, rx::Disposables& owner,
                             std::function<void()> then) {
  owner.Clear();
  if (!animator) {
    then();
    return;
  }
  animator->PlayTween(tweenName);
  engine::Ref<TweenAnimator> ref = animator;
  rx::EveryUpdate().Subscribe(owner, [ref, &owner, then = std::move(then)] {
    // Polled on each update instead of awaited as a stream, so an animator destroyed in mid-run
    // also ends the wait and `then` still runs.
    if (TweenAnimator* a = ref.Get(); a && a->IsOnAnimation().Value()) return;
    // Cleared before the call, which may start the next wait on `owner`.
    auto call = then;
    // Clearing can destroy this very closure together with its `then`, so only the local copy is
    // used from here on.
    owner.Clear();
    call();
  });
}

rx::Observable<rx::Unit> TweenAnimator::PlayTweenAsObservable(const std::string& tweenName, float delay) {
  // Ends the watchers of the previous run, whose stream then stays silent, and empties the list
  // for this one.
  waiter.Clear();
  PlayTweeners(tweenName, delay);
  return waiter.WaitAnimation();
}

void TweenAnimator::StopTween() {
  waiter.Complete();
  disposables.Clear();
}

void TweenAnimator::ResetTween() {
  // Restores the values the components captured, without stopping anything: a tween still running
  // writes over them at its next step, so StopTween belongs first.
  for (const auto& r : tweeners) {
    if (TweenBase* t = r.Get()) t->Reset();
  }
}

void TweenAnimator::OnDestroy() {
  disposables.Clear();
  waiter.Dispose();
}

void TweenAnimator::Describe(engine::Describer<TweenAnimator>& d) {
  d.Field("tweeners", &TweenAnimator::tweeners);
  d.Operation("PlayTween", &TweenAnimator::PlayNamed);
  d.Operation("StopTween", &TweenAnimator::StopTween);
  d.Operation("ResetTween", &TweenAnimator::ResetTween);
}

// ---- TweenSequentialAnimator ----

Tween TweenSequentialAnimator::BuildSequence(const std::string& tweenName, float delay) {
  Tween seq = engine::tween::Sequence(this);
  for (const auto& r : tweeners) {
    TweenBase* t = r.Get();
    if (!t) continue;
    const TweenBase::TweenInfo* info = t->GetTweenInfo(tweenName);
    if (!info) continue;
    // Initialize comes before SetUp so that the defaults Reset restores are captured before the
    // entry prepares the component.
    t->Initialize();
    t->SetUp(*info);
    // The delay is handed to every entry, not once to the sequence: with 0.2 and three entries,
    // each of the three is created with 0.2.
    seq.Append(t->CreateTweener(*info, delay));
    // One endless entry makes the whole sequence repeat, not just its own part.
    if (info->IsInfiteLoop()) seq.SetLoops(-1);
  }
  return seq;
}

void TweenSequentialAnimator::PlayTween(const std::string& tweenName, float delay) {
  StopTween();
  sequence = BuildSequence(tweenName, delay);
  sequence.Play();
}

rx::Observable<Tween> TweenSequentialAnimator::PlayAsObservable(const std::string& tweenName, float delay) {
  Tween seq = BuildSequence(tweenName, delay);
  // Paused so that it waits for the subscription, although the components have already been set up
  // by this call.
  seq.Pause();
  return TweenObservableExtensions::PlayAsObservable(seq);
}

void TweenSequentialAnimator::StopTween() {
  // Stops in place, unlike TweenAnimator::StopTween, which brings its tweens to their end values.
  if (sequence.IsActive()) sequence.Kill(false);
  sequence = Tween();
}

void TweenSequentialAnimator::ResetTween() {
  for (const auto& r : tweeners) {
    if (TweenBase* t = r.Get()) t->Reset();
  }
}

void TweenSequentialAnimator::Describe(engine::Describer<TweenSequentialAnimator>& d) {
  d.Field("tweeners", &TweenSequentialAnimator::tweeners);
  d.Operation("PlayTween", &TweenSequentialAnimator::PlayNamed);
  d.Operation("StopTween", &TweenSequentialAnimator::StopTween);
  d.Operation("ResetTween", &TweenSequentialAnimator::ResetTween);
}

// ---- pools ----

void TweenAnimatorPool::SetInfo(Prefab p, engine::SceneObject* parentObject) {
  // Affects instances created from now on; those already made keep their source and parent.
  prefab = p;
  parent = parentObject;
}

TweenAnimator& TweenAnimatorPool::CreateInstance() {
  engine::SceneObject& o = prefab.Instantiate(parent.Get());
  // The component is looked for on the copy's root object, so a template needs its TweenAnimator
  // there.
  auto* animator = o.GetComponent<TweenAnimator>();
  if (!animator) throw std::logic_error("the pooled template has no TweenAnimator");
  return *animator;
}

}  // namespace CorvatApp
