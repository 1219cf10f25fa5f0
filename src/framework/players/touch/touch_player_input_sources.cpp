/*
 * Turns platform touches into touch, drag, release and turn events for two sources. The mobile
 * source leaves the tracking to its slots and adds the turn, while the mouse source follows one
 * finger by id and raises its own events from UpdateInput. In the mouse source the state fields
 * are written before an event goes out, so a subscriber that reads them sees the new state.
 */
#include "framework/players/touch/touch_player_input_sources.h"

#include "engine/input/input_system.h"

namespace CorvatApp::Harvest {

using engine::input::TouchPhase;

// mainTouch_ points into playableAreaInput_, which therefore has to be declared, and so
// constructed, before it.
TouchPlayerInputMobile::TouchPlayerInputMobile(FieldPlayableArea& playableArea)
    : playableAreaInput_(playableArea, 2), mainTouch_(&playableAreaInput_.GetTouch(0)) {
  playableAreaInput_.GetTouch(1).OnTouch().Subscribe(disposables_, [this](const engine::Vec2& p) {
    // With the main finger at x 300, a second one landing at 420 sends 1; at 180, or at exactly
    // 300, it sends -1.
    onRotate_.OnNext(p.x > mainTouch_->CurrentPosition().x ? 1 : -1);
  });
}

TouchPlayerInputMobile::~TouchPlayerInputMobile() {
  disposables_.Clear();
}

// The platform presents the mouse's primary button as a finger and the
// secondary one, while the primary is down, as a second finger; the mouse is
// read through them.
void TouchPlayerInputEditor::UpdateInput() {
  const engine::input::Touches& touches = engine::input::InputSystem::Current().GetTouches();
  const engine::input::Touch* primary = primaryFinger_ >= 0 ? touches.FindFinger(primaryFinger_) : nullptr;
  if (primaryFinger_ >= 0 && !primary) {
    // Gone without an end frame: let go all the same.
    primaryFinger_ = -1;
    isOnTouch_ = false;
    state_ = GestureState::None;
    // There is no touch left to read, so the release is sent at the last known position.
    onRelease_.OnNext(currentPosition_);
  }

  const engine::input::Touch* pressed = nullptr;
  // A new press is looked for only while no finger is held. A finger lost just above has already
  // been reset to -1, so a new press can be taken in the same update.
  if (primaryFinger_ < 0) {
    for (const engine::input::Touch& t : touches.All()) {
      if (t.phase == TouchPhase::Began) {
        pressed = &t;
        break;
      }
    }
  }

  if (pressed) {
    primaryFinger_ = pressed->fingerId;
    touchPosition_ = currentPosition_ = pressed->position;
    isStartPointerOverUI_ = touches.IsPointerOverUi(pressed->fingerId);
    isOnTouch_ = true;
    state_ = GestureState::Drag;
    onTouch_.OnNext(touchPosition_);
    // The drag event is sent once per press, at the press position; later moves only update
    // currentPosition_.
    onDrag_.OnNext(touchPosition_);
  } else if (primary && (primary->phase == TouchPhase::Ended || primary->phase == TouchPhase::Canceled)) {
    primaryFinger_ = -1;
    currentPosition_ = primary->position;
    isOnTouch_ = false;
    state_ = GestureState::None;
    onRelease_.OnNext(currentPosition_);
  } else if (primary) {
    currentPosition_ = primary->position;
  }

  for (const engine::input::Touch& t : touches.All()) {
    // primaryFinger_ may have been set a moment ago, which keeps the press itself from counting as
    // a turn. The break limits an update to one turn.
    if (t.phase == TouchPhase::Began && t.fingerId != primaryFinger_) {
      onRotate_.OnNext(1);
      break;
    }
  }
}

}  // namespace CorvatApp::Harvest
