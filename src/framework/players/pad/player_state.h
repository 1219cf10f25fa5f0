#pragma once
// Whether a pad or keyboard player may act: not stunned and not in the middle
// of an action animation. The state (normal or stunned) publishes its
// changes; the combined playable flag is published on every change of
// either flag, also when the combined value stays the same.

#include <cstdint>

#include "engine/rx/subject.h"

namespace CorvatApp::Harvest {

class PlayerState {
 public:
  enum class State : std::int32_t { None = 0, Stun = 1 };

  const engine::rx::ReactiveProperty<State>& CurrentState() const { return state; }
  engine::rx::Observable<bool> IsPlayableAsObservable() const { return isPlayableAsObservable.AsObservable(); }
  bool IsOnNonPlayableAnim() const { return isOnNonPlayableAnim; }
  bool IsOnPlayable() const { return isOnPlayable; }
  bool IsPlayable() const { return isOnPlayable && !isOnNonPlayableAnim; }
  bool IsStunned() const { return state.Value() == State::Stun; }

  void SetIsOnNonPlayableAnim(bool value);
  void SetIsOnPlayable(bool value);
  void SetState(State value) { state.SetValue(value); }
  // Playable, not stunned.
  void SetUp();

 private:
  engine::rx::ReactiveProperty<State> state{State::None};
  engine::rx::Subject<bool> isPlayableAsObservable;
  bool isOnNonPlayableAnim = false;
  bool isOnPlayable = true;
};

}  // namespace CorvatApp::Harvest
