#pragma once
// The gestures the touch player acts on, whatever produces them: a touch
// begins, a tap, a drag starts, a touch is released, and a turn request. All
// positions are screen pixels from the bottom left. Every stream delivers
// synchronously from inside UpdateInput.

#include "engine/core/math.h"
#include "engine/rx/observable.h"
#include "framework/players/touch/gesture_state.h"

namespace CorvatApp::Harvest {

class ITouchInput {
 public:
  virtual ~ITouchInput() = default;

  // A finger (or the mouse button) is down.
  virtual bool IsOnTouch() const = 0;
  // Where the current touch began.
  virtual engine::Vec2 TouchPosition() const = 0;
  // Where the finger is now.
  virtual engine::Vec2 CurrentPosition() const = 0;
  virtual GestureState State() const = 0;
  // Reads the device; called once per frame.
  virtual void UpdateInput() = 0;
  // A touch began, at its position.
  virtual engine::rx::Observable<engine::Vec2> OnTouch() const = 0;
  // A touch ended inside the tap radius without dragging, at its end position.
  virtual engine::rx::Observable<engine::Vec2> OnTap() const = 0;
  // A touch moved beyond the tap radius, with the position where it began.
  virtual engine::rx::Observable<engine::Vec2> OnDrag() const = 0;
  // A touch ended as a drag or outside the tap radius, was cancelled, or left
  // the playable area, at the finger's position then.
  virtual engine::rx::Observable<engine::Vec2> OnRelease() const = 0;
  // A turn request: +1 or -1.
  virtual engine::rx::Observable<int> OnRotate() const = 0;
  // The current touch began over a user-interface element.
  virtual bool IsStartPointerOverUI() const = 0;
  // Ends the source's own subscriptions.
  virtual void Dispose() = 0;
};

}  // namespace CorvatApp::Harvest
