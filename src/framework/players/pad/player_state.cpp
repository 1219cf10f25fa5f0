/*
 * Keeps two blocking flags and publishes their combination after storing the changed one.
 */
#include "framework/players/pad/player_state.h"

namespace CorvatApp::Harvest {

void PlayerState::SetIsOnNonPlayableAnim(bool value) {
  isOnNonPlayableAnim = value;
  isPlayableAsObservable.OnNext(isOnPlayable && !value);
}

void PlayerState::SetIsOnPlayable(bool value) {
  isOnPlayable = value;
  isPlayableAsObservable.OnNext(value && !isOnNonPlayableAnim);
}

void PlayerState::SetUp() {
  // With both flags blocking, subscribers get false here and true from the next call.
  SetIsOnNonPlayableAnim(false);
  SetIsOnPlayable(true);
  SetState(State::None);
}

}  // namespace CorvatApp::Harvest
